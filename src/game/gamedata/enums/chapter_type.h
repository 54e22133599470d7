// The part of the game that a chapter belongs to.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(ChapterType, Normal, Dungeon, Arena, TimedEvent);

} // namespace Qel::GameData
