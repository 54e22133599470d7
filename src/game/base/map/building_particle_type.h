// The effects of clearing districts and of construction sites.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Base {

QEL_ENUM(BuildingParticleType, District, Building, BuildingSmall, BuildingAd, BuildingAdSmall, BuildingPremium,
         BuildingPremiumSmall);

} // namespace Qel::Base
