#include "game/liveops/player/avatar_picture.h"

#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame)
{
    const float rim = size * 0.075f;
    return Box("Avatar").Size(size).Children(Picture("avatars/background").Fill(rim / 2).As(background),
                                             Picture().Fill(rim).As(portrait),
                                             Picture("avatars/frame_wood").Fill().As(frame));
}

void ShowAvatar(Image& portrait, Image& frame, Image& background, const std::string& portraitId,
                const std::string& frameId)
{
    const auto& unlockables = GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data;
    if (const auto* found = portraitId.empty() ? nullptr : unlockables.Find(portraitId)) {
        LoadInto(portrait, (*found)->AssetAddress);
    }
    if (const auto* found = frameId.empty() ? nullptr : unlockables.Find(frameId)) {
        LoadInto(frame, (*found)->AssetAddress);
        LoadInto(background, (*found)->BackgroundAddress);
    }
}

} // namespace Qel::UI
