#include "game/liveops/player/avatar_picture.h"

#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/core/named_content.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame)
{
    const float rim = size * 0.075f;
    return Box("Avatar").Size(size).Children(Picture("avatars/background"_picture).Fill(rim / 2).As(background),
                                             Picture().Fill(rim).As(portrait),
                                             Picture("avatars/frame_wood"_picture).Fill().As(frame));
}

namespace {

void LoadIfKnown(const Ref<Image>& image, std::string_view address)
{
    if (image && !address.empty()) {
        LoadInto(*image, address);
    }
}

} // namespace

void ShowAvatar(const Ref<Image>& portrait, const Ref<Image>& frame, const Ref<Image>& background,
                std::string_view portraitId, std::string_view frameId)
{
    const auto& unlockables = GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data;
    if (const auto* found = portraitId.empty() ? nullptr : unlockables.Find(portraitId)) {
        LoadIfKnown(portrait, (*found)->AssetAddress);
    }
    if (const auto* found = frameId.empty() ? nullptr : unlockables.Find(frameId)) {
        LoadIfKnown(frame, (*found)->AssetAddress);
        LoadIfKnown(background, (*found)->BackgroundAddress);
    }
}

} // namespace Qel::UI
