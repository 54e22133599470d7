/*
 * Runs timed item upgrades on top of TimeActionBuilding, which holds the entries in Slots.
 * AddItemToImprove checks an item, adds its entry and starts the work; ClaimAction gathers the
 * finished entries and hands them to a popup, whose callback completes them one by one. An item
 * that is removed from the game meanwhile takes its entry with it. Both ways out end in
 * RestWhenEmpty, which stops the work once no entry is left.
 */
#include "game/base/buildings/item_crafting_building.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "foundation/string_utility.h"
#include "game/base/buildings/building_analytics.h"
#include "game/core/audio/loop_types.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_leveled_up_popup.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Base {

void ItemCraftingBuilding::Init(Origin origin)
{
    TimeActionBuilding::Init(origin);
    Bus::Subscribe<Events::ItemRemoved>(*this, &ItemCraftingBuilding::OnItemRemoved);
}

// The id is the item's instance id as decimal text, the form that AddItemToImprove writes. Text
// that is not a number gives no entry.
ItemEntry ItemCraftingBuilding::CreateObject(const std::string& id, DateTime time, const std::string& speedUpType) const
{
    const std::optional<int> instanceId = TryParseInt(id);
    if (!instanceId) {
        return nullptr;
    }
    return MakeEntry(id, SaveData::Instance().ReadDataItem(*instanceId), time, speedUpType);
}

bool ItemCraftingBuilding::CanLevelUp(const Item::BaseItem& item) const
{
    return IsBelowLevelCap(item.GetLevel()) && GetEntryCount() < InitialSlots();
}

bool ItemCraftingBuilding::AddItemToImprove(const std::shared_ptr<Item::BaseItem>& item)
{
    // Refuses an item that already has an entry, one that cannot rise further by its own rules,
    // and one the workshop has no level or slot for. A refusal changes nothing.
    if (GetActionInformation(*item) || !item->CanLevelUp() || !CanLevelUp(*item)) {
        return false;
    }
    item->IsCrafting = true;
    Slots.push_back(MakeEntry(std::to_string(item->GetInstanceId()), item, PlayfabManager::Instance().ServerTime));
    DevToDevManager::SendCustomEvent(
        "item_improvement_started",
        {{"item_id", item->ItemId}, {"item_level", item->GetLevel() + 1}, MissionsFinished()});
    StartAction();
    return true;
}

void ItemCraftingBuilding::ClaimAction()
{
    const std::vector<Entry> finished = GetFinishedUpgrades();
    if (finished.empty()) {
        return;
    }
    // Runs with the popup. The shared pointer keeps the workshop alive until then, and the entries
    // stay in Slots until CompleteSingle is called here.
    const auto claim = [](UI::ItemLeveledUpPopup& popup, std::shared_ptr<ItemCraftingBuilding> workshop,
                          std::vector<Entry> entries) {
        for (const Entry& entry : entries) {
            workshop->CompleteSingle(entry);
        }
        // Moved only after the loop, which still reads the list.
        popup.InitMultiple(std::move(entries));
    };
    UI::PopupRoot::Instance().Open<UI::ItemLeveledUpPopup>({claim, SharedAs<ItemCraftingBuilding>(), finished}, true);
}

void ItemCraftingBuilding::CompleteSingle(Entry entry)
{
    // The event is sent only if the upgrade was really completed. The entry is held by value, so
    // it can still be read afterwards.
    if (CompleteUpgrade(entry)) {
        DevToDevManager::SendCustomEvent("item_improvement_finished", {{"itemId", entry->Reference->ItemId},
                                                                       {"item_level", entry->Reference->GetLevel()},
                                                                       {"speed_up", entry->SpeedUpType},
                                                                       MissionsFinished()});
    }
    RestWhenEmpty();
}

void ItemCraftingBuilding::OnItemRemoved(const Events::ItemRemoved& message)
{
    // The message's ItemId is matched against the instance id, not against the ItemId of the item,
    // so other items of the same kind keep their entries.
    std::erase_if(Slots, [&](const Entry& entry) { return entry->Reference->GetInstanceId() == message.ItemId; });
    // Comes after the erasing, so that only the remaining entries decide about the bubble.
    DropBubbleUnlessFinished();
    RestWhenEmpty();
}

void ItemCraftingBuilding::RestWhenEmpty()
{
    // A finished but unclaimed entry still fills a slot, so the notification is not cleared here
    // while one waits.
    if (Slots.empty()) {
        StopWorking();
        NotificationStatus.Set(NotificationType::None);
    }
}

int ItemCraftingBuilding::GetPremiumFinishCost(const Entry& entry) const
{
    return GetUpgradeFinishCost(entry, GameData::Configuration().ItemCraftingInstaCost);
}

void ItemCraftingBuilding::LogItemImprovementSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const
{
    SendSpeedUpEvent("item_improvement_speeded_up", speedupType, bulkSpeedUp);
}

Audio::AmbientType ItemCraftingBuilding::GetAmbientType() const
{
    return AmbientType::ItemWorkShop;
}

} // namespace Qel::Base
