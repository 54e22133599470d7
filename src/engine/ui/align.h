// The nine places within a rectangle, and the margins around one.
#pragma once

#include "foundation/geometry.h"

namespace Qel {

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Indexes a Vec2.
enum Axis : int { Horizontal, Vertical };

/// The place as an anchor: (0, 0) is the bottom left corner and (1, 1) the top right.
inline Vec2 ToAnchor(Align place)
{
    const int column = static_cast<int>(place) % 3;
    const int row = static_cast<int>(place) / 3;
    return Vec2(column, 2 - row) / 2.f;
}

/// The share of spare room that comes before something at this place, reading from the left and from the top.
inline Vec2 ToLeadingShare(Align place)
{
    const Vec2 anchor = ToAnchor(place);
    return {anchor.x, 1 - anchor.y};
}

struct Margins {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    bool operator==(const Margins&) const = default;
};

} // namespace Qel
