/*
 * Gives the entries of an offer their icon, rarity and level from the item and hero tables. An
 * icon is looked up at each call, whereas a hero's rarity is read once, in the constructor. A
 * scaled hero also listens on the bus and recomputes its level until CleanUp disposes the
 * subscriptions.
 */
#include "game/gamedata/iap_reward_roll_info.h"

#include "foundation/bus.h"
#include "game/events/core_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/hero_manager.h"

#include <algorithm>

namespace Qel::GameData {
namespace {

// How many of the player's top heroes are averaged for the level.
constexpr int HeroesToFollow = 2;
constexpr std::string_view OfferSource = "iap_shop";

} // namespace

std::string IAPRewardRollInfo::GetIcon() const
{
    const auto item = Tables().ItemData.Data.GetOr(Id);
    return item ? item->Sprite : "";
}

IAPRewardHeroInfo::IAPRewardHeroInfo(std::string id, int level)
    : IIAPRewardRollInfo(std::move(id), level, RarityType::Common)
{
    // The hero table has to be loaded by now, since the rarity is not looked up again. An unknown
    // id stays Common. The lookup uses Id because the parameter has been moved from.
    if (const auto hero = Tables().HeroData.Data.GetOr(Id)) {
        Rarity = hero->Rarity;
    }
}

std::string IAPRewardHeroInfo::GetIcon() const
{
    const auto hero = Tables().HeroData.Data.GetOr(Id);
    return hero ? hero->FaceSprite : "";
}

IAPRewardHeroScaledInfo::IAPRewardHeroScaledInfo(std::string id) : IAPRewardHeroInfo(std::move(id), 0)
{
    // The callbacks hold a bare `this`, so the entry must outlive its subscriptions or dispose
    // them first.
    Bus::Subscribe<Events::LoadingActionsComplete>(LevelRefreshDisposable, [this] { RefreshLevel(); });
    Bus::Subscribe<Events::HeroLeveledUp>(LevelRefreshDisposable, [this] { RefreshLevel(); });
    Bus::Subscribe<Events::HeroAcquired>(LevelRefreshDisposable, [this](const Events::HeroAcquired& message) {
        // The heroes of one offer all come at the level that it showed.
        if (message.Source != OfferSource) {
            RefreshLevel();
        }
    });
}

void IAPRewardHeroScaledInfo::RefreshLevel()
{
    // The configured minimum is a floor: with a minimum of 10, an average of 6 gives 10 and an
    // average of 14 gives 14.
    Level = std::max(Hero::HeroManager::Instance().GetTopHeroesAverageLevel(HeroesToFollow),
                     Configuration().IAPHeroBundleMinLevel);
}

} // namespace Qel::GameData
