// The filters of the item gallery: by slot, and, when an item is chosen in the workshop, by what can be improved or
// worn.
#pragma once

#include "game/gamedata/enums/slot_type.h"
#include "game/ui/widgets/filters.h"
#include "game/ui/widgets/selection_filter.h"

#include <memory>

namespace Qel::Base {
class ItemCraftingBuilding;
}
namespace Qel::Item {
class BaseItem;
}

namespace Qel::UI {

class ItemTabsController;

class ItemSlotFilter : public ISelectionFilter<Item::BaseItem> {
public:
    explicit ItemSlotFilter(GameData::SlotType slot) : ItemSlot(slot) {}
    bool IsApplicable(const Item::BaseItem& item) const override;

    const GameData::SlotType ItemSlot;
};

/// Keeps the workshop that stood when it was made.
class ItemUpgradableFilter : public ISelectionFilter<Item::BaseItem> {
public:
    ItemUpgradableFilter();
    bool IsApplicable(const Item::BaseItem& item) const override;

    const std::shared_ptr<Base::ItemCraftingBuilding> CraftingBuilding;
};

/// The worn items pass, or with `ReverseCheck` the others.
class ItemEquippedFilter : public ISelectionFilter<Item::BaseItem> {
public:
    explicit ItemEquippedFilter(bool reverseCheck) : ReverseCheck(reverseCheck) {}
    bool IsApplicable(const Item::BaseItem& item) const override;

    const bool ReverseCheck;
};

class ItemFiltersEntryUI : public FiltersEntryUIBase {
public:
    static constexpr std::string_view Address = "UI/ItemFiltersEntryUI";

    std::shared_ptr<const ISelectionFilter<Item::BaseItem>> Filter;

    /// The slot filter of no slot.
    bool IsAllFilter() const override;
    void SetFilter(std::shared_ptr<const ISelectionFilter<Item::BaseItem>> filter, std::string_view titleLocKey,
                   FiltersSelectionUIBase& selectionUI, std::string saveKey, bool isAllFilter);
};

class ItemFiltersSelectionUI : public FiltersSelectionUIBase {
public:
    static constexpr std::string_view UpgradeSelectionSaveKeyPrefix = "U_";

    Ref<ItemTabsController> TabsController;

    void ApplyFilters() override;

protected:
    void SpawnFilters(Callback<> onSpawnFinished) override;
};

} // namespace Qel::UI
