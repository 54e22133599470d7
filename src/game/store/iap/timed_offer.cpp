/*
 * Works out a timer's remaining time from its saved start, the catalogue's Duration and the
 * server's clock, so nothing has to count down between calls.
 */
#include "game/store/iap/timed_offer.h"

#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"

namespace Qel::IAP {

namespace {

std::optional<double> GetSecondsLeft(const TimedOffer& timer)
{
    const auto offer = IAPManager::Instance().IAPItems.GetOr(timer.OfferId);
    if (!offer) {
        return std::nullopt;
    }
    const TimeSpan duration = TimeSpan::FromSeconds(offer->Duration);
    return TimeLeft(timer.StartTime, duration, PlayfabManager::Instance().ServerTime).TotalSeconds();
}

} // namespace

bool TimedOffer::IsOfferExpired() const
{
    const auto secondsLeft = GetSecondsLeft(*this);
    // Exactly 0 seconds left still counts as running. The result is also kept for TickTime, which
    // compares it with the next answer.
    WasExpiredPreviousTick = !secondsLeft || *secondsLeft < 0;
    return WasExpiredPreviousTick;
}

float TimedOffer::GetTimeRemaining() const
{
    return static_cast<float>(GetSecondsLeft(*this).value_or(0));
}

} // namespace Qel::IAP
