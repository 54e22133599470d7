#include "game/heroes/screens/item_gallery_ui_item.h"

#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_popup.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

std::string ItemGalleryUIItem::Sprite() const
{
    return Item->Data->Sprite;
}

GameData::RarityType ItemGalleryUIItem::Rarity() const
{
    return Item->GetRarity();
}

GameData::SlotType ItemGalleryUIItem::Type() const
{
    return Item->Data->Type;
}

int ItemGalleryUIItem::Level() const
{
    return Item->GetLevel();
}

void ItemGalleryUIItem::Setup(std::shared_ptr<Item::BaseItem> item, SelectionOverride selectionOverride)
{
    Item = std::move(item);
    Override = std::move(selectionOverride);
    const GameData::ItemData& data = *Item->Data;
    GetObject().SetName("Item" + std::to_string(Item->GetInstanceId()));
    if (ItemName) {
        ItemName->ChangeKey(data.Name);
    }
    if (StatText) {
        const Item::ItemStats& stats = Item->GetCurrentItemLevelStats();
        StatText->ChangeKeyAndValues(data.EffectPreview, stats.GetDisplayStat(data.FirstStatType),
                                     stats.GetDisplayStat(data.SecondStatType));
    }
    if (!Override && !Item->IsCrafting && Item->CanLevelUp()) {
        const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
        if (workshop && workshop->Constructed.Get() && workshop->CanLevelUp(*Item)) {
            SetLevelUpState(true);
        }
    }
    Initialize();
}

void ItemGalleryUIItem::SetLevelUpState(bool isActive)
{
    for (const Ref<LockableUIItem>& widget : LevelUpWidgets) {
        widget->SetLocked(!isActive);
    }
}

void ItemGalleryUIItem::Select()
{
    if (Override) {
        Override(Item);
        return;
    }
    ItemPopup::OpenFor(Item);
}

void ItemGalleryUIItem::Refresh()
{
    if (NewItemNotification && Item) {
        NewItemNotification->Show(Item->IsNew);
    }
}

} // namespace Qel::UI
