/*
 * Draws a line through points as ribbons of triangles, whole or cut into dashes. `GetPath` turns
 * the points into straight pieces, flattening curves on the way, `CutIntoDashes` splits that path,
 * and `DrawRibbon` gives each part its width. `Extend` adds the points in the first two steps and
 * drops those too close together, which the ribbon relies on to find a direction for each piece.
 */
#include "engine/ui/line_renderer.h"

#include "engine/render/draw_list.h"

#include <algorithm>

namespace Qel {
namespace {

using Path = std::vector<Vec2>;

constexpr int PiecesPerCurve = 24;
/// Keeps the tip of a sharp bend from shooting out: the least cosine that the width is divided by.
constexpr float MiterLimit = 0.5f;

// Blends neighbouring points again and again until one is left. Reads four points from `points`
// on.
Vec2 PointOnCurve(const Vec2* points, float t)
{
    const Vec2 middle = Lerp(points[1], points[2], t);
    return Lerp(Lerp(Lerp(points[0], points[1], t), middle, t), Lerp(middle, Lerp(points[2], points[3], t), t), t);
}

// A piece of no length would have no direction, and `NormalOf` would divide by zero.
void Extend(Path& path, Vec2 point)
{
    constexpr float ShortestPiece = 0.01f;
    if (path.empty() || glm::distance(path.back(), point) > ShortestPiece) {
        path.push_back(point);
    }
}

// `path` needs a point, and `dash` and `gap` must be above zero, or the inner loop would not move
// on.
std::vector<Path> CutIntoDashes(const Path& path, float dash, float gap)
{
    std::vector<Path> dashes{{path.front()}};
    bool inDash = true;
    float nextCut = dash;
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = glm::distance(path[i - 1], path[i]);
        // `nextCut` is measured from the start of the current piece, and what is left carries over
        // the corner. With dashes of 6, gaps of 4 and pieces of 10, the first piece is cut at 6,
        // and the next dash starts at 0 of the second piece. The step comes after `inDash` has
        // flipped, so it is the length of the part just begun.
        for (; nextCut < length; nextCut += inDash ? dash : gap) {
            if (!inDash) {
                dashes.emplace_back();
            }
            Extend(dashes.back(), Lerp(path[i - 1], path[i], nextCut / length));
            inDash = !inDash;
        }
        nextCut -= length;
        if (inDash) {
            Extend(dashes.back(), path[i]);
        }
    }
    return dashes;
}

Vec2 NormalOf(Vec2 from, Vec2 to)
{
    const Vec2 direction = glm::normalize(to - from);
    return {-direction.y, direction.x};
}

/// A ribbon with a rim that fades out over one pixel on either side, which keeps its edges smooth.
void DrawRibbon(const DrawContext& context, const Path& path, float thickness)
{
    constexpr int Across = 4;
    const float scale = glm::length(context.ToScreen.XAxis);
    if (path.size() < 2 || scale <= 0) {
        return;
    }
    // The fade is centred on the true edge. At 2 pixels a unit and a thickness of 8, it runs from
    // 3.75 to 4.25. A line thinner than a pixel has no solid core left.
    const float inner = std::max(0.f, thickness - 1 / scale) / 2;
    const float outer = inner + 1 / scale;
    const Color clear = context.Tint.WithAlpha(0);

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 before = i > 0 ? NormalOf(path[i - 1], path[i]) : NormalOf(path[0], path[1]);
        const Vec2 after = i + 1 < path.size() ? NormalOf(path[i], path[i + 1]) : before;
        const Vec2 mean = (before + after) / 2.f;
        // The mean of two unit normals is as long as the cosine of half the bend, so dividing by
        // its square makes the corner long enough to keep the width: 1.41 at a right angle. The
        // limit takes over past 120 degrees, where the length has reached 2.
        const Vec2 miter = mean / std::max(glm::dot(mean, mean), MiterLimit * MiterLimit);

        const int first = static_cast<int>(vertices.size());
        for (const float offset : {-outer, -inner, inner, outer}) {
            vertices.push_back({context.ToScreen.Apply(path[i] + miter * offset),
                                {0, 0},
                                std::abs(offset) == outer ? clear : context.Tint});
        }
        // Joins this row of four vertices to the row before with three strips. The first point has
        // no row before it.
        for (int at = first; i > 0 && at < first + Across - 1; ++at) {
            indices.insert(indices.end(), {at - Across, at, at + 1, at - Across, at + 1, at + 1 - Across});
        }
    }
    context.List.AddMesh({}, vertices, indices);
}

} // namespace

std::vector<Vec2> LineRenderer::GetPath() const
{
    Path path;
    if (!Bezier) {
        for (const Vec2 point : Points) {
            Extend(path, point);
        }
        return path;
    }
    // The last anchor of a curve is the first of the next, so 7 points make 2 curves. `Extend`
    // drops the anchor when it comes up a second time.
    for (size_t first = 0; first + 3 < Points.size(); first += 3) {
        for (int piece = 0; piece <= PiecesPerCurve; ++piece) {
            Extend(path, PointOnCurve(&Points[first], static_cast<float>(piece) / PiecesPerCurve));
        }
    }
    return path;
}

void LineRenderer::Draw(const DrawContext& context)
{
    const Path path = GetPath();
    // An empty path has to stop here, as cutting reads its first point.
    if (path.empty() || DashLength <= 0 || GapLength <= 0) {
        DrawRibbon(context, path, Thickness);
        return;
    }
    for (const Path& dash : CutIntoDashes(path, DashLength, GapLength)) {
        DrawRibbon(context, dash, Thickness);
    }
}

} // namespace Qel
