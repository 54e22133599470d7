/*
 * Turns a layout into textured pieces once, in atlas pixels with y up, and replays them on each
 * draw under whatever transform is given. The constructor multiplies layout units by RasterScale
 * and Draw divides the axes by it, so both must change together. The text has to be the one the
 * layout was made from, since one index reads both. Each piece keeps that index, which lets Draw
 * show just the beginning of a text.
 */
#include "engine/text/text_mesh.h"

#include "engine/text/font_material.h"

#include <cmath>

namespace Qel {

// The font size must not be zero, as the scale is divided by it. Above the atlas's MaxSize the
// glyphs are rasterised smaller than asked and Draw stretches them, while Density keeps the
// requested value.
TextMesh::TextMesh(const StyledText& text, const TextLayout& layout, std::string_view material, float density)
    : Density(density),
      RasterScale(GlyphAtlas::RasterSize(std::min(density * layout.FontSize, GlyphAtlas::MaxSize)) / layout.FontSize)
{
    const float size = layout.FontSize * RasterScale;
    std::vector<Piece> letters;
    for (int i = 0; i < std::ssize(layout.Glyphs); ++i) {
        const StyledText::Character& character = text.Characters[i];
        if (IsBlank(character.Code)) {
            continue;
        }
        const TextSpan& span = text.Spans[character.Span];
        if (!span.Picture.empty()) {
            const float side = size * TextLayout::LineHeight;
            // Lines run down while y runs up: at a size of 20 a picture's side is 24, and in the
            // second line its bottom is at -48.
            const float bottom = -side * static_cast<float>(layout.Glyphs[i].Line + 1);
            // Text may come from anywhere, so a picture that does not exist is a gap rather than an error.
            if (Sprite::Exists(span.Picture)) {
                Pictures.push_back(
                    {Sprite::Load(span.Picture), i, {layout.Glyphs[i].Pen.x * RasterScale, bottom, side, side}});
            }
            continue;
        }
        const FontMaterial& finish = FontMaterial::Named(span.Material.empty() ? material : span.Material);

        const Vec2 pen = layout.Glyphs[i].Pen * RasterScale;
        // The pen is rounded to a fraction of a pixel before it is split, so that rounding up can
        // carry into the next pixel. Were Phases 4, a pen at 10.3 would give 41 steps, which is
        // pixel 10 and phase 1, and one at 10.9 would give pixel 11 and phase 0.
        const float steps = std::round(pen.x * GlyphAtlas::Phases);
        const Vec2 pixel(std::floor(steps / GlyphAtlas::Phases), -std::round(pen.y));
        GlyphAtlas::Request request{layout.Glyphs[i].Face, character.Code, size,
                                    static_cast<int>(steps - pixel.x * GlyphAtlas::Phases)};
        const auto add = [&](std::vector<Piece>& pieces, Color tint, bool takesTextColor) {
            AtlasGlyph glyph = GlyphAtlas::Instance().Get(request);
            glyph.Box.X += pixel.x;
            glyph.Box.Y += pixel.y;
            if (glyph.Page) {
                pieces.push_back({std::move(glyph), i, tint, takesTextColor});
            }
        };

        // `add` reads the shared request, so the letter must be fetched before the outline's
        // settings go into it. Letters wait in their own list until all outlines are in Pieces.
        add(letters, finish.Face * span.Tint.value_or(Color::White()), !span.Tint);
        if (finish.OutlineWidth > 0) {
            request.Outline = finish.OutlineWidth * size;
            request.Drop = static_cast<int>(std::round(finish.OutlineDrop * size));
            add(Pieces, finish.Outline, false);
        }
    }
    Pieces.insert(Pieces.end(), letters.begin(), letters.end());
}

void TextMesh::Draw(DrawList& list, Transform toScreen, Color color, int count, bool greyed) const
{
    constexpr float Tolerance = 0.001f;
    // At the density that it was made for the text is put on whole pixels, where it is sharpest.
    if (glm::distance(toScreen.XAxis, Vec2(Density, 0)) + glm::distance(toScreen.YAxis, Vec2(0, Density)) <
        Tolerance * Density) {
        toScreen = {.XAxis = {Density, 0}, .YAxis = {0, Density}, .Origin = glm::round(toScreen.Origin)};
    }
    // The boxes are in atlas pixels, so only the axes are divided; the origin is already on the
    // screen. With a density and a RasterScale of 2, one atlas pixel covers one screen pixel.
    toScreen.XAxis /= RasterScale;
    toScreen.YAxis /= RasterScale;

    const auto quadOf = [&toScreen](const Rect& box) {
        const Vec2 corner = toScreen.Apply(box.Min());
        const Vec2 across = toScreen.XAxis * box.Width;
        const Vec2 up = toScreen.YAxis * box.Height;
        return Quad{corner, corner + across, corner + across + up, corner + up};
    };

    Paint paint;
    // Letters with a tint of their own, outlines and pictures follow only the opacity of the
    // text's colour.
    const Color fade = Color::White().WithAlpha(color.A);
    for (const Piece& piece : Pieces) {
        if (piece.Character >= count) {
            continue;
        }
        if (paint.Texture != piece.Glyph.Page) {
            paint.Texture = piece.Glyph.Page;
        }
        const Color tint = piece.Tint * (piece.TakesTextColor ? color : fade);
        list.AddQuad(paint, quadOf(piece.Glyph.Box), greyed ? tint.InGrey() : tint, piece.Glyph.Uv);
    }
    const SpriteEffect effect = EffectWhenGreyed(SpriteEffect::None, greyed);
    for (const InlinePicture& picture : Pictures) {
        if (picture.Character < count) {
            list.AddSprite(picture.Picture, quadOf(picture.Box), fade, effect);
        }
    }
}

} // namespace Qel
