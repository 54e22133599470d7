// The list of item cards of the item gallery: made from the items, sorted by the chosen tab, shown by the filters.
#pragma once

#include "foundation/owner.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/ui/widgets/gallery_tabs.h"
#include "game/ui/widgets/selection_filter.h"

#include <functional>
#include <memory>
#include <vector>

namespace Qel::Events {
struct ItemRemoved;
}
namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::UI {

enum class ItemSortingType { Rarity, Level };

class ItemTabUI : public GalleryTabUI<ItemSortingType> {};

/// As the inventory it lists the items that nobody wears; opened to choose an item for the workshop, every item that
/// is not in it already, each with its price. Cards are made a few a frame, so that a large inventory opens smoothly.
/// Its grid takes the cells of the inventory's small cards or of the workshop's large ones.
class ItemTabsController : public GalleryTabsController<ItemSortingType, Item::BaseItem, ItemGalleryUIItem>,
                           public GalleryGrid {
public:
    static constexpr float DelayBetweenAppearAnimations = 0.05f;
    /// Cards made in one frame.
    static constexpr int CardsPerFrame = 24;

    /// The grid of cards.
    Ref<SceneObject> ItemRoot;
    /// The hint shown when no card is.
    Ref<SceneObject> ItemsEmptyRoot;
    Ref<Localization::LocalizedText> EmptyButtonText;
    /// The building row that the hint's shortcut shows in the build list while no market stands.
    std::string MarketSuggestionKey;

    /// The inventory.
    void Initialize() override;
    /// `onItemSelected` gets the item that the player chose and paid for.
    void OpenedForCraftingSelection(ItemGalleryUIItem::SelectionOverride onItemSelected);
    bool IsOpenForSelection() const { return OpenForSelection; }
    bool IsContentLoaded() const { return ContentLoaded; }

    void ApplyFilters(const Filters& filters) override;
    void CheckEmptyGallery(int itemCount);
    void OpenObtainItemsSuggestion();

    /// The shown cards, in the order of the grid.
    std::vector<Ref<ItemGalleryUIItem>> SortedItems() const;
    int ActiveItems() const;
    static bool HasItemShopBuilding();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const;

protected:
    std::vector<Ref<ItemGalleryUIItem>> ItemsToFilter() const override { return SpawnedItem; }
    bool IsApplicableToFilter(const ItemGalleryUIItem& card, const Filters& filters) const override;
    void SortItems(ItemSortingType sortingType, bool isSortingReversed) override;
    void OnTabSelected(TabUI<ItemSortingType>& tab) override;

private:
    void SpawnCards(std::vector<std::shared_ptr<Item::BaseItem>> items, ItemGalleryUIItem::SelectionOverride selection);
    void SpawnBatch();
    void AddItem(std::shared_ptr<Item::BaseItem> item);
    void OnItemsSpawned();
    void ShowAppearAnimation();
    void OnItemRemoved(const Events::ItemRemoved& removed);

    bool OpenForSelection = false;
    bool WereFiltersApplied = false;
    bool ContentLoaded = false;
    std::vector<Ref<ItemGalleryUIItem>> SpawnedItem;
    /// What is still to be made into cards, and what a tap on them does.
    std::vector<std::shared_ptr<Item::BaseItem>> ToSpawn;
    std::size_t Spawned = 0;
    ItemGalleryUIItem::SelectionOverride Selection;
    Subscription SpawnRoutine;
    Subscription ItemRemovedListener;
};

} // namespace Qel::UI
