// The tavern and the market: buildings that hold three changing offers, which refresh all together on a fixed grid
// of server time, for gems or after an advert.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/core/audio/loop_types.h"
#include "game/gamedata/enums/rarity_type.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
class IShopData;
}

namespace Qel::Base {

/// The offers live in the building's entry of the "Buildings" record, with the flags of those already bought.
class ShopBuilding : public BaseBuilding {
public:
    static constexpr int Slots = 3;
    /// In seconds, between looks at the refresh timer.
    static constexpr float TickTime = 1;

    /// One offer: the hero or item row, what it costs, and its 0-based level.
    struct ShopData {
        std::string Id;
        std::shared_ptr<GameData::IShopData> Data;
        int Level = 0;
    };

    /// New offers for every slot. `refreshType` is "free", "premium" or "ad". With `calculateRefreshTime` the refresh
    /// keeps to the grid of the earlier ones; otherwise the next is a whole period from now.
    virtual void Refresh(bool calculateRefreshTime, const std::string& refreshType);
    /// In seconds until the next refresh by itself; negative once overdue.
    virtual float GetOfferRemainaingTime() const;
    virtual void RerollSingleSlot(int slotId) = 0;
    /// Whether a refresh could bring something that is not on offer now.
    virtual bool HasNotOwnedItems() const = 0;

    void SetBought(int slotId);
    /// Whether the offer in that slot is there to be bought now: it exists and has not been bought.
    virtual bool IsOpen(int slotId) const;
    void Destroy(bool forUpgrade) override;
    void ForEachTime(const EachKeptTime& each) override;

    int ShopRefreshCost = 0;
    int ShopRefreshTime = 0;
    DateTime LastRefreshTime;
    /// Read, written back and moved with the clock; nothing else uses it.
    DateTime LastAdRefreshTime;
    /// Slot 0 first; fewer than three when a pool ran dry.
    std::vector<ShopData> SelectedItems;
    /// Three flags after every refresh.
    std::vector<bool> BoughtItems;

protected:
    /// Fills SelectedItems and announces it.
    virtual void SelectItemsLogic() = 0;
    virtual ShopData NewShopData(const std::string& id, int level, GameData::RarityType rarity) = 0;
    /// The tuning of the concrete shop: {refresh time, refresh cost}.
    virtual std::pair<int, int> GetRefreshSettings() const = 0;

private:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;

    void ShopStart();
    void StartTick();
    void Tick();

    Subscription TickListener;
    Subscription LoadingListener;
    /// While loading: the saved slots, ascending, whose rows the tables no longer have.
    std::vector<std::size_t> DroppedSlots;
};

/// The tavern: a common, a rare and an epic-or-better hero that the player does not own.
class HeroShopBuilding : public ShopBuilding {
public:
    static constexpr std::string_view RecruitChapter = "Recruit";
    /// The step of that chapter on which the first card is hired for free.
    static constexpr std::string_view FreeRecruitStep = "Recruit_02";
    static constexpr std::string_view TutorialHeroId = "breacher";

    BuildingType GetBuildingType() const override { return BuildingType::HeroShop; }
    AmbientType GetAmbientType() const override { return AmbientType::Tavern; }
    bool ShouldPauseConstruction() const override;
    void Refresh(bool calculateRefreshTime, const std::string& refreshType) override;
    /// Stands still at a whole period until the player has hired the first hero.
    float GetOfferRemainaingTime() const override;
    void RerollSingleSlot(int slotId) override;
    bool HasNotOwnedItems() const override;
    /// Nor may its hero have joined by another way since the roll.
    bool IsOpen(int slotId) const override;

protected:
    void SelectItemsLogic() override;
    ShopData NewShopData(const std::string& id, int level, GameData::RarityType rarity) override;
    std::pair<int, int> GetRefreshSettings() const override;
};

/// The market: a common, a rare and an epic item from the buyable ones, near the strongest hero's level.
class ItemShopBuilding : public ShopBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::ItemShop; }
    AmbientType GetAmbientType() const override { return AmbientType::Market; }
    void Refresh(bool calculateRefreshTime, const std::string& refreshType) override;
    /// The market never changes a single slot.
    void RerollSingleSlot(int slotId) override;
    bool HasNotOwnedItems() const override { return true; }

protected:
    void SelectItemsLogic() override;
    ShopData NewShopData(const std::string& id, int level, GameData::RarityType rarity) override;
    std::pair<int, int> GetRefreshSettings() const override;

private:
    /// One offer of that rarity, drawn from the whole pool: one item may stand in two slots at two rarities.
    void AddRandomItemToSelection(const std::vector<std::string>& pool, GameData::RarityType rarity);
};

} // namespace Qel::Base
