// The parts of the game that stay hidden until the player reaches them. The save holds their numbers.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UserData {

QEL_ENUM(LockedFeature, HeroGallery, ItemGallery, Missions, HeroLevelUp, Chapters, Goals);

} // namespace Qel::UserData

namespace Qel {
using UserData::LockedFeature;
}
