/*
 * Draws a sprite, a texture or a plain colour as triangles, and tells the layout how much room the
 * sprite wants. `Draw` settles the mirroring, the fit and the filled part, then hands a `Brush`
 * one of four shapes: a nine-slice mesh, a fan, a single rectangle or repeated tiles. Places are
 * passed around as fractions of the unit square, so that the area and its sprite coordinates can
 * be cut by the same fraction and the picture is not distorted. The y axis points up in all of it,
 * and is flipped only when a vertex or quad is written.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Qel {
namespace {

/// How far a picture without a fixed size gives way when room is short.
constexpr float MinShare = 0.25f;
constexpr Rect UnitSquare{0, 0, 1, 1};

/// The part of `whole` that `fraction` marks in the unit square.
Rect PartOf(const Rect& whole, const Rect& fraction)
{
    return Rect::FromCorners(whole.Min() + whole.Size() * fraction.Min(), whole.Min() + whole.Size() * fraction.Max());
}

/// The other way round.
Rect FractionOf(const Rect& whole, const Rect& part)
{
    // `whole` is divided by, so it needs a size above zero on both axes.
    return Rect::FromCorners((part.Min() - whole.Min()) / whole.Size(), (part.Max() - whole.Min()) / whole.Size());
}

Rect Centered(Vec2 center, Vec2 size)
{
    return Rect::FromCorners(center - size / 2.f, center + size / 2.f);
}

// With an amount of 0.25, `RightToLeft` gives the strip from x 0.75 to 1, and `TopToBottom` the
// one from y 0.75 to 1. The two turning methods keep the whole square, since `Pie` does their
// cutting.
Rect FilledFraction(FillMethod method, float amount)
{
    switch (method) {
    case FillMethod::LeftToRight:
        return {0, 0, amount, 1};
    case FillMethod::RightToLeft:
        return {1 - amount, 0, amount, 1};
    case FillMethod::BottomToTop:
        return {0, 0, 1, amount};
    case FillMethod::TopToBottom:
        return {0, 1 - amount, 1, amount};
    default:
        return UnitSquare;
    }
}

/// Turns rectangles of an image's own space into triangles. Sprite coordinates run up from the bottom left here.
struct Brush {
    DrawList& List;
    Transform ToScreen;
    Color Tint;
    Paint Material;

    Vertex At(Vec2 point, Vec2 uv) const { return {ToScreen.Apply(point), {uv.x, 1 - uv.y}, Tint}; }

    void Rectangle(const Rect& area, const Rect& uv) const
    {
        const Vec2 min = area.Min();
        const Vec2 max = area.Max();
        // The corners run from the bottom left by way of the bottom right. Flipping swaps the
        // edges of `uv`: one from y 0.25 to 0.75 stays as it is, while one from 0 to 0.25 becomes
        // 0.75 to 1.
        List.AddQuad(Material,
                     {ToScreen.Apply(min), ToScreen.Apply(Vec2(max.x, min.y)), ToScreen.Apply(max),
                      ToScreen.Apply(Vec2(min.x, max.y))},
                     Tint, {uv.X, 1 - uv.Max().y, uv.Max().x, 1 - uv.Y});
    }

    /// One rectangle for each repeat of the sprite that `uv` touches.
    void Tiles(const Rect& area, const Rect& uv) const
    {
        // Starting at the whole number below catches a repeat that is only partly shown. An x
        // range from 0.5 to 2.25 touches the repeats 0, 1 and 2, which show 0.5, 1 and 0.25 of
        // their width.
        for (float y = std::floor(uv.Y); y < uv.Max().y; ++y) {
            for (float x = std::floor(uv.X); x < uv.Max().x; ++x) {
                const Rect tile{x, y, 1, 1};
                const Rect shown = tile.Intersection(uv);
                // `shown` is measured twice: against `uv` for its place in the area, and against
                // its own repeat to bring the coordinates back between 0 and 1. The range 2 to
                // 2.25 becomes 0 to 0.25 of the sprite.
                Rectangle(PartOf(area, FractionOf(uv, shown)), FractionOf(tile, shown));
            }
        }
    }

    void NineSlice(const Rect& area, float borderScale) const
    {
        constexpr int Lines = 4;
        // Each corner is the lower left vertex of one of the nine cells. 3, 7 and 11 are left out
        // because they end a row and have no cell to their right. Corner 5 gives the triangles 5,
        // 6, 10 and 5, 10, 9.
        static constexpr auto Indices = [] {
            std::array<int, 9 * 6> indices{};
            auto next = indices.begin();
            for (const int corner : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
                for (const int step : {0, 1, Lines + 1, 0, Lines + 1, Lines}) {
                    *next++ = corner + step;
                }
            }
            return indices;
        }();

        const SliceInsets slice = Material.Sprite.GetSlice();
        const Vec2 low(slice.Left, slice.Bottom);
        const Vec2 high(slice.Right, slice.Top);
        // `area` may be only the filled part, narrower than the one the borders were fitted to, so
        // here each axis shrinks by itself. Borders of 20 and 20 in a width of 10 get a scale of
        // 0.25 and meet at 5. The least divisor of 1 covers an axis without borders.
        const Vec2 scale = glm::min(Vec2(borderScale), area.Size() / glm::max(low + high, Vec2(1)));
        const Vec2 size = Material.Sprite.GetSize();
        const Vec2 points[Lines] = {area.Min(), area.Min() + low * scale, area.Max() - high * scale, area.Max()};
        const Vec2 uvs[Lines] = {Vec2(0), low / size, 1.f - high / size, Vec2(1)};

        std::array<Vertex, Lines * Lines> vertices;
        for (int y = 0; y < Lines; ++y) {
            for (int x = 0; x < Lines; ++x) {
                vertices[y * Lines + x] = At({points[x].x, points[y].y}, {uvs[x].x, uvs[y].y});
            }
        }
        List.AddMesh(Material, vertices, Indices);
    }

    /// A fan from twelve o'clock; negative `turns` run anticlockwise. Eighths of a turn land on the corners.
    void Pie(const Rect& area, const Rect& uv, float turns) const
    {
        constexpr float Eighths = 8;
        const auto at = [&](Vec2 fraction) {
            return At(area.Min() + area.Size() * fraction, uv.Min() + uv.Size() * fraction);
        };
        std::vector<Vertex> vertices{at(Vec2(0.5f))};
        std::vector<int> indices;
        const float end = std::abs(turns) * Eighths;
        // Runs one step past the last whole eighth, and the angle is then held at `end`. For 0.3
        // turns `end` is 2.4, so the rays stand at 0, 1, 2 and 2.4 eighths.
        for (int step = 0; static_cast<float>(step) < end + 1; ++step) {
            const float angle = std::min(static_cast<float>(step), end) / Eighths * 2 * std::numbers::pi_v<float>;
            // Only the sine takes the sign of `turns`, which mirrors the fan about the vertical.
            const Vec2 ray(std::sin(std::copysign(angle, turns)), std::cos(angle));
            // Dividing by the longer side pushes the ray from the circle out to the edge of the
            // square. At one eighth, (0.71, 0.71) becomes (1, 1), the top right corner.
            vertices.push_back(at(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y))));
            if (step > 0) {
                // Vertex 0 is the centre, so the ray of this step is vertex `step + 1` and the one
                // before it is `step`.
                indices.insert(indices.end(), {0, step, step + 1});
            }
        }
        List.AddMesh(Material, vertices, indices);
    }
};

/// Both axes get one scale, so that round corners stay round.
float FitBorders(const Sprite& sprite, Vec2 room, float wanted)
{
    const SliceInsets slice = sprite.GetSlice();
    // Borders of 30 and 30 in a room 40 wide allow a scale of two thirds at most, which wins over
    // a wanted scale of 1.
    const Vec2 limit = room / glm::max(Vec2(slice.Left + slice.Right, slice.Top + slice.Bottom), Vec2(1));
    return std::min({wanted, limit.x, limit.y});
}

} // namespace

void Image::SetFillAmount(float amount)
{
    // Written so that a NaN fails the comparison and ends up as 0.
    FillAmount = amount > 0 ? std::min(amount, 1.f) : 0;
}

bool Image::AsksForRoom() const
{
    return Picture && !GetRectTransform().GetParts().Layout;
}

Extent Image::MeasureWidth()
{
    if (!AsksForRoom()) {
        return {};
    }
    const Vec2 size = Picture.GetSize();
    const auto height = GetRectTransform().GetFixedSize(Vertical);
    // A 200 by 100 sprite with its height fixed at 50 wants a width of 100. A sliced one has no
    // shape to keep, so it wants its own width whatever the height.
    const float width = height && !Picture.IsSliced() ? *height * size.x / size.y : size.x;
    return {width * MinShare, width, width};
}

Extent Image::MeasureHeight(float width)
{
    if (!AsksForRoom()) {
        return {};
    }
    const Vec2 size = Picture.GetSize();
    // Without a fixed width the picture does not ask to grow past its own size: a 200 by 100
    // sprite offered 300 wants a height of 100, and offered 100 it wants 50. With a fixed width of
    // 300 it wants 150.
    const float shownWidth = GetRectTransform().GetFixedSize(Horizontal) ? width : std::min(width, size.x);
    const float height = Picture.IsSliced() ? size.y : shownWidth * size.y / size.x;
    return {height * MinShare, height, height};
}

void Image::Draw(const DrawContext& context)
{
    Rect area = GetRectTransform().GetRect();
    // The steps below divide by the sizes of the area and rely on this check for an empty one.
    if ((!Picture && !Pixels && !Solid) || area.IsEmpty() || FillAmount <= 0 || !context.Shows(area)) {
        return;
    }

    Brush brush{context.List,
                context.ToScreen,
                context.Tint,
                {.Sprite = Picture, .Effect = EffectWhenGreyed(Effect, context.Greyed), .Blend = Blend}};
    if (!Picture) {
        brush.Material.Texture = Pixels;
    }
    if (Mirrored) {
        // Maps x to twice the centre minus x, so the area lands on itself: one from 10 to 30 sends
        // 10 to 30 and back.
        brush.ToScreen = brush.ToScreen * Transform{.XAxis = {-1, 0}, .Origin = {2 * area.Center().x, 0, 0}};
    }
    const float screenScale = std::max(glm::length(brush.ToScreen.XAxis), glm::length(brush.ToScreen.YAxis));
    const Rect filled = FilledFraction(Fill, FillAmount);

    if (Picture && Picture.IsSliced()) {
        // Fitted to the whole area and not to the filled part, so the borders keep their thickness
        // while a bar runs down, until `NineSlice` has to squeeze them.
        const float borderScale = FitBorders(Picture, area.Size(), BorderScale);
        brush.Material.Scale = screenScale * borderScale;
        brush.NineSlice(PartOf(area, filled), borderScale);
        return;
    }

    Rect uv = Uv;
    if (Picture) {
        const Vec2 shown = Picture.GetSize() * uv.Size();
        const Vec2 ratio = area.Size() / shown;
        // For a 100 by 100 sprite in a 200 by 100 area the ratio is (2, 1). `Contain` takes 1 and
        // narrows the area to 100 by 100; `Cover` takes 2 and shows the middle half of the
        // sprite's height. `Stretch` changes neither the area nor `uv`.
        const float scale = Fit == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
        if (Fit == ImageFit::Contain) {
            area = Centered(area.Center(), shown * scale);
        } else if (Fit == ImageFit::Cover) {
            uv = PartOf(uv, Centered(Vec2(0.5f), ratio / scale).Intersection(UnitSquare));
        }
        brush.Material.Scale = screenScale * scale;
    }
    // A full turn needs no fan. It goes on to the branches below, where `filled` is the whole
    // square.
    if (FillAmount < 1 && (Fill == FillMethod::Clockwise || Fill == FillMethod::Anticlockwise)) {
        brush.Pie(area, uv, Fill == FillMethod::Clockwise ? FillAmount : -FillAmount);
    } else if (Uv == WholeSprite) {
        // Tests the member and not the local `uv`: cropping by `Cover` stays within the sprite, so
        // one rectangle is still enough.
        brush.Rectangle(PartOf(area, filled), PartOf(uv, filled));
    } else {
        brush.Tiles(PartOf(area, filled), PartOf(uv, filled));
    }
}

} // namespace Qel
