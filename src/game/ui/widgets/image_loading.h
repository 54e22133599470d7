// Fills an image with a sprite that arrives on a later frame.
#pragma once

#include "foundation/callback.h"

#include <string_view>

namespace Qel {
class Image;
}

namespace Qel::UI {

/// Sets the sprite and enables the image when it arrives, if the image is still there; then calls `onShown`.
void LoadInto(Image& image, std::string_view address, Callback<> onShown = {});

} // namespace Qel::UI
