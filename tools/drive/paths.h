// How scripts and tests name the objects on the screen.
#pragma once

#include "engine/scene/ref.h"

#include <string_view>
#include <vector>

namespace Qel::Drive {

/// Every object of that path, shown or not, in the order of the tree.
///
///     BuildList/Farm      an object named Farm anywhere below one named BuildList
///     HeroCard#2/Select   below the second active HeroCard
///     ErrorPopup/=Retry   the text that reads "Retry"; this is always the last step
std::vector<SceneObject*> FindAll(std::string_view path);

} // namespace Qel::Drive
