// A sprite in the world, standing on its anchor and facing the player.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/world/world_element.h"

#include <optional>

namespace Qel {

/// Hides what lies below a point on the screen, so that a sprite can sink into the ground.
struct GroundLine {
    /// In the world.
    Vec3 Point{0, 0, 0};
    /// The line climbs to both sides at this slope: 0.5 follows the two near edges of an isometric plot.
    float Rise = 0;
};

class SpriteRenderer : public WorldRenderer {
public:
    /// Multiplies the colour, for a lasting look that fades and clips should not disturb.
    Color Tint;
    /// Laid over the sprite's shape as strongly as its alpha says: a flash.
    Color Overlay = Color::White().WithAlpha(0);
    /// Drawn around the sprite's shape unless it is clear.
    Color OutlineColor = Color::Clear();
    /// In art pixels.
    float OutlineWidth = 6;
    SpriteEffect Effect = SpriteEffect::None;
    BlendMode Blend = BlendMode::Normal;
    bool FlipX = false;
    std::optional<GroundLine> ClipBelow;

    const Sprite& GetSprite() const { return Picture; }
    void SetSprite(Sprite sprite) { Picture = std::move(sprite); }

    /// In the object's own units; empty without a sprite.
    Rect GetLocalBounds() const;

    void Draw(DrawList& list, const WorldView& view) const override;

private:
    void AddLayer(DrawList& list, const WorldView& view, const Paint& paint, const Quad& corners, Color color) const;

    Sprite Picture;
};

} // namespace Qel
