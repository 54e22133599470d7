// Chooses the few timed offers that take turns.
#pragma once

#include "game/store/iap/iap_manager.h"

namespace Qel::IAP {

inline constexpr std::size_t OfferRotationLength = 3;
/// The places that a rotation after a purchase keeps for offers cheaper than the one bought.
inline constexpr std::size_t CheaperOfferCount = 1;

/// A starter pack or a timed offer: one that is sold only while it is the current timed offer.
bool TakesTurns(const GameData::IAPData& offer);

/// The cheapest that are not bought out. The starter pack leads until it has been shown.
OfferList CreateNewTimedOfferRotation(const Catalogue& catalogue, bool wasStarterPackShown);

/// The next dearer ones, then the next cheaper. Those never bought are preferred.
OfferList CreateNewRotationOnPurchased(const Catalogue& catalogue, std::string_view boughtId);

} // namespace Qel::IAP
