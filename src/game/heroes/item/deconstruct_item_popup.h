// Asks before an item is scrapped, and says what it gives back.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Image;
}

namespace Qel::UI {

class DeconstructItemPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DeconstructItemPopup";

    Ref<Image> ItemImage;
    /// Takes the materials that come back.
    Ref<Localization::LocalizedText> ContentText;
    /// Where the materials fly from.
    Ref<SceneObject> ParticleSpawnPoint;

    /// Runs once the item is gone, before this popup closes: the item's own popup closes itself.
    Callback<> OnDeconstruct;
    std::shared_ptr<Item::BaseItem> Item;

    void Setup(std::shared_ptr<Item::BaseItem> itemToDestroy, Callback<> onDeconstruct);
    using BasePopupUI::Init;
    void DeconstructClick();
};

Node BuildTemplate(DeconstructItemPopup& popup);

} // namespace Qel::UI
