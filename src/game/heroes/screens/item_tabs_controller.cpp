#include "game/heroes/screens/item_tabs_controller.h"

#include "engine/scene/template.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_filters.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>

namespace Qel::UI {

namespace {

constexpr std::string_view FirstCardStep = "Item_09";

} // namespace

void ItemTabsController::Initialize()
{
    GalleryTabsController::Initialize();
    std::vector<std::shared_ptr<Item::BaseItem>> items;
    for (const auto& item : SaveData::Instance().DataItem.Values()) {
        if (!item->IsEquipped) {
            items.push_back(item);
        }
    }
    SpawnCards(std::move(items), {});
    ItemRemovedListener = Bus::Subscribe<Events::ItemRemoved>(*this, &ItemTabsController::OnItemRemoved);
}

void ItemTabsController::OpenedForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected)
{
    GalleryTabsController::Initialize();
    OpenForSelection = true;
    std::vector<std::shared_ptr<Item::BaseItem>> items;
    for (const auto& item : SaveData::Instance().DataItem.Values()) {
        if (!item->IsCrafting) {
            items.push_back(item);
        }
    }
    SpawnCards(std::move(items), std::move(onItemSelected));
}

void ItemTabsController::SpawnCards(std::vector<std::shared_ptr<Item::BaseItem>> items,
                                    ItemGalleryUIItem::SelectionOverride selection)
{
    ToSpawn = std::move(items);
    Spawned = 0;
    Selection = std::move(selection);
    // The first batch comes at once, so that a short inventory shows on its first frame.
    SpawnBatch();
    if (!ContentLoaded) {
        SpawnRoutine = Timer::EveryFrame(*this, [this] { SpawnBatch(); });
    }
}

void ItemTabsController::SpawnBatch()
{
    const std::size_t end = std::min(ToSpawn.size(), Spawned + CardsPerFrame);
    for (; Spawned < end; ++Spawned) {
        AddItem(ToSpawn[Spawned]);
    }
    if (Spawned == ToSpawn.size() && !ContentLoaded) {
        SpawnRoutine.Dispose();
        ToSpawn.clear();
        OnItemsSpawned();
    }
}

void ItemTabsController::AddItem(std::shared_ptr<Item::BaseItem> item)
{
    Ref<ItemGalleryUIItem> card;
    if (OpenForSelection) {
        card = Template<ItemGalleryUIItemDetailed>::Own().Instantiate(ItemRoot);
    } else {
        card = Template<ItemGalleryUIItem>::Own().Instantiate(ItemRoot);
    }
    card->Setup(std::move(item), Selection);
    if (card->AnimationsController) {
        card->AnimationsController->ResetOnAppearAnimation();
    }
    SpawnedItem.push_back(card);
}

void ItemTabsController::OnItemsSpawned()
{
    ContentLoaded = true;
    SortItems(ActiveTab, IsSortingReversed);
    if (WereFiltersApplied) {
        WereFiltersApplied = false;
        ApplyFilters(AppliedFilters);
    } else {
        CheckEmptyGallery(ActiveItems());
    }
}

void ItemTabsController::ApplyFilters(const Filters& filters)
{
    if (ContentLoaded) {
        GalleryTabsController::ApplyFilters(filters);
        CheckEmptyGallery(ActiveItems());
        ShowAppearAnimation();
    } else {
        AppliedFilters = filters;
    }
    WereFiltersApplied = true;
}

bool ItemTabsController::IsApplicableToFilter(const ItemGalleryUIItem& card, const Filters& filters) const
{
    bool hasSlotFilter = false;
    bool slotAnswer = false;
    bool hasEquippedFilter = false;
    bool equippedAnswer = false;
    bool upgradableAnswer = true;
    for (const auto& filter : filters) {
        if (!filter) {
            continue;
        }
        if (dynamic_cast<const ItemSlotFilter*>(filter.get())) {
            hasSlotFilter = true;
            slotAnswer = slotAnswer || filter->IsApplicable(*card.Item);
        } else if (dynamic_cast<const ItemEquippedFilter*>(filter.get())) {
            hasEquippedFilter = true;
            equippedAnswer = equippedAnswer || filter->IsApplicable(*card.Item);
        } else if (dynamic_cast<const ItemUpgradableFilter*>(filter.get())) {
            upgradableAnswer = filter->IsApplicable(*card.Item);
        }
    }
    return (!hasSlotFilter || slotAnswer) && (!hasEquippedFilter || equippedAnswer) && upgradableAnswer;
}

