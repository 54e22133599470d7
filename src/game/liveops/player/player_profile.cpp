#include "game/liveops/player/player_profile.h"

#include "foundation/json.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"

namespace Qel::Player {

std::string PlayerProfile::SerializePlayerAvatar() const
{
    return Json::Object({{"PortraitId", PortraitId}, {"FrameId", FrameId}}).Write();
}

void PlayerProfile::DeserializePlayerAvatar(const std::string& jsonData)
{
    try {
        const Json avatar = Json::Parse(jsonData);
        PortraitId = avatar.At("PortraitId").AsString();
        FrameId = avatar.At("FrameId").AsString();
    } catch (const JsonError&) {
        PortraitId = GameSettingsHolder::Instance().PlayerSettings.DefaultPlayerPortraitId;
        FrameId = GameSettingsHolder::Instance().PlayerSettings.DefaultPlayerFrameId;
    }
}

} // namespace Qel::Player
