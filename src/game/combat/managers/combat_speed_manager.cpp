/*
 * Keeps both choices in the save rather than in fields, and turns speed-up into the global time
 * scale. The constructor passes the saved values through the setters, so a new fight gets its
 * scale and its manager hears of auto-battle.
 */
#include "game/combat/managers/combat_speed_manager.h"

#include "foundation/frame_time.h"
#include "game/combat/managers/combat_manager.h"
#include "game/core/save/save_data.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::Combat {

CombatSpeedManager::CombatSpeedManager(CombatManager& combatManager) : Manager(combatManager)
{
    SetAutoEnabled(AutoEnabled());
    SetSpeedUpEnabled(SpeedUpEnabled());
}

bool CombatSpeedManager::AutoEnabled() const
{
    return SaveData::Instance().ReadDataAsBool(autoSaveKey);
}

void CombatSpeedManager::SetAutoEnabled(bool enabled)
{
    SaveData::Instance().WriteData(autoSaveKey, enabled);
    // Switching off only changes the save; the manager is not told.
    if (enabled) {
        Manager.OnAutoEnabled();
    }
}

bool CombatSpeedManager::SpeedUpEnabled() const
{
    return SaveData::Instance().ReadDataAsBool(speedUpSavekey);
}

float CombatSpeedManager::SpeedUpTimescale() const
{
    // Settings without a factor would stop the fight for good.
    const float factor = GameSettingsHolder::Instance().CombatSettings.GetSpeedUpTimescale();
    return factor > 0 ? factor : 1.0f;
}

void CombatSpeedManager::SetSpeedUpEnabled(bool enabled)
{
    SaveData::Instance().WriteData(speedUpSavekey, enabled);
    Time::SetScale(enabled ? SpeedUpTimescale() : 1.0f);
}

void CombatSpeedManager::SetTimescalePaused(bool paused)
{
    // Leaving the pause works the scale out afresh from the save: with a factor of 2 it returns to
    // 2, or to 1 when speed-up is off.
    Time::SetScale(paused ? 0.0f : (SpeedUpEnabled() ? SpeedUpTimescale() : 1.0f));
}

} // namespace Qel::Combat
