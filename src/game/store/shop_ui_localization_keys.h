// The text keys in which the market and the tavern differ.
#pragma once

#include "foundation/json_fields.h"

#include <string>

namespace Qel::Shop {

struct ShopUILocalizationKeys {
    std::string ResetTimerTitle;
    std::string Reset;
    std::string PremiumReset;
    std::string Title;
    std::string NotAvailable;
    std::string Owned;
    std::string ResetTimer;
    std::string NoAdsAvailable;

    QEL_JSON(ResetTimerTitle, Reset, PremiumReset, Title, NotAvailable, Owned, ResetTimer, NoAdsAvailable)
};

} // namespace Qel::Shop
