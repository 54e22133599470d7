// Putting items on a hero and taking them off, by hand or automatically.
#include "foundation/bus.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/item_data_provider.h"
#include "game/events/hero_events.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item_slot_type_extensions.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Hero {

using GameData::GoalConditionType;
using Item::BaseItem;

namespace {

// The comparison is strict, so two equal items give false both ways and GetBestItemForSlot keeps
// the one it met first.
bool IsBetterFor(ItemSlotType slot, const BaseItem& item, const BaseItem& other)
{
    switch (slot) {
    case ItemSlotType::Weapon:
        return item.GetCurrentItemLevelStats().Damage > other.GetCurrentItemLevelStats().Damage;
    case ItemSlotType::Medicine:
        return item.GetCurrentItemLevelStats().Health > other.GetCurrentItemLevelStats().Health;
    default:
        // Pairs compare by their first member and look at the second only on a tie. A level 5 item
        // beats a level 4 one of any rarity, and rarity decides between two items of level 5.
        return std::pair(item.GetLevel(), item.GetRarity()) > std::pair(other.GetLevel(), other.GetRarity());
    }
}

// The slot alone does not settle the item type; the hero's class takes part in the translation as
// well.
Item::ItemMap GetCandidates(const BaseHero& hero, ItemSlotType slot)
{
    const GameData::SlotType itemType = ItemSlotUITypeExtensions::ToGameDataSlotType(slot, hero.GetClass());
    return Item::ItemManager::Instance().GetItemsAvailableForHero(itemType, hero, slot);
}

bool IsFullyEquipped(const BaseHero& hero)
{
    // The class-specific slot counts as filled even when empty. Every other slot needs an entry in
    // EquippedItemIds, and whether the id still leads to an item is not looked at here.
    return std::ranges::all_of(BaseHero::AllEquipementSlots(), [&hero](ItemSlotType slot) {
        return slot == ItemSlotType::ClassSpecific || hero.EquippedItemIds.contains(slot);
    });
}

} // namespace

void BaseHero::CheckIfAllSlotsEquipped() const
{
    if (IsFullyEquipped(*this)) {
        Goals::GoalsManager::Instance().IterateGoalProgress(GoalConditionType::HeroFullyEquipped, 1);
    }
}

std::shared_ptr<BaseItem> BaseHero::FindItem(int instanceId) const
{
    // The provider is not owned by the hero and has to be locked for each use. Once it is gone
    // every lookup gives null, just as for an empty slot, so callers must check the result.
    const auto provider = ItemDataProvider.lock();
    return provider ? provider->GetItem(instanceId) : nullptr;
}

bool BaseHero::AllowItemEquip() const
{
    const auto provider = ItemDataProvider.lock();
    return provider && provider->AllowItemEquip();
}

std::shared_ptr<BaseItem> BaseHero::GetItemAtSlot(ItemSlotType slot) const
{
    const int* itemId = EquippedItemIds.Find(slot);
    return itemId ? FindItem(*itemId) : nullptr;
}

std::vector<ItemSlotType> BaseHero::EmptyEquipmentSlots() const
{
    std::vector<ItemSlotType> slots = AllEquipementSlots();
    // A slot whose stored id no longer leads to an item counts as empty, while a slot that the
    // hero cannot use is left out altogether.
    std::erase_if(slots, [this](ItemSlotType slot) { return !IsSlotUsable(slot) || GetItemAtSlot(slot); });
    return slots;
}

bool BaseHero::IsItemEquipped(int itemId, ItemSlotType slot) const
{
    const int* worn = EquippedItemIds.Find(slot);
    return worn && *worn == itemId;
}

bool BaseHero::IsItemEquipped(int itemInstanceId) const
{
    return std::ranges::any_of(EquippedItemIds, [=](const auto& worn) { return worn.second == itemInstanceId; });
}

void BaseHero::EquipItem(ItemSlotType slot, int itemId)
{
    if (!IsSlotUsable(slot)) {
        return;
    }
    // A swap moves health by the difference of the two items, so that a wounded hero does not fall halfway through.
    const float healthBefore = CurrentHealth;
    // Both values must be read before UnequipItem runs, since that already updates the stats
    // without the old item.
    const int maxBefore = GetMaxHealth();
    std::optional<int> previousId;
    if (EquippedItemIds.contains(slot)) {
        // Kept before the removal erases it, because the event at the end names the item that was
        // replaced. A swap thus publishes two events: one from UnequipItem with no new item, then
        // one with both ids.
        previousId = EquippedItemIds.at(slot);
        UnequipItem(slot);
    }
    const auto item = FindItem(itemId);
    if (!item) {
        return;
    }

    item->IsEquipped = true;
    item->OnPreview();
    if (!item->WasEquipedBeforeGoal) {
        Goals::GoalsManager::Instance().IterateGoalProgress(GoalConditionType::ItemEquip, 1);
    }
    // The entry must be in the map before CheckIfAllSlotsEquipped, which reads the map to see
    // whether this item filled the last slot.
    EquippedItemIds.Set(slot, itemId);
    CheckIfAllSlotsEquipped();
    CalculateItemStats();
    FollowMaxHealth(healthBefore, maxBefore);
    Bus::Publish(Events::ItemEquipStatusChanged{itemId, previousId, slot});
    ReportEquipped(*item);
}

