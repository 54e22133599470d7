#include "game/ui/layout/input_utility.h"

#include "engine/render/display.h"

#include <algorithm>
#include <cmath>

namespace Qel::InputUtility {

float GetMaxMovedValue(Vec2 delta)
{
    return std::max(std::abs(delta.x), std::abs(delta.y));
}

bool IsNotSwipeClick(Vec2 movement)
{
    // TODO(settings): read this from the general game settings.
    constexpr float SwipeThresholdForClick = 0.02f;
    return GetMaxMovedValue(movement / Display::Instance().GetSize()) < SwipeThresholdForClick;
}

} // namespace Qel::InputUtility
