// The text keys in which the market and the tavern differ.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Shop {

struct ShopUILocalizationKeys {
    TextKey ResetTimerTitle;
    TextKey Reset;
    TextKey PremiumReset;
    TextKey Title;
    TextKey NotAvailable;
    TextKey Owned;
    TextKey ResetTimer;
    TextKey NoAdsAvailable;

    QEL_JSON(ResetTimerTitle, Reset, PremiumReset, Title, NotAvailable, Owned, ResetTimer, NoAdsAvailable)
};

} // namespace Qel::Shop
