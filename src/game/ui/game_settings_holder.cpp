/*
 * Gives every caller the same settings object, through the shared Singleton.
 */
#include "game/ui/game_settings_holder.h"

#include "foundation/singleton.h"

namespace Qel::Settings {

GameSettingsHolder& GameSettingsHolder::Instance()
{
    return Singleton<GameSettingsHolder>();
}

} // namespace Qel::Settings
