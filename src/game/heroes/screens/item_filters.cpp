/*
 * Builds the filters of the item gallery and passes the chosen ones on to the list. SpawnFilters
 * pairs filter objects with titles and save keys and makes an entry from each pair, with more of
 * them when the tabs controller is open for selection. ApplyFilters later gathers the filters of
 * the chosen entries and gives them to that same controller, so the controller has to be bound,
 * and its mode set, before the entries are made.
 */
#include "game/heroes/screens/item_filters.h"

#include "engine/assets/resource.h"
#include "engine/scene/template.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_tabs_controller.h"

namespace Qel::UI {

bool ItemSlotFilter::IsApplicable(const Item::BaseItem& item) const
{
    return item.Data->Type == ItemSlot;
}

ItemUpgradableFilter::ItemUpgradableFilter() : CraftingBuilding(Base::BuildingManager::GetItemCraftingBuilding()) {}

bool ItemUpgradableFilter::IsApplicable(const Item::BaseItem& item) const
{
    // Without a workshop nothing passes: the pointer is tested before it is used, and the price is
    // only looked at once the item and the workshop both allow the level.
    return item.CanLevelUp() && CraftingBuilding && CraftingBuilding->CanLevelUp(item) && item.CanAffordLevelUp();
}

bool ItemEquippedFilter::IsApplicable(const Item::BaseItem& item) const
{
    // The inequality turns the test round: a worn item gives true != false and passes, but with
    // ReverseCheck set it gives true != true and fails.
    return item.IsEquipped != ReverseCheck;
}

bool ItemFiltersEntryUI::IsAllFilter() const
{
    const auto* slotFilter = dynamic_cast<const ItemSlotFilter*>(Filter.get());
    // The cast yields null for the other filter types and for an entry with no filter yet, so both
    // count as ordinary entries. By its own test a None filter passes only items of type None, so
    // "all" has to be recognised by its slot.
    return slotFilter && slotFilter->ItemSlot == GameData::SlotType::None;
}

void ItemFiltersEntryUI::SetFilter(std::shared_ptr<const ISelectionFilter<Item::BaseItem>> filter,
                                   std::string_view titleLocKey, FiltersSelectionUIBase& selectionUI,
                                   std::string saveKey, bool isAllFilter)
{
    Filter = std::move(filter);
    Setup(titleLocKey, selectionUI, std::move(saveKey), isAllFilter);
}

void ItemFiltersSelectionUI::SpawnFilters(Callback<> onSpawnFinished)
{
    using enum GameData::SlotType;
    struct Spawned {
        std::shared_ptr<const ISelectionFilter<Item::BaseItem>> Filter;
        std::string_view TitleKey;
        std::string_view SaveName;
    };
    std::vector<Spawned> entries = {
        {std::make_shared<ItemSlotFilter>(None), "inactivetabs.alltab.text", "all"},
        {std::make_shared<ItemSlotFilter>(Weapon), "inactivetabs.weapontab.text", "weapon"},
        {std::make_shared<ItemSlotFilter>(Medicine), "inactivetabs.healingtab.text", "medicine"},
        {std::make_shared<ItemSlotFilter>(Defence), "inactivetabs.defencetab.text", "defence"},
        {std::make_shared<ItemSlotFilter>(Relic), "inactivetabs.relictab.text", "relic"},
        {std::make_shared<ItemSlotFilter>(Damage), "inactivetabs.lucktab.text", "damage"}};
    // Read once, so that the extra entries and the key prefix below agree on the mode.
    const bool forSelection = TabsController && TabsController->IsOpenForSelection();
    if (forSelection) {
        entries.push_back({std::make_shared<ItemUpgradableFilter>(), "itemfilters.canupgrade", "upgradeable"});
        entries.push_back({std::make_shared<ItemEquippedFilter>(false), "itemfilters.equipped", "equipped"});
        entries.push_back({std::make_shared<ItemEquippedFilter>(true), "itemfilters.unequipped", "unequipped"});
    }
    const Template<ItemFiltersEntryUI> made = Resource::Load<ItemFiltersEntryUI>();
    for (const Spawned& spawned : entries) {
        // Unlike the hero panel's, these keys do not start with the panel's own.
        std::string key(spawned.SaveName);
        if (forSelection) {
            // Keeps the workshop's saved choices apart from the inventory's: "weapon" is saved as
            // "U_weapon" here.
            key = std::string(UpgradeSelectionSaveKeyPrefix) + key;
        }
        SpawnFilter(made, spawned.Filter, spawned.TitleKey, spawned.SaveName, std::move(key));
    }
    onSpawnFinished();
}

void ItemFiltersSelectionUI::ApplyFilters()
{
    Apply([this](const Entries& chosen) {
        SelectionFilters<Item::BaseItem> filters;
        for (const auto& entry : chosen) {
            filters.push_back(entry.As<ItemFiltersEntryUI>()->Filter);
        }
        TabsController->ApplyFilters(filters);
    });
}

} // namespace Qel::UI
