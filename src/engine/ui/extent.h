// How much room something wants along one axis, and how a line of such things shares what there is.
#pragma once

#include <limits>
#include <span>
#include <vector>

namespace Qel {

struct Extent {
    float Min = 0;  ///< It cannot be squeezed below this.
    float Snug = 0; ///< Down to this it only wraps or scrolls; below it, it shrinks.
    float Preferred = 0;

    static Extent Exactly(float size) { return {size, size, size}; }
    /// The room for two things that lie over each other.
    static Extent Larger(const Extent& a, const Extent& b);

    Extent operator+(const Extent& other) const;
    Extent Clamped(float least, float most) const;
};

struct SpaceClaim {
    Extent Size;
    float Grow = 0;
    /// A grower takes no more, and leaves the rest to the other growers, or else to its row's or column's alignment.
    float Most = std::numeric_limits<float>::infinity();
};

/// Everything gets its preferred size, except the growers, which divide the rest by weight: equal weights give equal
/// sizes where the content and their largest sizes allow. When room is short, things wrap and scroll before anything
/// shrinks.
std::vector<float> ShareSpace(std::span<const SpaceClaim> claims, float available);

} // namespace Qel
