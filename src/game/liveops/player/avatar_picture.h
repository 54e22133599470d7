// A player's avatar as every screen shows it: a portrait inside a frame, over the frame's background.
#pragma once

#include "engine/scene/node.h"
#include "game/gamedata/enums/player_profile_unlockable_type.h"

#include <string_view>

namespace Qel {
class Image;
}

namespace Qel::UI {

/// The three layers, wired to their images; the frame starts as the plain wooden one.
Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame);

/// Of that kind, the unlockable that an avatar naming `id` shows: `id` itself while the tables know it as one of that
/// kind, else the default one, and empty while they know neither. A view of `id` or of the settings.
std::string_view ShownAvatarId(std::string_view id, GameData::PlayerProfileUnlockableType type);

/// Loads the sprites of the unlockables named. An id that is empty, unknown or of the other kind shows the default
/// portrait or frame; an absent image, or an unlockable without a sprite, is left as it is.
void ShowAvatar(const Ref<Image>& portrait, const Ref<Image>& frame, const Ref<Image>& background,
                std::string_view portraitId, std::string_view frameId);

} // namespace Qel::UI
