// The player's two choices for every fight: auto-battle and speed-up. Both are kept in the save.
#pragma once

#include <string_view>

namespace Qel::Combat {

class CombatManager;

class CombatSpeedManager {
public:
    static constexpr std::string_view autoSaveKey = "CombatAuto";
    static constexpr std::string_view speedUpSavekey = "CombatSpeedUp";

    /// Applies the saved choices.
    explicit CombatSpeedManager(CombatManager& combatManager);

    bool AutoEnabled() const;
    /// Switching it on hands a hero's waiting turn to the computer.
    void SetAutoEnabled(bool enabled);
    bool SpeedUpEnabled() const;
    float SpeedUpTimescale() const;
    void SetSpeedUpEnabled(bool enabled);
    /// Holds the fight while a panel covers it.
    void SetTimescalePaused(bool paused);

private:
    CombatManager& Manager;
};

} // namespace Qel::Combat
