// One ability of a fighter for the length of one fight, with its cooldown counted in the fighter's turns.
#pragma once

#include "game/combat/rules/combatant.h"
#include "game/combat/target_selection_mode.h"

namespace Qel::GameData {
struct AbilityData;
}

namespace Qel::Combat {

class CombatMove {
public:
    /// Rolls the cooldown, which then holds for the whole fight.
    explicit CombatMove(std::shared_ptr<GameData::AbilityData> data);

    /// A fresh move for each of the three ids that names an ability.
    static MoveSet CreateSet(std::string_view basicId, std::string_view specialId, std::string_view ultimateId);

    /// The level lock is not tested here: that is for whoever offers the move.
    bool CanUse() const { return CurrentCooldownTimer >= Cooldown && !Disabled; }
    /// Rolls for a critical hit and restarts the cooldown. Does nothing unless CanUse.
    void Use();

    void AddCooldownTick() { ReduceCooldown(1); }
    void ReduceCooldown(int value) { CurrentCooldownTimer += value; }
    int GetCooldown() const { return Cooldown; }
    /// The turns counted since the last use. It may run past the cooldown.
    int GetCurrentCooldownTimer() const { return CurrentCooldownTimer; }

    void SetDisabled(bool isDisabled) { Disabled = isDisabled; }
    bool IsDisabled() const { return Disabled; }
    void SetLocked(bool isLocked) { IsLocked = isLocked; }
    bool IsMoveLockedByLevel() const { return IsLocked; }

    /// In [0, 1), drawn at the last use.
    float GetLastCritRoll() const { return LastCritRoll; }
    TargetSelectionMode GetRequiredTarget() const;

    const std::shared_ptr<GameData::AbilityData> Data;

private:
    int Cooldown = 0;
    int CurrentCooldownTimer = 0;
    bool Disabled = false;
    bool IsLocked = false;
    float LastCritRoll = 0;
};

} // namespace Qel::Combat
