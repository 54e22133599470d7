// The fights of story missions, of the dungeon and of timed events.
#pragma once

#include "game/arena/dungeon/dungeon_building.h"
#include "game/combat/managers/combat_manager.h"

#include <optional>
#include <vector>

namespace Qel::Combat {

class MissionCombatManager : public CombatManager {
public:
    void StartManager() override;
    void EnemyKilled(CombatCharacter& fallen) override;
    void TransitionToNextWave() override;
    void UseActiveCharacterMove(MoveSlot slot) override;
    int CalculateResults() override;
    void DefeatHandling(const CombatEndCondition* loseCondition) override;

protected:
    void StartCombat() override;
    void ShowTaunt(bool hasTaunt) override;

private:
    void FadeOutEnemies();
    void FadeInEnemies();
    void ScheduleMissionTaunt(std::size_t wave);
    void ShowMissionTaunt(std::size_t wave);
};

/// The same fight with the event's own party.
class TimedEventsCombatManager : public MissionCombatManager {
public:
    void FillPlayers() override;
};

/// A floor of the dungeon. A lost fight leaves its state, and the next attempt goes on from it.
class DungeonCombatManager : public CombatManager {
public:
    using SavedCombatState = Base::DungeonBuilding::SavedCombatState;

    void StartManager() override;
    void UpdateUIButtons() override;
    void FillPlayers() override;
    bool CanSpawnEnemy(int index) override;
    float SpawnedEnemyHealth(const ICombatant& combatant, int index) override;
    bool IsFirstWave() const override;
    void EnemyKilled(CombatCharacter& fallen) override;
    int CalculateResults() override;
    void DefeatHandling(const CombatEndCondition* loseCondition) override;

    std::optional<SavedCombatState> LastState;

protected:
    void StartCombat() override;
};

} // namespace Qel::Combat
