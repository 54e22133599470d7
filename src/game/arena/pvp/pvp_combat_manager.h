// An arena attack: the attacking party's copies against a copy of the opponent's defence, in one wave, against a
// clock that runs in real time whatever the speed-up. There is no escape and no recovery.
#pragma once

#include "foundation/date_time.h"
#include "game/combat/managers/combat_manager.h"

namespace Qel::PvP {

class PvPCombatManager : public Combat::CombatManager {
public:
    void StartManager() override;
    void UpdateUIButtons() override;
    void Init() override;
    /// Copies of the attacking party, at full health: the player's own heroes are never wounded here.
    void FillPlayers() override;
    bool IsFirstWave() const override { return true; }
    /// The last enemy fell: the victory.
    void NextWave() override;
    void CleanUp() override;
    void DefeatHandling(const Combat::CombatEndCondition* loseCondition) override;

    /// When the fight started, on the server clock.
    DateTime CombatStaredTime;
    TimeSpan CombatDuration;
    /// When the fight started on the device's running time (Clock::Running), which goes on while the game is paused or
    /// its frames are long and which no hand on the device's clock moves: the fight's time runs by it, so that time
    /// away counts against the fight while a moved clock neither lengthens it nor ends it early.
    TimeSpan FightClockStart;

protected:
    void StartCombat() override;
    void EnemyKilled(Combat::CombatCharacter& fallen) override;

private:
    void OnClockTick();
    void Lose(bool timerEnded);

    Subscription CombatTimer;
};

} // namespace Qel::PvP
