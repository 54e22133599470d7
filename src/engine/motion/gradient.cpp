/*
 * Blends the two stops around a time and holds the end colours beyond them.
 */
#include "engine/motion/gradient.h"

#include <algorithm>

namespace Qel {

Color Gradient::Evaluate(float time) const
{
    // Strictly later than the time, so the gap divided by below is above zero.
    const auto next = std::ranges::upper_bound(Stops, time, {}, &Stop::Time);
    if (next == Stops.begin()) {
        return next->Value;
    }
    const Stop& previous = *(next - 1);
    if (next == Stops.end()) {
        return previous.Value;
    }
    return Lerp(previous.Value, next->Value, (time - previous.Time) / (next->Time - previous.Time));
}

} // namespace Qel
