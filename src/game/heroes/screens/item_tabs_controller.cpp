/*
 * Fills the item gallery with cards and keeps them sorted, filtered and in step with removed
 * items. One of two entry points collects the items from the save data and hands them to
 * SpawnCards, which makes cards in batches over several frames. Until the last batch is done,
 * ApplyFilters only stores what it is given; OnItemsSpawned then sorts, applies the stored filters
 * and checks for an empty gallery. SpawnedItem is the shared list of cards that sorting,
 * filtering, counting and removal work on.
 */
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
#include "game/heroes/screens/gallery_cards.h"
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
    UseDefaultCells();
    std::vector<std::shared_ptr<Item::BaseItem>> items;
    for (const auto& item : SaveData::Instance().DataItem.Values()) {
        if (!item->IsEquipped) {
            items.push_back(item);
        }
    }
    SpawnCards(std::move(items), {});
    // Only the inventory listens for removed items; the opening for the workshop's choice does not
    // come through here.
    ItemRemovedListener = Bus::Subscribe<Events::ItemRemoved>(*this, &ItemTabsController::OnItemRemoved);
}

void ItemTabsController::OpenedForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected)
{
    // Calls the base directly, because this class's own Initialize would fill the grid with the
    // inventory's items.
    GalleryTabsController::Initialize();
    // Has to be set before SpawnCards, which makes the first cards at once and chooses their
    // template by this flag.
    OpenForSelection = true;
    UseDetailedCells();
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
    // If the first batch was enough, loading is finished already and no timer is started. That
    // holds for up to 24 items, and for none at all.
    if (!ContentLoaded) {
        SpawnRoutine = Timer::EveryFrame(*this, [this] { SpawnBatch(); });
    }
}

void ItemTabsController::SpawnBatch()
{
    // The end is capped by the number of items. With 60 items the batches make 24, 24 and 12
    // cards, so the third one finishes the job.
    const std::size_t end = std::min(ToSpawn.size(), Spawned + CardsPerFrame);
    for (; Spawned < end; ++Spawned) {
        AddItem(ToSpawn[Spawned]);
    }
    // ContentLoaded makes sure that the finish runs once. The list is cleared only after the
    // comparison, as Spawned keeps its count and would no longer match an empty list.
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
    // The selection is passed on without being moved from, since every following card needs it as
    // well.
    card->Setup(std::move(item), Selection);
    if (card->AnimationsController) {
        card->AnimationsController->ResetOnAppearAnimation();
    }
    SpawnedItem.push_back(card);
}

void ItemTabsController::OnItemsSpawned()
{
    // Must be set before ApplyFilters is called below, which would otherwise just store the
    // filters again and show nothing.
    ContentLoaded = true;
    SortItems(ActiveTab, IsSortingReversed);
    if (WereFiltersApplied) {
        // Cleared so that the call below passes false to the appear animation, as for a first
        // showing; ApplyFilters sets it again at its end.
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
        // While cards are still being made, a later call replaces the filters of an earlier one,
        // so the last set is applied at the end.
        AppliedFilters = filters;
    }
    // Set after the animation has read the old value: false on the first filtering, true on those
    // that follow.
    WereFiltersApplied = true;
}

// Filters of the same kind widen the choice and different kinds narrow it. With two slot filters
// and one equipped filter, a card that fits the second slot but not the equipped filter gives true
// && false and is hidden. A kind that is absent does not restrict, so an empty list lets every
// card pass. Null entries and filters of other types are ignored.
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
            // Unlike the two kinds above, answers are not combined here: if there were several
            // such filters, the last would decide.
            upgradableAnswer = filter->IsApplicable(*card.Item);
        }
    }
    return (!hasSlotFilter || slotAnswer) && (!hasEquippedFilter || equippedAnswer) && upgradableAnswer;
}

void ItemTabsController::SortItems(ItemSortingType sortingType, bool isSortingReversed)
{
    using Compare = int (*)(const Item::BaseItem&, const Item::BaseItem&);
    // Both sorting types have a case. A new one needs its own too, or the null pointer reaches the
    // sort.
    Compare compare = nullptr;
    switch (sortingType) {
    case ItemSortingType::Rarity:
        compare = &Item::BaseItem::CompareRarity;
        break;
    case ItemSortingType::Level:
        compare = &Item::BaseItem::CompareLevel;
        break;
    }
    GalleryCards::Sort(SpawnedItem, compare, &ItemGalleryUIItem::Item, isSortingReversed);
}

void ItemTabsController::OnTabSelected(TabUI<ItemSortingType>& tab)
{
    // Appear animations are completed on every card that has a controller before the sort changes
    // the order.
    for (const Ref<ItemGalleryUIItem>& card : SpawnedItem) {
        if (card->AnimationsController) {
            card->AnimationsController->CompleteAppearAnimation();
        }
    }
    SortItems(tab.TabType, IsSortingReversed);
}

void ItemTabsController::ShowAppearAnimation()
{
    GalleryCards::ShowAppearing(SpawnedItem, WereFiltersApplied, DelayBetweenAppearAnimations);
}

int ItemTabsController::ActiveItems() const
{
    return GalleryCards::CountShown(SpawnedItem);
}

std::vector<Ref<ItemGalleryUIItem>> ItemTabsController::SortedItems() const
{
    std::vector<Ref<ItemGalleryUIItem>> shown;
    // Walks the children of the grid rather than SpawnedItem, because the order on screen is
    // wanted. Inactive children and those without a card component are left out.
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
    // The hint depends on the market: once it is constructed the text suggests buying items,
    // before that building a market.
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    GalleryCards::ShowEmptyHint(ItemsEmptyRoot, EmptyButtonText, itemCount, HasItemShopBuilding(), keys.BuyItemsKey,
                                keys.BuildAMarketKey);
}

void ItemTabsController::OpenObtainItemsSuggestion()
{
    GalleryCards::OpenShopOrBuildList(Base::BuildingManager::GetItemShopBuilding(), MarketSuggestionKey);
}

void ItemTabsController::OnItemRemoved(const Events::ItemRemoved& removed)
{
    // Cards are matched by instance id, so another copy of the same kind of item stays.
    const auto found = std::ranges::find_if(
        SpawnedItem, [&](const Ref<ItemGalleryUIItem>& card) { return card->Item->GetInstanceId() == removed.ItemId; });
    if (found != SpawnedItem.end()) {
        (*found)->GetObject().Destroy();
        // The reference leaves the list together with its card, so that later sorting, filtering
        // and counting do not meet a destroyed one. When no card matches, only the hint is checked
        // again.
        SpawnedItem.erase(found);
    }
    CheckEmptyGallery(ActiveItems());
}

SceneObject* ItemTabsController::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/) const
{
    if (stepID != FirstCardStep) {
        return nullptr;
    }
    // Comes before the list is read, so that the first card is looked up among the cells prepared
    // for the guide. With no card shown the result is null.
    ShowEveryCellForTheGuide();
    const auto shown = SortedItems();
    return shown.empty() ? nullptr : &shown.front()->GetObject();
}

} // namespace Qel::UI
