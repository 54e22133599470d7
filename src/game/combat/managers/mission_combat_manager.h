// The fights of story missions, of the dungeon and of timed events.
#pragma once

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
    /// What a lost fight left on the floor.
    struct SavedCombatState {
        /// One per enemy slot, in slot order; 0 for an empty or fallen one.
        std::vector<float> EnemyHealth;
        int WaveCount = 0;
    };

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
