// Points, sizes and rectangles.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace Qel {

/// Unlike a number, `Vec2 point{}` is needed for zero: a vector without braces is not initialised.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// Not limited to the range: `t` beyond 0 to 1 goes on along the line.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

/// An upright rectangle, from its corner with the least coordinates.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    /// The smallest rectangle that holds all the points; empty for none.
    static Rect Around(std::span<const Vec2> points)
    {
        if (points.empty()) {
            return {};
        }
        Vec2 low = points.front();
        Vec2 high = points.front();
        for (const Vec2 point : points) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        return FromCorners(low, high);
    }

    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }

    bool Contains(Vec2 point) const
    {
        return point.x >= X && point.y >= Y && point.x < X + Width && point.y < Y + Height;
    }
    /// Whether all of `other` lies inside it; it may touch the edges.
    bool Contains(const Rect& other) const
    {
        return other.X >= X && other.Y >= Y && other.Max().x <= Max().x && other.Max().y <= Max().y;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    /// Empty when the two do not meet.
    Rect Intersection(const Rect& other) const
    {
        const Vec2 min = glm::max(Min(), other.Min());
        return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
    }
    /// The smallest rectangle that holds both; an empty one adds nothing.
    Rect United(const Rect& other) const
    {
        if (other.IsEmpty()) {
            return *this;
        }
        return IsEmpty() ? other : FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    /// The same rectangle, shifted by `offset`.
    Rect Moved(Vec2 offset) const { return {X + offset.x, Y + offset.y, Width, Height}; }
    /// Grown by `margin` on every side; a negative margin shrinks it.
    Rect Expanded(float margin) const { return {X - margin, Y - margin, Width + 2 * margin, Height + 2 * margin}; }

    bool operator==(const Rect&) const = default;
};

} // namespace Qel
