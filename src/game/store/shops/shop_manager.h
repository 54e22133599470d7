// How a tavern or a market offer is bought, for the shop popup and for the hero and item popups that preview one.
#pragma once

#include "foundation/callback.h"
#include "foundation/owner.h"
#include "game/economy/ad_category.h"
#include "game/store/shops/shop_building.h"

#include <memory>

namespace Qel::Shop {

class IShop {
public:
    virtual ~IShop() = default;

    /// The advert use whose count limits the refresh by advert.
    virtual Ads::AdCategory GetAdCategory() const = 0;
    /// `onUpdate` runs each time the shop's offers change; the subscription belongs to `owner`.
    virtual Subscription SubscribeToUpdateEvent(Owner& owner, Callback<> onUpdate) const = 0;
    /// Pays for the offer and grants it, or opens the popup that says why not and answers false. An offer that is no
    /// longer on show, or was bought already, is refused.
    virtual bool Purchase(const Base::ShopBuilding::ShopData& offer) const = 0;
};

/// The tavern's hire.
class HeroShopImplementation : public IShop {
public:
    Ads::AdCategory GetAdCategory() const override { return Ads::AdCategory::Tavern; }
    Subscription SubscribeToUpdateEvent(Owner& owner, Callback<> onUpdate) const override;
    /// A hero who joined the roster elsewhere since the roll is refused too: hiring would take the price for nothing.
    bool Purchase(const Base::ShopBuilding::ShopData& offer) const override;
};

/// The market's sale. The item bought is the very one that was shown.
class ItemShopImplementation : public IShop {
public:
    Ads::AdCategory GetAdCategory() const override { return Ads::AdCategory::Market; }
    Subscription SubscribeToUpdateEvent(Owner& owner, Callback<> onUpdate) const override;
    bool Purchase(const Base::ShopBuilding::ShopData& offer) const override;
};

class ShopManager {
public:
    enum class ShopTypes { Tavern, Market };

    static ShopManager& Instance();

    const IShop& Get(ShopTypes type) const
    {
        return type == ShopTypes::Tavern ? static_cast<const IShop&>(Tavern) : Market;
    }
    /// The shop that sells what the building offers.
    const IShop& For(const Base::ShopBuilding& building) const;
    bool IsTavern(const IShop& shop) const { return &shop == &Tavern; }

private:
    HeroShopImplementation Tavern;
    ItemShopImplementation Market;
};

/// The slot of `building` that holds this very offer, or -1.
int FindSlot(const Base::ShopBuilding& building, const Base::ShopBuilding::ShopData& offer);

} // namespace Qel::Shop
