/*
 * Loads a sprite by its address and shows it in an image.
 */
#include "game/ui/widgets/image_loading.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/image.h"

namespace Qel::UI {

void LoadInto(Image& image, std::string_view address, Callback<> onShown)
{
    // The callback is captured by copy, since the load can outlast this call. The sprite goes in
    // before the image is enabled, so the previous one never flashes up.
    const auto show = [&image, onShown](const Sprite& sprite) {
        image.SetSprite(sprite);
        image.SetEnabled(true);
        onShown();
    };
    AddressableLoader::Load<Sprite>(address, {image, show});
}

} // namespace Qel::UI
