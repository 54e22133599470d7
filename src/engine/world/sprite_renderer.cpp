/*
 * Draws a sprite in layers from back to front: shifted copies of its silhouette as an outline, the
 * picture, then the overlay. Draw works out the corners and scale once, and AddLayer sends each
 * layer as a quad or, with a ground line, as the polygon left after cutting.
 */
#include "engine/world/sprite_renderer.h"

#include "engine/motion/figure.h"
#include "engine/render/outline.h"
#include "engine/world/world_view.h"

#include <algorithm>
#include <vector>

namespace Qel {
namespace {

/// The part of a convex polygon that lies above the line through `point`.
std::vector<Vertex> KeepAbove(const std::vector<Vertex>& polygon, Vec2 point, float slope)
{
    const auto heightOf = [&](const Vertex& vertex) {
        return vertex.Position.y - point.y - slope * (vertex.Position.x - point.x);
    };
    std::vector<Vertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        if (heightOf(from) >= 0) {
            kept.push_back(from);
        }
        if ((heightOf(from) >= 0) != (heightOf(to) >= 0)) {
            // Heights 3 and -1 give 3 / 4, the place along the edge where the height is 0.
            // Position and texture coordinates are cut there alike, so the picture does not
            // stretch.
            const float share = heightOf(from) / (heightOf(from) - heightOf(to));
            kept.push_back({Lerp(from.Position, to.Position, share), Lerp(from.Uv, to.Uv, share), from.Tint});
        }
    }
    return kept;
}

Quad Shifted(Quad corners, Vec2 offset)
{
    for (Vec2& corner : corners) {
        corner += offset;
    }
    return corners;
}

} // namespace

Rect SpriteRenderer::GetLocalBounds() const
{
    if (!Picture) {
        return {};
    }
    const Rect pixels = BoundsOf(Picture);
    // Mirroring turns the right edge into the left: pixels from -20 to 60 become -60 to 20, or
    // -0.6 to 0.2 units.
    const Vec2 min = Vec2(FlipX ? -pixels.Max().x : pixels.X, pixels.Y) / ArtPixelsPerUnit;
    return Rect::FromCorners(min, min + pixels.Size() / ArtPixelsPerUnit);
}

void SpriteRenderer::Draw(DrawList& list, const WorldView& view) const
{
    const Color color = GetColor() * Tint;
    if (!Picture || color.A <= 0) {
        return;
    }
    const Transform toScreen = PixelsToScreen(view) * Transform{.XAxis = {FlipX ? -1 : 1, 0}};
    const Quad corners = QuadOf(BoundsOf(Picture), toScreen);
    const float scale = std::max(glm::length(toScreen.XAxis), glm::length(toScreen.YAxis));
    const Paint silhouette{.Sprite = Picture, .Scale = scale, .Effect = SpriteEffect::Silhouette};

    if (OutlineColor.A > 0) {
        for (const Vec2 offset : Outline::Offsets(OutlineWidth * scale)) {
            AddLayer(list, view, silhouette, Shifted(corners, offset), Outline::Faded(OutlineColor, color.A));
        }
    }
    AddLayer(list, view, {.Sprite = Picture, .Scale = scale, .Effect = Effect, .Blend = Blend}, corners, color);
    if (Overlay.A > 0) {
        // An overlay of 0.5 on a sprite faded to 0.5 is laid on at 0.25.
        AddLayer(list, view, silhouette, corners, Overlay.WithAlpha(Overlay.A * color.A));
    }
}

void SpriteRenderer::AddLayer(DrawList& list, const WorldView& view, const Paint& paint, const Quad& corners,
                              Color color) const
{
    if (!ClipBelow) {
        list.AddQuad(paint, corners, color);
        return;
    }
    const Vec2 lowest = view.ToScreen(ClipBelow->Point);
    std::vector<Vertex> polygon{{corners[0], {0, 1}, color},
                                {corners[1], {1, 1}, color},
                                {corners[2], {1, 0}, color},
                                {corners[3], {0, 0}, color}};
    // Cutting by both slopes keeps what is above the V they form: with Rise 0.5, a spot 20 pixels
    // to either side must be at least 10 above the point.
    polygon = KeepAbove(KeepAbove(polygon, lowest, ClipBelow->Rise), lowest, -ClipBelow->Rise);

    std::vector<int> fan;
    // Straight cuts keep the polygon convex, so a fan fills it: four corners give 0 1 2 and 0 2 3.
    // Fewer than three leave nothing to draw.
    for (int i = 2; i < std::ssize(polygon); ++i) {
        fan.insert(fan.end(), {0, i - 1, i});
    }
    if (!fan.empty()) {
        list.AddMesh(paint, polygon, fan);
    }
}

} // namespace Qel
