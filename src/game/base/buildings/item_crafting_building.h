// The workshop: raises up to three items by a level each, over time.
#pragma once

#include "game/base/buildings/time_action_building.h"

namespace Qel::Events {
struct ItemRemoved;
}

namespace Qel::Base {

/// Whoever hands an item in pays for it. There is no cancel.
class ItemCraftingBuilding : public TimeActionBuilding<Item::BaseItem> {
public:
    BuildingType GetBuildingType() const override { return BuildingType::ItemCrafting; }
    Audio::AmbientType GetAmbientType() const override;
    int InitialSlots() const override { return 3; }
    void DataTransfer(const BaseBuilding* old) override { TakeOverEntries(old); }
    void StartAction() override { WatchUpgrades(NotificationType::ItemImprovementComplete); }

    /// The highest level, as levels are shown, that items are improved to here.
    int GetImprovementCap() const { return LevelCapOf(*Data); }
    /// The same for another row of the workshop, such as its next level.
    static int GetImprovementCap(const GameData::BuildingData& row) { return LevelCapOf(row); }
    /// The item is below the cap, and a slot is free.
    bool CanLevelUp(const Item::BaseItem& item) const;
    bool AddItemToImprove(const std::shared_ptr<Item::BaseItem>& item);
    /// Also while a finished item waits to be claimed.
    bool IsCrafting() const { return GetActiveSlotCount() > 0; }

    /// Opens the level-up popup for all that are done.
    void ClaimAction() override;
    void CompleteSingle(Entry entry) override;

    int GetPremiumFinishCost(const Entry& entry) const override;
    void LogItemImprovementSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const;

private:
    void Init(Origin origin) override;
    Entry CreateObject(const std::string& id, DateTime time, const std::string& speedUpType) const override;
    void OnItemRemoved(const Events::ItemRemoved& message);
    void RestWhenEmpty();
};

} // namespace Qel::Base
