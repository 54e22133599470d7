// The scene in which the player spends most of the game: the map of the base, its bars and its popups.
#pragma once

#include "engine/scene/node.h"

namespace Qel {

Node BuildBaseScene();

} // namespace Qel