void ItemTabsController::SortItems(ItemSortingType sortingType, bool isSortingReversed)
{
    using Compare = int (*)(const Item::BaseItem&, const Item::BaseItem&);
    Compare compare = nullptr;
    switch (sortingType) {
    case ItemSortingType::Rarity:
        compare = &Item::BaseItem::CompareRarity;
        break;
    case ItemSortingType::Level:
        compare = &Item::BaseItem::CompareLevel;
        break;
    }
    if (compare) {
        std::ranges::stable_sort(SpawnedItem,
                                 [compare](const Ref<ItemGalleryUIItem>& a, const Ref<ItemGalleryUIItem>& b) {
                                     return compare(*a->Item, *b->Item) < 0;
                                 });
    }
    if (isSortingReversed) {
        std::ranges::reverse(SpawnedItem);
    }
    for (std::size_t index = 0; index < SpawnedItem.size(); ++index) {
        SpawnedItem[index]->GetObject().SetSiblingIndex(static_cast<int>(index));
    }
}

void ItemTabsController::OnTabSelected(TabUI<ItemSortingType>& tab)
{
    for (const Ref<ItemGalleryUIItem>& card : SpawnedItem) {
        if (card->AnimationsController) {
            card->AnimationsController->CompleteAppearAnimation();
        }
    }
    SortItems(tab.TabType, IsSortingReversed);
}

void ItemTabsController::ShowAppearAnimation()
{
    int shown = 0;
    for (const Ref<ItemGalleryUIItem>& card : SpawnedItem) {
        if (!card->GetObject().IsActive() || !card->AnimationsController) {
            continue;
        }
        ++shown;
        if (WereFiltersApplied) {
            card->AnimationsController->CompleteAppearAnimation();
        } else {
            card->AnimationsController->ShowAppearAnimation(static_cast<float>(shown) * DelayBetweenAppearAnimations);
        }
    }
}

int ItemTabsController::ActiveItems() const
{
    return static_cast<int>(std::ranges::count_if(
        SpawnedItem, [](const Ref<ItemGalleryUIItem>& card) { return card->GetObject().IsActive(); }));
}

std::vector<Ref<ItemGalleryUIItem>> ItemTabsController::SortedItems() const
{
    std::vector<Ref<ItemGalleryUIItem>> shown;
    for (const auto& child : ItemRoot->GetChildren()) {
        if (child->IsActive()) {
            if (const auto card = child->GetComponent<ItemGalleryUIItem>()) {
                shown.emplace_back(*card);
            }
        }
    }
    return shown;
}

bool ItemTabsController::HasItemShopBuilding()
{
    const auto market = Base::BuildingManager::GetItemShopBuilding();
    return market && market->Constructed.Get();
}

void ItemTabsController::CheckEmptyGallery(int itemCount)
{
    if (!ItemsEmptyRoot) {
        return;
    }
    ItemsEmptyRoot->SetActive(itemCount <= 0);
    if (itemCount > 0 || !EmptyButtonText) {
        return;
    }
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    EmptyButtonText->ChangeKey(HasItemShopBuilding() ? keys.BuyItemsKey : keys.BuildAMarketKey);
}

void ItemTabsController::OpenObtainItemsSuggestion()
{
    if (HasItemShopBuilding()) {
        if (const auto view =
                Base::BuildingManager::Instance().GetBuildingView(*Base::BuildingManager::GetItemShopBuilding())) {
            view->ShowBuildingUI();
        }
        return;
    }
    if (const auto row = GameData::Tables().BuildingData.Data.GetOr(MarketSuggestionKey)) {
        PopupRoot::Instance().Open<BuildingUI>(
            {[](BuildingUI& list, std::shared_ptr<GameData::BuildingData> target) { list.CenterOn(std::move(target)); },
             row},
            true);
    }
}

void ItemTabsController::OnItemRemoved(const Events::ItemRemoved& removed)
{
    const auto found = std::ranges::find_if(
        SpawnedItem, [&](const Ref<ItemGalleryUIItem>& card) { return card->Item->GetInstanceId() == removed.ItemId; });
    if (found != SpawnedItem.end()) {
        (*found)->GetObject().Destroy();
        SpawnedItem.erase(found);
    }
    CheckEmptyGallery(ActiveItems());
}

SceneObject* ItemTabsController::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/) const
{
    if (stepID != FirstCardStep) {
        return nullptr;
    }
    const auto shown = SortedItems();
    return shown.empty() ? nullptr : &shown.front()->GetObject();
}

} // namespace Qel::UI
