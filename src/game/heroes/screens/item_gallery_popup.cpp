/*
 * Opens the item gallery in one of two modes and leaves the list itself to the tabs controller.
 * The static openers hand the popup root a setup function, which fills the tabs either as the
 * plain inventory or with a tap override for the workshop. While the popup is up, the resource bar
 * shows the item type.
 */
#include "game/heroes/screens/item_gallery_popup.h"

#include "foundation/bus.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/resource_bar_type.h"
#include "game/events/hero_events.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/item_filters.h"
#include "game/heroes/screens/item_tabs_controller.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void ItemGalleryPopup::OpenAsGallery()
{
    PopupRoot::Instance().Open<ItemGalleryPopup>({&ItemGalleryPopup::InitializeAsGallery}, true);
}

void ItemGalleryPopup::OpenForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected)
{
    PopupRoot::Instance().Open<ItemGalleryPopup>(
        {[](ItemGalleryPopup& gallery, ItemGalleryUIItem::SelectionOverride chosen) {
             // The lambda captures nothing; the callback travels beside it as the argument and is
             // moved into the setup.
             gallery.SetupForCraftingSelection(std::move(chosen));
         },
         std::move(onItemSelected)},
        true);
}

void ItemGalleryPopup::Init()
{
    BottomBarPopupUI::Init();
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Item});
}

void ItemGalleryPopup::OnEnabled()
{
    // Read on enabling rather than once in Init, so the counter is up to date when the popup is
    // shown again.
    const auto& items = Item::ItemManager::Instance();
    ItemStorage->ChangeValues(items.CurrentItemCount(), items.GetItemStorageCap());
}

void ItemGalleryPopup::InitializeAsGallery()
{
    tabsController->Initialize();
}

void ItemGalleryPopup::SetupForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected)
{
    tabsController->OpenedForCraftingSelection(
        [this, chosen = std::move(onItemSelected)](std::shared_ptr<Item::BaseItem> item) {
            Close();
            chosen(std::move(item));
        });
}

bool ItemGalleryPopup::Hide(bool forceClose)
{
    // Undoes the bar type that Init published; without it the item bar would stay after the popup
    // is gone.
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
    return BottomBarPopupUI::Hide(forceClose);
}

SceneObject* ItemGalleryPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    return tabsController->GetObjectForTutorial(stepID, highlightID);
}

} // namespace Qel::UI
