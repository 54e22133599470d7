// The uses of rewarded adverts, each with a limit of its own.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Ads {

QEL_ENUM(AdCategory, Hospital, TrainingGrounds, ConstructionAndUpgrading, Cheats, Tavern, Market, Goals);

} // namespace Qel::Ads
