#include "game/liveops/player/player_profile.h"

#include "foundation/json.h"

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
        // TODO(settings): the default avatar of PlayerSettings.
        PortraitId = "portrait_wren";
        FrameId = "frame_wood";
    }
}

} // namespace Qel::Player
