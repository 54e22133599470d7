/*
 * Carries out purchases in the tavern and the market. For picks the shop that belongs to a
 * building, and each Purchase looks the offer up again in the current building, checks the price,
 * hands over the goods, marks the slot, takes the payment and asks for a sync. Until the goods are
 * handed over it can still return false with the slot unmarked and nothing paid. The subscriptions
 * tell an owner when the offers of that shop have changed.
 */
#include "game/store/shops/shop_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/purchase_type.h"
#include "game/events/store_events.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/gamedata/shop_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_overlay_ui.h"

namespace Qel::Shop {

using Base::ShopBuilding;

namespace {

/// The slot of the offer, when it is still on show and open to be bought.
template <class Building>
int FindOpenSlot(const std::shared_ptr<Building>& building, const ShopBuilding::ShopData& offer)
{
    // No building and no open slot give the same -1, so callers need a single check.
    if (!building) {
        return -1;
    }
    const int slot = FindSlot(*building, offer);
    return slot >= 0 && building->IsOpen(slot) ? slot : -1;
}

} // namespace

ShopManager& ShopManager::Instance()
{
    return Singleton<ShopManager>();
}

const IShop& ShopManager::For(const ShopBuilding& building) const
{
    // Any building type other than the tavern's is treated as the market.
    return building.GetBuildingType() == Base::BuildingType::HeroShop ? Get(ShopTypes::Tavern) : Get(ShopTypes::Market);
}

int FindSlot(const ShopBuilding& building, const ShopBuilding::ShopData& offer)
{
    for (std::size_t slot = 0; slot < building.SelectedItems.size() && slot < building.BoughtItems.size(); ++slot) {
        const ShopBuilding::ShopData& held = building.SelectedItems[slot];
        // Data is compared by pointer, not by content. An offer that a refresh has replaced with
        // another hero, item or level is no longer found, so a card that is out of date cannot buy
        // what now stands in its slot.
        if (held.Id == offer.Id && held.Data == offer.Data && held.Level == offer.Level) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

Subscription HeroShopImplementation::SubscribeToUpdateEvent(Owner& owner, Callback<> onUpdate) const
{
    return Bus::Subscribe<Events::HeroShopRefreshed>(owner, [onUpdate = std::move(onUpdate)] { onUpdate(); });
}

bool HeroShopImplementation::Purchase(const ShopBuilding::ShopData& offer) const
{
    const auto tavern = BuildingManager::GetHeroShopBuilding();
    const int slot = FindOpenSlot(tavern, offer);
    Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    // Data has to be checked before the price and currency are read from it.
    if (slot < 0 || !offer.Data) {
        return false;
    }
    const Currency::CurrencyType currency = offer.Data->GetCurrency();
    // While the overlay shows the recruit chapter the cost is 0, and the same 0 is used for the
    // check and the payment.
    const int cost = UI::TutorialOverlayUI::IsShowingChapter(Base::HeroShopBuilding::RecruitChapter)
                         ? 0
                         : offer.Data->GetPrice(offer.Level);
    // The order matters: a player who cannot pay never gets as far as the hero being created, and
    // if the creation fails, nothing has been paid and the slot stays open.
    if (!UI::ContextualOfferPopup::CanAffordOrOffer(currency, cost) ||
        !heroes.TryCreateAndAddHero(offer.Id, offer.Level, "shop", true, false)) {
        return false;
    }
    tavern->SetBought(slot);
    CurrencyManager::Instance().PayCurrency(currency, cost, Currency::PurchaseType::NewHero, offer.Id, 1, false, true);
    // Comes last, so that the hero, the bought flag and the payment are all in place when the sync
    // is asked for.
    PersistentGameState::Instance().TriggerSync();
    return true;
}

Subscription ItemShopImplementation::SubscribeToUpdateEvent(Owner& owner, Callback<> onUpdate) const
{
    return Bus::Subscribe<Events::ItemShopRefreshed>(owner, [onUpdate = std::move(onUpdate)] { onUpdate(); });
}

bool ItemShopImplementation::Purchase(const ShopBuilding::ShopData& offer) const
{
    const auto market = BuildingManager::GetItemShopBuilding();
    const int slot = FindOpenSlot(market, offer);
    // The cast gives null both for missing Data and for an offer that is not an item, so one check
    // covers the two.
    const auto* data = dynamic_cast<const Item::ItemShopData*>(offer.Data.get());
    if (slot < 0 || !data) {
        return false;
    }
    const Currency::CurrencyType currency = data->GetCurrency();
    const int cost = data->GetPrice(offer.Level);
    // As in the tavern, the item is handed over only after the price check, and the slot is marked
    // only if that succeeded.
    if (!UI::ContextualOfferPopup::CanAffordOrOffer(currency, cost) ||
        !Item::ItemManager::Instance().TryToBuyCreatedItem(*data, "shop", false)) {
        return false;
    }
    market->SetBought(slot);
    CurrencyManager::Instance().PayCurrency(currency, cost, Currency::PurchaseType::ItemPurchase, offer.Id, 1, false,
                                            true);
    // Counts one purchase whatever the item's price or rarity, and is reached only by purchases
    // that went through. It precedes the sync so that the progress is there too.
    GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ItemPurchased, 1, "");
    PersistentGameState::Instance().TriggerSync();
    return true;
}

} // namespace Qel::Shop
