// The gallery of the player's items.
#pragma once

namespace Qel::UI {

// TODO(item-gallery): the popup itself.
class ItemGalleryPopup {
public:
    /// Opens over the top popup, which it hides, as the plain gallery rather than a choice for a slot.
    static void OpenAsGallery() {}
};

} // namespace Qel::UI
