// Whether a party can go into a fight, and if not, why.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Base {

/// GenericError: some are training and others healing.
QEL_ENUM(PartyAvailabilityState, Available, Training, Healing, Empty, GenericError);

} // namespace Qel::Base
