// An offer's running timer: how long the timed offer stays, or how long a bought offer cools down.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::IAP {

/// Runs on server time, for the offer's Duration.
struct TimedOffer {
    DateTime StartTime;
    std::string OfferId;
    QEL_JSON(StartTime, OfferId)

    /// What IsOfferExpired last said.
    mutable bool WasExpiredPreviousTick = false;

    /// An offer that has left the catalogue is expired.
    bool IsOfferExpired() const;
    bool WasOfferExpiredPreviousTick() const { return WasExpiredPreviousTick; }
    /// In seconds: negative once it has run out, and 0 for an offer that has left the catalogue.
    float GetTimeRemaining() const;
};

} // namespace Qel::IAP
