/*
 * Builds the three layers of an avatar and later loads their sprites by id. Each id is first
 * resolved to one that the tables know as the right kind, with the default from the settings as
 * second choice, and the sprite addresses are then read from that row. Where nothing is found, the
 * layer keeps the picture it has.
 */
#include "game/liveops/player/avatar_picture.h"

#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/core/named_content.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame)
{
    // At size 80 the rim is 6: the portrait is set in by 6, the background by 3 so that it reaches
    // under the frame, and the frame fills the whole box.
    const float rim = size * 0.075f;
    return Box("Avatar").Size(size).Children(Picture("avatars/background"_picture).Fill(rim / 2).As(background),
                                             Picture().Fill(rim).As(portrait),
                                             Picture("avatars/frame_wood"_picture).Fill().As(frame));
}

namespace {

using GameData::PlayerProfileUnlockableType;

void LoadIfKnown(const Ref<Image>& image, std::string_view address)
{
    if (image && !address.empty()) {
        LoadInto(*image, address);
    }
}

// Null for an empty or unknown id. The table hands out a pointer to its own holder of the row, so
// that pointer is checked before the row is taken from it.
const GameData::PlayerProfileUnlockablesData* Find(std::string_view id)
{
    const auto* found =
        id.empty() ? nullptr : GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data.Find(id);
    return found ? found->get() : nullptr;
}

} // namespace

std::string_view ShownAvatarId(std::string_view id, PlayerProfileUnlockableType type)
{
    // Another player's record may name anything, and a later game what this one does not have.
    const auto& settings = GameSettingsHolder::Instance().PlayerSettings;
    const std::string_view fallback = type == PlayerProfileUnlockableType::Portrait ? settings.DefaultPlayerPortraitId
                                                                                    : settings.DefaultPlayerFrameId;
    // The default passes the same test as the id. A frame's id given for a portrait is found but
    // has the wrong type, so the default portrait is tried next; if the tables lack that too, the
    // result is empty.
    for (const std::string_view candidate : {id, fallback}) {
        if (const auto* found = Find(candidate); found && found->Type == type) {
            return candidate;
        }
    }
    return {};
}

void ShowAvatar(const Ref<Image>& portrait, const Ref<Image>& frame, const Ref<Image>& background,
                std::string_view portraitId, std::string_view frameId)
{
    // An empty id from ShownAvatarId makes Find return null, which skips the layer.
    if (const auto* shown = Find(ShownAvatarId(portraitId, PlayerProfileUnlockableType::Portrait))) {
        LoadIfKnown(portrait, shown->AssetAddress);
    }
    if (const auto* shown = Find(ShownAvatarId(frameId, PlayerProfileUnlockableType::Frame))) {
        LoadIfKnown(frame, shown->AssetAddress);
        // The background belongs to the frame's row, so it changes with the frame and not with the
        // portrait.
        LoadIfKnown(background, shown->BackgroundAddress);
    }
}

} // namespace Qel::UI
