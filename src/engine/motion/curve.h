// A value over time, given by keyframes.
#pragma once

#include "engine/motion/ease.h"

#include <initializer_list>
#include <vector>

namespace Qel {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    /// How the value travels from the previous key to this one.
    Ease EaseIn = Ease::Linear;
};

/// Holds its first value before the first key and its last after the last. With no keys it reads 0.
///
///     const AnimationCurve pop{{0, 0}, {0.7f, 1.1f, Ease::OutQuad}, {1, 1}};
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// From (0, 0) to (1, 1) along an ease.
    static AnimationCurve FromEase(Ease ease);
    static AnimationCurve Linear() { return FromEase(Ease::Linear); }

    /// Keys may come in any order. Two at one time make a jump.
    void AddKey(const Keyframe& key);

    float Evaluate(float time) const;
    bool IsEmpty() const { return Keys.empty(); }
    float GetEndTime() const { return Keys.empty() ? 0 : Keys.back().Time; }

private:
    std::vector<Keyframe> Keys;
};

} // namespace Qel
