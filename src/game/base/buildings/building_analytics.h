// The analytics events of the buildings, each of which says how far the player has come.
#pragma once

#include "game/core/analytics/dev_to_dev_manager.h"

namespace Qel::Base {

Analytics::CustomParam MissionsFinished();

} // namespace Qel::Base
