/*
 * Draws the outline as shifted silhouettes of the image, then the picture itself over them.
 */
#include "game/ui/animations/material_image.h"

#include "engine/render/outline.h"

#include <utility>

namespace Qel::UI {

void MaterialImage::Draw(const DrawContext& context)
{
    if (Material && Material->OutlineWidth > 0) {
        // The effect belongs to the image, not to the context, so it has to be put back before the
        // last draw.
        const SpriteEffect ownEffect = std::exchange(Effect, SpriteEffect::Silhouette);
        DrawContext ring = context;
        ring.Tint = Outline::Faded(Material->Colors.GetOr(ImageMaterial::OutlineName, Color::Clear()), context.Tint.A);
        // A width of 2 at a canvas scale of 1.5 asks for offsets of 3.
        for (const Vec2 offset : Outline::Offsets(Material->OutlineWidth * context.CanvasScale)) {
            ring.ToScreen.Origin = context.ToScreen.Origin + Vec3(offset, 0);
            Image::Draw(ring);
        }
        Effect = ownEffect;
    }
    DrawContext tinted = context;
    if (Material) {
        // White leaves the tint as it was when the material names none.
        tinted.Tint = context.Tint * Material->Colors.GetOr(ImageMaterial::TintName, Color::White());
    }
    Image::Draw(tinted);
}

} // namespace Qel::UI
