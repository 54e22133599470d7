// A player's avatar as every screen shows it: a portrait inside a frame, over the frame's background.
#pragma once

#include "engine/scene/node.h"

#include <string>

namespace Qel {
class Image;
}

namespace Qel::UI {

/// The three layers, wired to their images; the frame starts as the plain wooden one.
Node AvatarPicture(float size, Ref<Image>& background, Ref<Image>& portrait, Ref<Image>& frame);

/// Loads the sprites of the unlockables named. An id that is empty or unknown leaves its images as they are.
void ShowAvatar(Image& portrait, Image& frame, Image& background, const std::string& portraitId,
                const std::string& frameId);

} // namespace Qel::UI
