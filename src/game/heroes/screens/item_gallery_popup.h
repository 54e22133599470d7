// The gallery of the player's items: the inventory, and the workshop's choice of an item to improve.
#pragma once

#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class ItemFiltersSelectionUI;
class ItemTabsController;

class ItemGalleryPopup : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ItemGalleryPopup";

    /// Takes the unworn items and the storage's cap.
    Ref<Localization::LocalizedText> ItemStorage;
    Ref<ItemTabsController> tabsController;
    Ref<ItemFiltersSelectionUI> FiltersSelection;

    /// Opens over the top popup, which it hides, as the plain gallery rather than a choice for the workshop.
    static void OpenAsGallery();
    /// The same as the workshop's choice: `onItemSelected` gets the chosen item, paid for, once this has closed.
    static void OpenForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected);

    void Init() override;
    void OnEnabled() override;
    bool Hide(bool forceClose) override;
    /// The inventory's content.
    void InitializeAsGallery();
    void SetupForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected);

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
};

Node BuildTemplate(ItemGalleryPopup& popup);

} // namespace Qel::UI
