// A player's avatar as every screen shows it: a portrait inside a frame, over the frame's background.
#pragma once

#include "engine/scene/node.h"

#include <string_view>

namespace Qel {
class Image;
}

namespace Qel::UI {

/// The three layers, wired to their images; the frame starts as the plain wooden one.
Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame);

/// Loads the sprites of the unlockables named. An id that is empty, unknown or of the other kind shows the default
/// portrait or frame; an absent image, or an unlockable without a sprite, is left as it is.
void ShowAvatar(const Ref<Image>& portrait, const Ref<Image>& frame, const Ref<Image>& background,
                std::string_view portraitId, std::string_view frameId);

} // namespace Qel::UI
