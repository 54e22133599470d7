/*
 * Cuts a batch's triangles to a box, either in position or in picture coordinates. ShownPart cuts
 * them to the batch's clip and gathers which part of the picture is left; CutToPart cuts them to
 * such a part and rewrites their coordinates to suit a raster of it. Both go through CutTriangles,
 * which has Keep trim each triangle by one line at a time, with Crossing supplying the new
 * corners. Nothing is kept between calls.
 */
#include "engine/render/batch_part.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Qel {
namespace {

using Polygon = std::vector<DrawList::DeviceVertex>;

/// The position's x and y, or the picture's u and v.
enum class Axis : std::uint8_t { X, Y, U, V };

float Along(const DrawList::DeviceVertex& vertex, Axis axis)
{
    switch (axis) {
    case Axis::X:
        return vertex.X;
    case Axis::Y:
        return vertex.Y;
    case Axis::U:
        return vertex.U;
    case Axis::V:
        return vertex.V;
    }
    return 0;
}

/// Where the edge crosses the line at `bound`. The two triangles that share an edge are cut at the same point,
/// whichever way each of them runs along it, so that no seam opens between them.
DrawList::DeviceVertex Crossing(DrawList::DeviceVertex from, DrawList::DeviceVertex to, Axis axis, float bound)
{
    const auto key = [](const DrawList::DeviceVertex& vertex) {
        return std::array{vertex.X, vertex.Y, vertex.U, vertex.V};
    };
    // Putting the ends in a fixed order gives the interpolation the same operands for both
    // triangles. Run the other way, it could round differently in the last bit.
    if (key(to) < key(from)) {
        std::swap(from, to);
    }
    // Never divides by zero: Keep calls this only for an edge with one end kept and the other not,
    // so the ends differ along the axis. An edge from 10 to 30 cut at 15 gives a share of 0.25.
    const float share = (bound - Along(from, axis)) / (Along(to, axis) - Along(from, axis));
    DrawList::DeviceVertex crossing{.X = std::lerp(from.X, to.X, share),
                                    .Y = std::lerp(from.Y, to.Y, share),
                                    .U = std::lerp(from.U, to.U, share),
                                    .V = std::lerp(from.V, to.V, share)};
    for (std::size_t channel = 0; channel < 4; ++channel) {
        // The half turns the cast, which drops the fraction, into rounding to the nearest value.
        crossing.Rgba[channel] =
            static_cast<std::uint8_t>(std::lerp(float(from.Rgba[channel]), float(to.Rgba[channel]), share) + 0.5f);
    }
    return crossing;
}

/// Sutherland and Hodgman's cut of a convex polygon to the side of `bound` that `keepsLow` names.
void Keep(Polygon& polygon, Polygon& kept, Axis axis, float bound, bool keepsLow)
{
    const auto isKept = [&](const DrawList::DeviceVertex& vertex) {
        return keepsLow ? Along(vertex, axis) <= bound : Along(vertex, axis) >= bound;
    };
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DrawList::DeviceVertex& from = polygon[i];
        const DrawList::DeviceVertex& to = polygon[(i + 1) % polygon.size()];
        // A corner exactly on the line counts as kept. A triangle that loses one corner to the
        // line gains two crossings and comes out with four corners.
        if (isKept(from)) {
            kept.push_back(from);
        }
        if (isKept(from) != isKept(to)) {
            kept.push_back(Crossing(from, to, axis, bound));
        }
    }
    // The result goes back into `polygon`, and the old corners become scratch space for the next
    // cut, so both vectors reuse their memory.
    std::swap(polygon, kept);
}

/// Each triangle of the batch, cut to the box between `low` and `high` along the two axes.
template <typename Use>
void CutTriangles(const DrawList& list, const DrawList::Batch& batch, std::array<Axis, 2> axes, Vec2 low, Vec2 high,
                  Use use)
{
    // The batch's indices count from its own first vertex, not from the start of the list.
    const DrawList::DeviceVertex* vertices = &list.GetVertices()[batch.FirstVertex];
    const int* indices = &list.GetIndices()[batch.FirstIndex];
    Polygon polygon;
    Polygon kept;
    for (int first = 0; first + 2 < batch.IndexCount; first += 3) {
        polygon.assign({vertices[indices[first]], vertices[indices[first + 1]], vertices[indices[first + 2]]});
        // Side 0 is the first axis with the x of both bounds, side 1 the second axis with their y.
        // If the low cut leaves nothing, the high cut has no corners to go through and leaves it
        // empty. Four cuts can add four corners to a triangle, so a polygon has at most seven.
        for (int side = 0; side < 2 && !polygon.empty(); ++side) {
            Keep(polygon, kept, axes[side], low[side], false);
            Keep(polygon, kept, axes[side], high[side], true);
        }
        if (polygon.size() >= 3) {
            use(polygon);
        }
    }
}

} // namespace

std::optional<UvRect> ShownPart(const DrawList& list, const DrawList::Batch& batch)
{
    const DrawList::ClipBox& clip = batch.Clip;
    std::optional<UvRect> shown;
    CutTriangles(list, batch, {Axis::X, Axis::Y}, Vec2(clip.Left, clip.Top), Vec2(clip.Right, clip.Bottom),
                 [&shown](const Polygon& polygon) {
                     for (const DrawList::DeviceVertex& vertex : polygon) {
                         // The corners suffice, since u and v change evenly across a triangle and
                         // are at their extremes there. A box 100 pixels wide that shows u from 0
                         // to 1, clipped to its left 25 pixels, gives a Right of 0.25.
                         shown = shown ? UvRect{std::min(shown->Left, vertex.U), std::min(shown->Top, vertex.V),
                                                std::max(shown->Right, vertex.U), std::max(shown->Bottom, vertex.V)}
                                       : UvRect{vertex.U, vertex.V, vertex.U, vertex.V};
                     }
                 });
    return shown;
}

void CutToPart(const DrawList& list, const DrawList::Batch& batch, const UvRect& part,
               std::vector<DrawList::DeviceVertex>& vertices, std::vector<int>& indices, Vec2 filled)
{
    vertices.clear();
    indices.clear();
    // The part has to have a width and a height, as both are divided by below.
    const Vec2 size(part.Right - part.Left, part.Bottom - part.Top);
    // Only the picture's axes are cut here. The positions may still reach beyond the batch's clip,
    // which remains for the drawing to apply.
    CutTriangles(list, batch, {Axis::U, Axis::V}, Vec2(part.Left, part.Top), Vec2(part.Right, part.Bottom),
                 [&](const Polygon& polygon) {
                     const int first = static_cast<int>(vertices.size());
                     for (DrawList::DeviceVertex vertex : polygon) {
                         // With a part from 0.25 to 0.75 and half the texture filled, a u of 0.5
                         // is halfway across the part and becomes 0.25. The clamp catches
                         // crossings that rounding put just outside the part.
                         vertex.U = std::clamp((vertex.U - part.Left) / size.x, 0.0f, 1.0f) * filled.x;
                         vertex.V = std::clamp((vertex.V - part.Top) / size.y, 0.0f, 1.0f) * filled.y;
                         vertices.push_back(vertex);
                     }
                     // A convex polygon splits into a fan around its first corner. Five corners
                     // starting at vertex 3 give (3, 4, 5), (3, 5, 6) and (3, 6, 7), counted from
                     // the start of `vertices`.
                     for (int corner = 2; corner < std::ssize(polygon); ++corner) {
                         indices.insert(indices.end(), {first, first + corner - 1, first + corner});
                     }
                 });
}

} // namespace Qel
