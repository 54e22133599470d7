// The two tabs of the chapter gallery.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

/// Chapters holds the story; Events the dungeon, the arena and the running timed event.
QEL_ENUM(ChapterCategoryUI, Chapters, Events);

} // namespace Qel::UI
