// The messages of offers and shops.
#pragma once

namespace Qel::Events {

/// A timed offer has started, or none is left.
struct TimedOfferUpdated {};

/// An offer's cooldown has run out.
struct TimedIAPUpdated {};

/// A link of the chain of popups after login is over, so the next may show.
struct LoginPopupsShown {};

struct HeroShopRefreshed {};

struct ItemShopRefreshed {};

} // namespace Qel::Events
