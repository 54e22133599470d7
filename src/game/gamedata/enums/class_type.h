// The role that a hero plays in a party.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(ClassType, Tank, Offence, Support, None = 99);

} // namespace Qel::GameData
