/*
 * Keeps keyframes sorted by time and interpolates between the two on either side of the time asked
 * for.
 */
#include "engine/motion/curve.h"

#include <algorithm>
#include <cmath>

namespace Qel {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::FromEase(Ease ease)
{
    return {{0, 0}, {1, 1, ease}};
}

void AnimationCurve::AddKey(const Keyframe& key)
{
    // Goes after keys of the same time, so the one added last holds from that time on.
    Keys.insert(std::ranges::upper_bound(Keys, key.Time, {}, &Keyframe::Time), key);
}

float AnimationCurve::Evaluate(float time) const
{
    if (Keys.empty()) {
        return 0;
    }
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Keyframe::Time);
    if (next == Keys.begin()) {
        return next->Value;
    }
    const Keyframe& previous = *(next - 1);
    if (next == Keys.end()) {
        return previous.Value;
    }
    // Here previous.Time <= time < next->Time, so the divisor is above 0. From (1, 10) to a linear
    // (3, 20), time 1.5 gives 0.25 and so 12.5.
    const float progress = (time - previous.Time) / (next->Time - previous.Time);
    return std::lerp(previous.Value, next->Value, Qel::Evaluate(next->EaseIn, progress));
}

} // namespace Qel
