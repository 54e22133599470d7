// What heroes and items share as they grow: the level cap, and the timing of a step in a building.
#pragma once

#include "foundation/date_time.h"

namespace Qel::Base {
class BaseBuilding;
}

namespace Qel::Progress {

/// Counted from 0.
int GetTopLevel();
int ClampLevel(int level);

/// The seconds that a step of `duration` takes in that building.
int GetDurationIn(const Base::BaseBuilding& building, int duration);
/// By the server's clock; negative once the step is done, and never more than `duration`.
float GetSecondsLeft(DateTime startTime, int duration);

/// 1 when the first is greater, -1 when it is smaller, else 0.
template <class T>
int Compare(T first, T second)
{
    return (first > second) - (first < second);
}

} // namespace Qel::Progress
