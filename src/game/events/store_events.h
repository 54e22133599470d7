// The messages of offers and shops.
#pragma once

namespace Qel::Events {

/// A timed offer has started, or none is left.
struct TimedOfferUpdated {};

/// An offer's cooldown has run out.
struct TimedIAPUpdated {};

/// A link of the chain of popups after login is over, so the next may show.
struct LoginPopupsShown {};

/// The platform's store has answered, so the prices of its products are known from now on.
struct IAPStoreInitialized {};

struct HeroShopRefreshed {};

struct ItemShopRefreshed {};

} // namespace Qel::Events
