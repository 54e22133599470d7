// The ten currencies.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Currency {

// Lists the currencies; None is pinned to 99, so adding a currency before it leaves its value
// alone.
QEL_ENUM(CurrencyType, Food, Materials, Premium, Trophies, TrainingSupplies, CommonDust, RareDust, EpicDust,
         LegendaryDust, FriendCoins, None = 99);

} // namespace Qel::Currency
