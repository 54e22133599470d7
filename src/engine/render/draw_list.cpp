/*
 * Turns sprites, quads and meshes into device vertices, indices and batches. Each call that adds
 * triangles asks BatchFor for a batch before it appends a vertex, because a new batch records the
 * current ends of the vertex and index lists as its start. The top of the clip stack is copied
 * into the batch, so a later PushClip or PopClip leaves earlier triangles alone. Callers work with
 * y up; Placed and PushClip turn it to y down with the height given to Reset, which must therefore
 * come before anything is added.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Qel {
namespace {

constexpr int CoarsestDetail = -8;
constexpr int FinestDetail = 8;
/// A sprite may be stretched this far before the next finer raster is used; an exact fit stays on its own step.
constexpr float StretchAllowance = 1.02f;

/// The coarsest step of the square root of two that is at least as fine as `scale`.
int DetailFor(float scale)
{
    const float wanted = scale / StretchAllowance;
    int exponent = 0;
    // frexp gives a mantissa from 0.5 up to 1, so 2^exponent is just above the squared scale and
    // 2^(exponent / 2) just above the scale. A scale of 1 gives 0.96 and step 0; 1.5 gives 2.16
    // and step 2, a raster at twice the size. Zero has a mantissa of 0 and takes the coarsest
    // step.
    const float mantissa = std::frexp(wanted * wanted, &exponent);
    return mantissa > 0 ? std::clamp(exponent, CoarsestDetail, FinestDetail) : CoarsestDetail;
}

float Saturate(float value)
{
    // Written so that a NaN fails the first comparison and becomes 0.
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

std::uint8_t ToByte(float fraction)
{
    return static_cast<std::uint8_t>(Saturate(fraction) * 255 + 0.5f);
}

/// With premultiplied alpha, light that covers nothing is simply added: both modes can share a batch.
DrawList::DeviceVertex Tinted(Color tint, BlendMode blend)
{
    // White at alpha 0.5 becomes 128, 128, 128, 128 in normal mode and 128, 128, 128, 0 in
    // additive mode.
    const float alpha = Saturate(tint.A);
    return {.Rgba = {ToByte(tint.R * alpha), ToByte(tint.G * alpha), ToByte(tint.B * alpha),
                     ToByte(blend == BlendMode::Additive ? 0 : alpha)}};
}

DrawList::DeviceVertex Placed(DrawList::DeviceVertex vertex, Vec2 position, float height, float u, float v)
{
    vertex.X = position.x;
    vertex.Y = height - position.y;
    vertex.U = Saturate(u);
    vertex.V = Saturate(v);
    return vertex;
}

int ToPixel(float coordinate, int low, int high)
{
    // The limits are tested before the cast, so a huge or NaN coordinate never reaches it. Between
    // them, adding 0.5 rounds to the nearest pixel.
    return coordinate > low ? (coordinate < high ? static_cast<int>(coordinate + 0.5f) : high) : low;
}

} // namespace

Quad QuadBetween(Vec2 bottomLeft, Vec2 topRight)
{
    return {bottomLeft, Vec2(topRight.x, bottomLeft.y), topRight, Vec2(bottomLeft.x, topRight.y)};
}

void DrawList::Reset(Vec2 size)
{
    Size = size;
    // The whole picture is the bottom clip. PopClip refuses to remove it, so Clips.back() is valid
    // at all times.
    Clips.assign(1, {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    Batches.clear();
    Vertices.clear();
    Indices.clear();
}

void DrawList::AddSprite(const Sprite& sprite, const Quad& corners, Color tint, SpriteEffect effect, BlendMode blend)
{
    const Vec2 size = sprite.GetSize();
    // The side that is stretched more decides: a sprite of 100 by 50 on a quad of 200 by 150 gets
    // a scale of 3, not 2.
    const float scale =
        std::max(glm::distance(corners[0], corners[1]) / size.x, glm::distance(corners[0], corners[3]) / size.y);
    AddQuad({.Sprite = sprite, .Scale = scale, .Effect = effect, .Blend = blend}, corners, tint);
}

void DrawList::AddQuad(const Paint& paint, const Quad& corners, Color tint, UvRect uv)
{
    // Tested before BatchFor, so that a dropped quad neither starts an empty batch nor splits a
    // shared one.
    if (tint.A <= 0 || IsClippedAway(corners)) {
        return;
    }
    Batch& batch = BatchFor(paint);
    const DeviceVertex tinted = Tinted(tint, paint.Blend);
    Vertices.push_back(Placed(tinted, corners[0], Size.y, uv.Left, uv.Bottom));
    Vertices.push_back(Placed(tinted, corners[1], Size.y, uv.Right, uv.Bottom));
    Vertices.push_back(Placed(tinted, corners[2], Size.y, uv.Right, uv.Top));
    Vertices.push_back(Placed(tinted, corners[3], Size.y, uv.Left, uv.Top));
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        // Indices count from the batch's first vertex: the second quad of a batch gets 4, 5, 6, 4,
        // 6, 7.
        Indices.push_back(batch.VertexCount + corner);
    }
    batch.VertexCount += 4;
    batch.IndexCount += 6;
}

void DrawList::AddMesh(const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices)
{
    const int vertexCount = static_cast<int>(vertices.size());
    const auto isStray = [vertexCount](int index) { return index < 0 || index >= vertexCount; };
    // Checked before anything is appended, so a refused mesh leaves the list as it was.
    if (indices.size() % 3 != 0 || std::ranges::any_of(indices, isStray)) {
        throw std::invalid_argument("A mesh's indices must name its own vertices, three for each triangle");
    }
    if (indices.empty()) {
        return;
    }
    Batch& batch = BatchFor(paint);
    for (const Vertex& vertex : vertices) {
        Vertices.push_back(Placed(Tinted(vertex.Tint, paint.Blend), vertex.Position, Size.y, vertex.Uv.x, vertex.Uv.y));
    }
    for (const int index : indices) {
        Indices.push_back(batch.VertexCount + index);
    }
    batch.VertexCount += vertexCount;
    batch.IndexCount += static_cast<int>(indices.size());
}

void DrawList::PushClip(Vec2 bottomLeft, Vec2 topRight)
{
    const ClipBox outer = Clips.back();
    const int left = ToPixel(bottomLeft.x, outer.Left, outer.Right);
    const int top = ToPixel(Size.y - topRight.y, outer.Top, outer.Bottom);
    // The right and bottom edges are held at or beyond the new left and top. A box from 120 to 150
    // inside a clip that ends at 100 thus becomes an empty one from 100 to 100, not one turned
    // inside out.
    Clips.push_back(
        {left, top, ToPixel(topRight.x, left, outer.Right), ToPixel(Size.y - bottomLeft.y, top, outer.Bottom)});
}

void DrawList::PopClip()
{
    if (Clips.size() == 1) {
        throw std::logic_error("PopClip without a PushClip");
    }
    Clips.pop_back();
}

bool DrawList::IsClippedAway(const Quad& corners) const
{
    // Tests the box around the corners, so a rotated quad may be kept though none of it shows.
    // Merely touching the clip's edge counts as outside.
    const Vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    const ClipBox& clip = Clips.back();
    return high.x <= clip.Left || low.x >= clip.Right || Size.y - low.y <= clip.Top || Size.y - high.y >= clip.Bottom;
}

DrawList::Batch& DrawList::BatchFor(const Paint& paint)
{
    const int detail = paint.Sprite ? DetailFor(paint.Scale) : 0;
    const int version = paint.Texture ? paint.Texture->GetVersion() : 0;
    // Only the last batch may be joined, since joining an earlier one would draw the triangles
    // beneath what came between. Blend is not compared: it is already in the vertices' alpha.
    if (!Batches.empty()) {
        Batch& last = Batches.back();
        if (last.Sprite == paint.Sprite && last.Texture == paint.Texture && last.Detail == detail &&
            last.Effect == paint.Effect && last.Clip == Clips.back()) {
            last.TextureVersion = version;
            return last;
        }
    }
    Batches.push_back({.Sprite = paint.Sprite,
                       .Detail = detail,
                       .Effect = paint.Effect,
                       .Texture = paint.Texture,
                       .TextureVersion = version,
                       .Clip = Clips.back(),
                       .FirstVertex = static_cast<int>(Vertices.size()),
                       .FirstIndex = static_cast<int>(Indices.size())});
    return Batches.back();
}

bool DrawList::operator==(const DrawList& other) const
{
    // Equal batches have equal vertex counts, which add up to the length of Vertices, so memcmp
    // stays within both lists. Batches must be compared first for that.
    return Size == other.Size && Batches == other.Batches && Indices == other.Indices &&
           (Vertices.empty() ||
            std::memcmp(Vertices.data(), other.Vertices.data(), Vertices.size() * sizeof(DeviceVertex)) == 0);
}

} // namespace Qel
