/*
 * Builds the short list of offers that IAPManager shows in turn, from the catalogue and the
 * purchase counts alone, without touching the save. A fresh list takes the cheapest offers; a list
 * after a purchase is filled outwards from the bought offer's place in the price order. Offers of
 * equal price keep their table order, since the sort is stable.
 */
#include "game/store/iap/offer_rotation.h"

#include "game/gamedata/iap_data.h"

#include <algorithm>

namespace Qel::IAP {

using GameData::IAPData;

namespace {

void SortByPrice(OfferList& offers)
{
    std::ranges::stable_sort(offers, {}, &IAPData::VirtualPrice);
}

// With A to E by price and C bought, the limit for dearer ones is 2: D and E go in, then B fills
// the last place. Neither loop visits the bought offer. If the cheapest was bought, nothing lies
// below it, so dearer ones may take all three places.
void AddToOfferRotation(OfferList& rotation, const OfferList& byPrice, std::size_t bought, bool allowRepurchase)
{
    const auto consider = [&](const std::shared_ptr<IAPData>& offer) {
        if ((allowRepurchase || offer->PurchaseCount() == 0) && !offer->PurchasesMaxedOut() &&
            std::ranges::count(rotation, offer) == 0) {
            rotation.push_back(offer);
        }
    };
    const std::size_t dearerLimit = bought == 0 ? OfferRotationLength : OfferRotationLength - CheaperOfferCount;
    for (std::size_t i = bought + 1; i < byPrice.size() && rotation.size() < dearerLimit; ++i) {
        consider(byPrice[i]);
    }
    for (std::size_t i = bought; i > 0 && rotation.size() < OfferRotationLength; --i) {
        consider(byPrice[i - 1]);
    }
}

} // namespace

bool TakesTurns(const IAPData& offer)
{
    return offer.IsStarterPack() || offer.IsTimedOffer();
}

OfferList CreateNewTimedOfferRotation(const Catalogue& catalogue, bool wasStarterPackShown)
{
    OfferList offers;
    std::shared_ptr<IAPData> starterPack;
    for (const auto& [id, offer] : catalogue) {
        if (offer->IsStarterPack()) {
            starterPack = offer;
        } else if (offer->IsTimedOffer() && !offer->PurchasesMaxedOut()) {
            offers.push_back(offer);
        }
    }
    const bool sellsStarterPack = starterPack && !starterPack->PurchasesMaxedOut();
    // Once shown, the starter pack competes on price like the rest and may be cut off by the
    // resize.
    if (sellsStarterPack && wasStarterPackShown) {
        offers.push_back(starterPack);
    }
    SortByPrice(offers);
    if (sellsStarterPack && !wasStarterPackShown) {
        offers.insert(offers.begin(), starterPack);
    }
    offers.resize(std::min(offers.size(), OfferRotationLength));
    return offers;
}

OfferList CreateNewRotationOnPurchased(const Catalogue& catalogue, std::string_view boughtId)
{
    OfferList byPrice;
    for (const auto& [id, offer] : catalogue) {
        if (TakesTurns(*offer)) {
            byPrice.push_back(offer);
        }
    }
    SortByPrice(byPrice);
    const auto bought = static_cast<std::size_t>(std::ranges::find(byPrice, boughtId, &IAPData::ID) - byPrice.begin());

    OfferList rotation;
    AddToOfferRotation(rotation, byPrice, bought, false);
    // The second pass fills places still empty with offers bought before but not bought out; those
    // already in the rotation are skipped.
    AddToOfferRotation(rotation, byPrice, bought, true);
    return rotation;
}

} // namespace Qel::IAP
