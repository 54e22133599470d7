// Everything that one picture is made of, as plain data: triangles in screen pixels, gathered into batches.
#pragma once

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "foundation/color.h"
#include "foundation/geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Qel {

enum class SpriteEffect : std::uint8_t {
    None,
    Grey,
    /// White wherever the sprite is opaque, so that the tint becomes its colour: flashes and outlines.
    Silhouette,
};

/// The effect that a sprite is drawn with inside a branch drawn in greys: a plain one turns grey, a silhouette keeps
/// its tint, which is grey already.
constexpr SpriteEffect EffectWhenGreyed(SpriteEffect own, bool greyed)
{
    return greyed && own == SpriteEffect::None ? SpriteEffect::Grey : own;
}

enum class BlendMode : std::uint8_t { Normal, Additive };

/// What triangles are filled with: a sprite, a texture, or with neither their plain colour.
struct Paint {
    Qel::Sprite Sprite{};
    /// Screen pixels for each pixel of the sprite, which decides how finely it is rasterised.
    float Scale = 1;
    SpriteEffect Effect = SpriteEffect::None;
    BlendMode Blend = BlendMode::Normal;
    std::shared_ptr<const Qel::Texture> Texture{};
};

struct Vertex {
    /// Screen pixels, y up from the bottom left.
    Vec2 Position;
    /// Within 0..1, from the picture's top left. Pictures do not repeat: split a quad that wraps around.
    Vec2 Uv;
    Color Tint;
};

/// The corners that show the picture's bottom left, bottom right, top right and top left.
using Quad = std::array<Vec2, 4>;

Quad QuadBetween(Vec2 bottomLeft, Vec2 topRight);

/// A part of a picture, as fractions from its top left.
struct UvRect {
    float Left = 0;
    float Top = 0;
    float Right = 1;
    float Bottom = 1;
};

/// What is added later is drawn on top. Neighbours with the same paint and clip share a batch.
class DrawList {
public:
    /// As the device takes it: y down, and the colour premultiplied.
    struct DeviceVertex {
        float X, Y, U, V;
        std::uint8_t Rgba[4];
    };

    /// Whole pixels, y down.
    struct ClipBox {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;

        bool operator==(const ClipBox&) const = default;
    };

    struct Batch {
        Qel::Sprite Sprite;
        /// The sprite is rasterised at a scale of 2^(Detail / 2).
        int Detail = 0;
        SpriteEffect Effect = SpriteEffect::None;
        std::shared_ptr<const Qel::Texture> Texture;
        int TextureVersion = 0;
        ClipBox Clip;
        int FirstVertex = 0;
        /// The indices count from FirstVertex.
        int FirstIndex = 0;
        int IndexCount = 0;
        int VertexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    explicit DrawList(Vec2 size = {0, 0}) { Reset(size); }

    /// Empties the list and keeps its memory.
    void Reset(Vec2 size);
    Vec2 GetSize() const { return Size; }

    /// A whole sprite, rasterised to suit the size of the quad.
    void AddSprite(const Sprite& sprite, const Quad& corners, Color tint, SpriteEffect effect = SpriteEffect::None,
                   BlendMode blend = BlendMode::Normal);
    /// A quad that is invisible, or wholly outside the clip, is dropped.
    void AddQuad(const Paint& paint, const Quad& corners, Color tint, UvRect uv = {});
    /// Three indices make a triangle.
    void AddMesh(const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices);

    /// Until the matching PopClip, only what lies within this box and the boxes pushed before it is drawn.
    void PushClip(Vec2 bottomLeft, Vec2 topRight);
    void PopClip();

    const std::vector<Batch>& GetBatches() const { return Batches; }
    const std::vector<DeviceVertex>& GetVertices() const { return Vertices; }
    const std::vector<int>& GetIndices() const { return Indices; }

    /// True when both lists give the same picture.
    bool operator==(const DrawList& other) const;

private:
    Batch& BatchFor(const Paint& paint);
    bool IsClippedAway(const Quad& corners) const;

    Vec2 Size;
    std::vector<ClipBox> Clips;
    std::vector<Batch> Batches;
    std::vector<DeviceVertex> Vertices;
    std::vector<int> Indices;
};

} // namespace Qel
