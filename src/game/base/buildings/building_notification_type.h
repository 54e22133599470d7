// What the bubble over a building announces.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Base {

QEL_ENUM(BuildingNotificationType, None, Food, Materials, BuildingComplete, TrainingComplete, HealingDone,
         ItemImprovementComplete);

} // namespace Qel::Base
