// Shows a sprite, or a plain colour, in an interface rectangle.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace Qel {

/// How a sprite without nine-slice borders meets a rectangle of another shape.
enum class ImageFit { Contain, Cover, Stretch };

enum class FillMethod { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, Anticlockwise };

/// It wants the sprite's own size, or its shape when one side is given. Behind a layout group it wants nothing.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return Picture; }
    void SetSprite(const Sprite& sprite) { SetLayoutProperty(Picture, sprite); }
    /// Loads it at once.
    void SetSprite(std::string_view address) { SetSprite(Sprite::Load(address)); }
    /// Shown over the whole rectangle while there is no sprite: a camera's snapshot, for one.
    void SetTexture(std::shared_ptr<const Texture> texture) { Pixels = std::move(texture); }

    /// The share that shows, from 0 to 1. A nine-slice sprite gets shorter and keeps its ends; any other is cut off.
    float GetFillAmount() const { return FillAmount; }
    void SetFillAmount(float amount);

    /// The part of the sprite that shows, in sprite sizes from its bottom left. The sprite repeats beyond 0 to 1.
    const Rect& GetUvRect() const { return Uv; }
    void SetUvRect(const Rect& uv) { Uv = uv; }

    FillMethod Fill = FillMethod::LeftToRight;
    ImageFit Fit = ImageFit::Contain;
    SpriteEffect Effect = SpriteEffect::None;
    BlendMode Blend = BlendMode::Normal;
    bool Mirrored = false;
    /// Makes nine-slice borders thinner or thicker. They also shrink by themselves in a rectangle too small for them.
    float BorderScale = 1;
    /// Without a sprite, a solid image fills its rectangle with its colour, and any other shows nothing.
    bool Solid = false;

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Draw(const DrawContext& context) override;

private:
    static constexpr Rect WholeSprite{0, 0, 1, 1};

    bool AsksForRoom() const;

    Sprite Picture;
    std::shared_ptr<const Texture> Pixels;
    float FillAmount = 1;
    Rect Uv = WholeSprite;
};

} // namespace Qel
