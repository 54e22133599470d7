/*
 * Takes a press's movement as a share of the display on each axis and holds the larger share
 * against a threshold from the settings.
 */
#include "game/ui/layout/input_utility.h"

#include "engine/render/display.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

#include <algorithm>
#include <cmath>

namespace Qel::InputUtility {

float GetMaxMovedValue(Vec2 delta)
{
    return std::max(std::abs(delta.x), std::abs(delta.y));
}

bool IsNotSwipeClick(Vec2 movement)
{
    const float threshold = GameSettingsHolder::Instance().GameSettings.SwipeThresholdForClick;
    // Each axis is divided by its own side, so 54 pixels along a side of 1080 count as 0.05 on a
    // display of any shape.
    return GetMaxMovedValue(movement / Display::Instance().GetSize()) < threshold;
}

} // namespace Qel::InputUtility
