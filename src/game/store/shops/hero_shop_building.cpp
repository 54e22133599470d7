/*
 * Chooses the heroes that the tavern offers. GetHeroesForSlots sorts the available heroes into one
 * pool for each slot, and SelectItemsLogic and RerollSingleSlot draw from those pools and roll a
 * level relative to the player's best hero. SelectItemsLogic only appends, so it relies on the
 * base Refresh having emptied the list before calling it. Until the recruit chapter is completed,
 * the first offer and the countdown follow rules of their own.
 */
#include "foundation/bus.h"
#include "foundation/random.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/store_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>

namespace Qel::Base {

namespace {

using GameData::RarityType;

// The rarity travels with the id because the level roll needs it once a hero has been drawn.
struct HeroSelectData {
    std::string Id;
    RarityType Rarity{};
};

/// Common, rare, and everything above: the three slots in order.
using Pools = std::array<std::vector<HeroSelectData>, ShopBuilding::Slots>;

Pools GetHeroesForSlots()
{
    // Heroes that the daily rewards use are kept out of the pools just like owned ones. The list
    // is fetched once, ahead of the loop.
    const std::vector<std::string> givenByDailyRewards = DailyRewardsManager::GetUsedRewardHeroes();
    Pools pools;
    for (const std::string& id : GameData::Tables().TavernData.Data) {
        if (SaveData::Instance().ContainsHero(id) ||
            std::ranges::find(givenByDailyRewards, id) != givenByDailyRewards.end()) {
            continue;
        }
        const auto data = GameData::Tables().HeroData.Data.GetOr(id);
        // An id in the tavern's list without a row in the hero table is passed over, so whatever
        // reaches a pool can be priced and saved.
        if (!data) {
            continue;
        }
        const std::size_t pool = data->Rarity == RarityType::Common ? 0 : data->Rarity == RarityType::Rare ? 1 : 2;
        pools[pool].push_back({id, data->Rarity});
    }
    return pools;
}

// The rolled delta is subtracted from the best hero's level and the result is held at 0. With a
// best level of 10 a delta of 4 gives 6; with a best level of 2 the same delta gives 0, not -2.
int RollHeroLevel(int currentMax, RarityType rarity)
{
    const GameData::ConfigurationData& config = GameData::Configuration();
    const auto [min, max] =
        rarity == RarityType::Rare
            ? std::pair{config.HeroShopOfferLevelDeltaMinRare, config.HeroShopOfferLevelDeltaMaxRare}
        : rarity == RarityType::Common
            ? std::pair{config.HeroShopOfferLevelDeltaMinCommon, config.HeroShopOfferLevelDeltaMaxCommon}
            : std::pair{config.HeroShopOfferLevelDeltaMinEpic, config.HeroShopOfferLevelDeltaMaxEpic};
    return std::max(0, currentMax - Random::Shared().Range(min, max));
}

bool IsRecruitDone()
{
    return Onboarding::TutorialManager::Instance().IsChapterCompleted(HeroShopBuilding::RecruitChapter);
}

} // namespace

bool HeroShopBuilding::ShouldPauseConstruction() const
{
    // Only the building with this id waits, and only until the chapter is completed; other taverns
    // build without a pause.
    return Data->Id == "tavern_0" && !Onboarding::TutorialManager::Instance().IsChapterCompleted("Rescue");
}

void HeroShopBuilding::Refresh(bool calculateRefreshTime, const std::string& refreshType)
{
    // Automatic refreshes are reported too, because the base class calls Refresh virtually from
    // its start and its tick.
    DevToDevManager::SendCustomEvent(
        "heroes_for_sale_change",
        {{"change_type", refreshType},
         {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    ShopBuilding::Refresh(calculateRefreshTime, refreshType);
}

float HeroShopBuilding::GetOfferRemainaingTime() const
{
    // The base class's tick asks this method whether time is up, so a constant whole period keeps
    // it from replacing the tutorial's offers. Once the chapter is completed the true time counts
    // again, and if the period has long run out, the next tick refreshes.
    return IsRecruitDone() ? ShopBuilding::GetOfferRemainaingTime() : static_cast<float>(ShopRefreshTime);
}

void HeroShopBuilding::SelectItemsLogic()
{
    const Pools pools = GetHeroesForSlots();
    const int currentMax = Hero::HeroManager::Instance().GetCurrentHeroMaxLevel();
    const auto add = [&](const HeroSelectData& hero) {
        SelectedItems.push_back(NewShopData(hero.Id, RollHeroLevel(currentMax, hero.Rarity), hero.Rarity));
    };
    // The first recruit is always the same hero, and the guide pays for her.
    const bool tutorialCase = !IsRecruitDone() && !Hero::HeroManager::Instance().HasHero(TutorialHeroId);
    // Both conditions must hold: as soon as the player has the tutorial hero, the first draw is
    // random again, even if the chapter is still running.
    if (tutorialCase) {
        const auto found = std::ranges::find(pools[0], TutorialHeroId, &HeroSelectData::Id);
        if (found != pools[0].end()) {
            add(*found);
        }
    } else if (!pools[0].empty()) {
        // The upper bound of Range is exclusive, so the pool's size can be passed as it is. An
        // empty pool has no index to draw, hence the check before each draw; it adds no offer and
        // the later ones move up.
        add(pools[0][Random::Shared().Range(0, static_cast<int>(pools[0].size()))]);
    }
    for (std::size_t pool = 1; pool < pools.size(); ++pool) {
        if (!pools[pool].empty()) {
            add(pools[pool][Random::Shared().Range(0, static_cast<int>(pools[pool].size()))]);
        }
    }
    // Announced only after the last draw, so listeners find the complete selection.
    Bus::Publish(Events::HeroShopRefreshed{});
}

void HeroShopBuilding::RerollSingleSlot(int slotId)
{
    // The slot is checked against Slots because it indexes the pools, and against the list because
    // there may be fewer offers than slots.
    if (slotId < 0 || slotId >= Slots || slotId >= static_cast<int>(SelectedItems.size())) {
        return;
    }
    const Pools pools = GetHeroesForSlots();
    const auto& pool = pools[slotId];
    if (pool.empty()) {
        return;
    }
    const HeroSelectData& hero = pool[Random::Shared().Range(0, static_cast<int>(pool.size()))];
    SelectedItems[slotId] = NewShopData(
        hero.Id, RollHeroLevel(Hero::HeroManager::Instance().GetCurrentHeroMaxLevel(), hero.Rarity), hero.Rarity);
    // The flag belongs to the slot and not to the hero, so it has to be cleared or the new offer
    // would count as bought.
    BoughtItems[slotId] = false;
    Bus::Publish(Events::HeroShopRefreshed{});
}

bool HeroShopBuilding::IsOpen(int slotId) const
{
    // The base check comes first because it also proves that the slot is in range; only then may
    // SelectedItems be indexed.
    return ShopBuilding::IsOpen(slotId) && !Hero::HeroManager::Instance().HasHero(SelectedItems[slotId].Id);
}

bool HeroShopBuilding::HasNotOwnedItems() const
{
    return std::ranges::any_of(GameData::Tables().TavernData.Data, [this](const std::string& id) {
        return !SaveData::Instance().ContainsHero(id) &&
               std::ranges::find(SelectedItems, id, &ShopData::Id) == SelectedItems.end();
    });
}

ShopBuilding::ShopData HeroShopBuilding::NewShopData(const std::string& id, int level, RarityType /*rarity*/)
{
    // The rarity is not needed, as the hero's row has its own. An id without a row yields an offer
    // with null Data, which ParseValue takes as the sign to drop it.
    return {.Id = id, .Data = GameData::Tables().HeroData.Data.GetOr(id), .Level = level};
}

std::pair<int, int> HeroShopBuilding::GetRefreshSettings() const
{
    const GameData::ConfigurationData& config = GameData::Configuration();
    return {config.HeroShopRefreshTime, config.HeroShopRefreshCost};
}

} // namespace Qel::Base
