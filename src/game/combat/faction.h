// The side that an enemy belongs to, which abilities and perks can ask for.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

QEL_ENUM(Faction, None, Raider, Plagued);

} // namespace Qel::Combat
