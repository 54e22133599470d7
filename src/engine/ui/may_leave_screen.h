// Marks a branch of the interface whose controls are meant to go off screen.
#pragma once

#include "engine/scene/component.h"

namespace Qel {

/// For what follows the world or slides away. Anywhere else, a control off screen fails the picture checks.
class MayLeaveScreen : public Component {};

} // namespace Qel
