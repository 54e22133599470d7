/*
 * Fills the clip area with the tint, as a single quad when there is no hole and otherwise as a
 * closed ring of triangles around a rounded rectangle. The vertices are laid spoke by spoke, and
 * the index loop relies on that order and on the same number in each spoke.
 */
#include "engine/ui/cut_out_tint.h"

#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Qel {
namespace {

constexpr int PiecesPerCorner = 8;
/// The width of the hole's soft edge, in canvas units.
constexpr float Feather = 8;

} // namespace

Rect CutOutTint::GetHole() const
{
    return CutOut && CutOut->GetObject().IsActiveInHierarchy() ? CutOut->GetScreenRect() : Rect{};
}

void CutOutTint::Draw(const DrawContext& context)
{
    const Rect hole = GetHole();
    if (hole.IsEmpty()) {
        context.List.AddQuad({}, QuadBetween(context.Clip.Min(), context.Clip.Max()), context.Tint);
        return;
    }

    // Spokes run from the hole's clear rim, through its soft edge, to beyond the screen.
    constexpr int PerSpoke = 3;
    // No more than half of either side, or the core would turn inside out: at a scale of 1, a hole
    // of 100 by 40 gets a radius of 20 and a core of 60 by 0.
    const float radius = std::min({CornerRadius * context.CanvasScale, hole.Width / 2, hole.Height / 2});
    const float beyond = glm::distance(hole.Center(), context.Clip.Center()) + glm::length(context.Clip.Size());
    const Rect core = hole.Expanded(-radius);
    // In the order of growing angles, so that each corner's arc covers its own quarter turn:
    // corner 1 at piece 4 is 1.5 quarters, or 135 degrees.
    const Vec2 centers[] = {core.Max(), {core.X, core.Max().y}, core.Min(), {core.Max().x, core.Y}};
    std::vector<Vertex> vertices;
    for (int corner = 0; corner < std::ssize(centers); ++corner) {
        for (int piece = 0; piece <= PiecesPerCorner; ++piece) {
            const float quarters = static_cast<float>(corner) + static_cast<float>(piece) / PiecesPerCorner;
            const float angle = quarters * std::numbers::pi_v<float> / 2;
            const auto addAt = [&](float distance, Color tint) {
                vertices.push_back({centers[corner] + Vec2(std::cos(angle), std::sin(angle)) * distance, {0, 0}, tint});
            };
            addAt(radius, context.Tint.WithAlpha(0));
            addAt(radius + Feather * context.CanvasScale, context.Tint);
            addAt(radius + beyond, context.Tint);
        }
    }

    std::vector<int> indices;
    const int count = static_cast<int>(vertices.size());
    for (int at = 0; at < count; ++at) {
        // Wraps round to close the ring: of the 108 vertices, the last spoke begins at 105 and
        // joins the one at 0.
        const int next = (at + PerSpoke) % count;
        if (at % PerSpoke != PerSpoke - 1) {
            indices.insert(indices.end(), {at, at + 1, next + 1, at, next + 1, next});
        }
    }
    context.List.AddMesh({}, vertices, indices);
}

} // namespace Qel
