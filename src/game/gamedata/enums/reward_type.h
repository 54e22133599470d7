// What a reward row gives.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(RewardType, Item, Hero, Resources, Lootbox, Experience, EventHero);

} // namespace Qel::GameData
