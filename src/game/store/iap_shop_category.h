// The tabs of the shop.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

QEL_ENUM(IAPShopCategory, IAP_Offers, IAP_Chests, IAP_Gems, IAP_Resources, IAP_Improvements, IAP_Social);

} // namespace Qel::UI
