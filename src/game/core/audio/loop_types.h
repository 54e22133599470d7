// The loops that the game can ask for: its music, and the sounds of a place.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Audio {

QEL_ENUM(MusicType, None, Base, Combat);
QEL_ENUM(AmbientType, None, GeneralBuilding, Farm, Construction, Watchtower, Council, Tavern, Market, Workshop,
         Hospital, LivingQuarters, General, ItemWorkShop, Dungeon, Combat);

} // namespace Qel::Audio

namespace Qel {
using Audio::AmbientType;
using Audio::MusicType;
} // namespace Qel