void BaseHero::ReportEquipped(const BaseItem& item) const
{
    DevToDevManager::SendCustomEvent(
        "hero_equipped", {{"hero_name", Id},
                          {"hero_level", Level},
                          {"equipment_type", EnumName(item.Data->Type)},
                          {"equipment_name", item.ItemId},
                          {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
}

void BaseHero::UnequipItem(ItemSlotType slot)
{
    const auto item = GetItemAtSlot(slot);
    if (!item) {
        return;
    }
    // The id is read while the entry still exists, as the event needs it after the erase. The
    // lookup cannot miss, since GetItemAtSlot has just found an item through the same entry.
    const int itemId = EquippedItemIds.at(slot);
    item->IsEquipped = false;
    EquippedItemIds.erase(slot);
    UpdateHeroStatsAfterItemChange();
    Bus::Publish(Events::ItemEquipStatusChanged{std::nullopt, itemId, slot});
}

void BaseHero::UnequipItem(int instanceId)
{
    for (const ItemSlotType slot : EquippedItemIds.Keys()) {
        if (IsItemEquipped(instanceId, slot)) {
            // Removal changes the map being searched, so the method returns at once instead of
            // taking another step in the loop.
            UnequipItem(slot);
            return;
        }
    }
}

// Clears the flags and the map in one go. Unlike UnequipItem it neither updates the stats nor
// publishes an event, so a caller that depends on either must see to it.
void BaseHero::UnequipAllItems()
{
    for (const auto& [slot, itemId] : EquippedItemIds) {
        if (const auto item = FindItem(itemId)) {
            item->IsEquipped = false;
        }
    }
    EquippedItemIds.clear();
}

// Looks at empty usable slots only, so a better item for a filled slot does not count.
// HasUnwornItem is the wider question, as it includes filled slots.
bool BaseHero::CanEquipItems() const
{
    for (const ItemSlotType slot : EmptyEquipmentSlots()) {
        for (const auto& [itemId, item] : GetCandidates(*this, slot)) {
            if (!IsItemEquipped(itemId, slot)) {
                return true;
            }
        }
    }
    return false;
}

bool BaseHero::HasUnwornItemFor(ItemSlotType slot) const
{
    // IsEquipped is a flag on the item itself, set by whichever hero puts it on, so an item worn
    // by another hero does not count as unworn.
    return IsSlotUsable(slot) &&
           std::ranges::any_of(GetCandidates(*this, slot), [](const auto& entry) { return !entry.second->IsEquipped; });
}

bool BaseHero::HasUnwornItem() const
{
    return std::ranges::any_of(AllEquipementSlots(), [this](ItemSlotType slot) { return HasUnwornItemFor(slot); });
}

// Returns null when there are no candidates. The first candidate is taken as it comes, and later
// ones replace it only when strictly better.
std::shared_ptr<BaseItem> BaseHero::GetBestItemForSlot(ItemSlotType slot) const
{
    std::shared_ptr<BaseItem> best;
    for (const auto& [itemId, item] : GetCandidates(*this, slot)) {
        if (!best || IsBetterFor(slot, *item, *best)) {
            best = item;
        }
    }
    return best;
}

std::vector<ItemSlotType> BaseHero::AutoEquipBestEquipment()
{
    std::vector<ItemSlotType> slotsEquiped;
    for (const ItemSlotType slot : AllEquipementSlots()) {
        // Candidates are fetched anew for each slot, after the earlier slots have been equipped,
        // so the choice reflects what has already been put on.
        const auto best = IsSlotUsable(slot) ? GetBestItemForSlot(slot) : nullptr;
        // Without the second test the best item would be taken off and put on again, publishing
        // events and reporting a change where there was none. The returned list therefore holds
        // only slots whose item was changed.
        if (best && !IsItemEquipped(best->GetInstanceId(), slot)) {
            EquipItem(slot, best->GetInstanceId());
            slotsEquiped.push_back(slot);
        }
    }
    return slotsEquiped;
}

} // namespace Qel::Hero
