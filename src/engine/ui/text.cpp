/*
 * Turns source text into styled characters, fits them to the rectangle and draws them, redoing
 * only the stages that a change has touched. Parse fills the styled text, GetLayout breaks and
 * shrinks it for the present box, and Draw builds a mesh from that layout. Setters that affect the
 * words or their size end in Invalidate, which drops the layout and has the rectangle measured
 * again. The old mesh goes when GetLayout replaces the layout, so a layout must be asked for
 * before the mesh is used.
 */
#include "engine/ui/text.h"

#include "engine/text/font.h"
#include "engine/text/text_mesh.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

/// The widths, in ems, between which wrapping text reads well.
constexpr float ShortestLine = 6;
constexpr float LongestLine = 28;

/// Goes from the canvas's scale in half octaves, so that text that is being scaled is not rasterised in every frame.
float ChooseDensity(const DrawContext& context)
{
    // The floor keeps log2 away from zero when something is scaled to nothing. A zoom of 1.1 gives
    // 2 * log2 = 0.28, which rounds to 0 and leaves the canvas's scale; 1.3 gives 0.76, which
    // rounds to 1 and multiplies it by 1.41.
    constexpr float LeastZoom = 0.125f;
    const float zoom = std::max(LeastZoom, glm::length(context.ToScreen.YAxis) / context.CanvasScale);
    return context.CanvasScale * std::exp2(std::round(2 * std::log2(zoom)) / 2);
}

} // namespace

struct Text::Cache {
    StyledText Styled;
    std::optional<TextLayout> Layout;
    // The rectangle's size that Layout was fitted to; any other size makes Layout stale.
    Vec2 Box{0, 0};
    /// GetFittingFontSize's answer, for the box that it was worked out in.
    std::optional<float> Fitting;
    Vec2 FittingBox{0, 0};
    std::optional<TextMesh> Mesh;
};

Text::Text() : Known(std::make_unique<Cache>()) {}

// Defined here because the unique_ptr can only destroy a Cache whose definition is known.
Text::~Text() = default;

void Text::SetText(std::string_view text)
{
    if (Source == text) {
        return;
    }
    Source = text;
    Parse();
}

std::string Text::GetShownText() const
{
    return Known->Styled.ToPlainText();
}

void Text::SetRichText(bool rich)
{
    Rich = rich;
    Parse();
}

void Text::SetStyle(const TextStyle& style)
{
    // The font names need no invalidating of their own, since SetFontSize below does it after they
    // are set.
    FontName = style.Font;
    BoldFontName = style.BoldFont;
    SetColor(style.Tint);
    SetFontMaterial(style.Material);
    SetFontSize(style.Size);
}

void Text::SetFontSize(float size)
{
    FontSize = std::max(size, 1.f);
    Invalidate();
}

void Text::SetFontMaterial(std::string_view name)
{
    Material = name;
    // The format does not depend on the material, so the layout stands and only the mesh is
    // rebuilt.
    Known->Mesh.reset();
}

void Text::SetAlignment(Align alignment)
{
    Alignment = alignment;
    Invalidate();
}

void Text::SetWrap(bool wrap)
{
    Wrap = wrap;
    Invalidate();
}

int Text::GetCharacterCount() const
{
    return static_cast<int>(Known->Styled.Characters.size());
}

std::optional<std::string> Text::FindLink(Vec2 screenPoint)
{
    // Local y grows upwards and the layout's grows downwards from its top left corner, hence the
    // change of sign.
    const Vec2 offset = GetRectTransform().ScreenToLocal(screenPoint) - GetTopLeft();
    const int index = GetLayout().FindCharacter({offset.x, -offset.y});
    if (index < 0) {
        return std::nullopt;
    }
    const std::string& link = Known->Styled.Spans[Known->Styled.Characters[index].Span].Link;
    return link.empty() ? std::nullopt : std::optional(link);
}

Rect Text::GetCaret(int index)
{
    const TextLayout& layout = GetLayout();
    const float lineHeight = layout.FontSize * TextLayout::LineHeight;
    Vec2 foot = GetTopLeft() - Vec2(0, lineHeight);
    // An index at or past the count takes the last glyph plus its advance: of 5 characters, index
    // 5 stands after glyph 4. Empty text keeps the caret on the first line.
    if (const int count = GetCharacterCount(); count > 0) {
        const TextLayout::Glyph& glyph = layout.Glyphs[std::clamp(index, 0, count - 1)];
        foot += Vec2(glyph.Pen.x + (index >= count ? glyph.Advance : 0), -lineHeight * static_cast<float>(glyph.Line));
    }
    return {foot.x, foot.y, 0, lineHeight};
}

float Text::GetShownFontSize()
{
    return GetLayout().FontSize;
}

float Text::GetFittingFontSize()
{
    if (LargestFontSize <= 0) {
        return GetShownFontSize();
    }
    const Vec2 box = GetRectTransform().GetSize();
    if (!Known->Fitting || Known->FittingBox != box) {
        TextFormat format = GetFormat();
        // Undoes the limit of LargestFontSize that GetFormat has applied; otherwise texts that
        // share a limit could never find out that they have room to grow again.
        format.Size = FontSize;
        // Its height follows its size, and is as low as the smaller size has made it: only its width is the room's.
        const float height = std::max(box.y, LayOutText(Known->Styled, format, box.x).Size.y);
        Known->Fitting = FitText(Known->Styled, format, {box.x, height}, FontSize * MinScale).FontSize;
        Known->FittingBox = box;
    }
    return *Known->Fitting;
}

void Text::SetLargestFontSize(float size)
{
    // Ignoring tiny differences spares a new layout when a shared size is merely worked out again.
    if (std::abs(size - LargestFontSize) < 0.01f) {
        return;
    }
    LargestFontSize = size;
    Invalidate();
}

bool Text::Overflows()
{
    return !GetLayout().FitsIn(GetRectTransform().GetSize()) || GetRectTransform().SpillsOut();
}

Extent Text::MeasureWidth()
{
    const float natural = LayOutText(Known->Styled, GetFormat()).Size.x;
    // Wrapped text 1000 wide at size 20 gives 66, 120 and 560: six ems shrunk, six ems, and 28
    // ems. Text narrower than that asks for no more than its words take.
    const float snug = Wrap ? std::min(natural, ShortestLine * FontSize) : natural;
    return {snug * MinScale, snug, Wrap ? std::min(natural, LongestLine * FontSize) : natural};
}

Extent Text::MeasureHeight(float width)
{
    const float natural = LayOutText(Known->Styled, GetFormat(), width).Size.y;
    // Smaller wrapped text also breaks into fewer lines, so its height has to be laid out again
    // rather than scaled.
    const float smallest = Wrap ? LayOutText(Known->Styled, GetFormat(MinScale), width).Size.y : natural * MinScale;
    return {std::min(smallest, natural), natural, natural};
}

void Text::Draw(const DrawContext& context)
{
    if (Source.empty() || !context.Shows(GetRectTransform().GetRect().Expanded(FontSize))) {
        return;
    }
    // Must come before the mesh is tested: it calls GetLayout, which discards a mesh made from an
    // older layout.
    const Vec2 topLeft = GetTopLeft();
    const float density = ChooseDensity(context);
    if (!Known->Mesh || Known->Mesh->GetDensity() != density) {
        Known->Mesh.emplace(Known->Styled, GetLayout(), Material, density);
    }
    Known->Mesh->Draw(context.List, context.ToScreen * Transform{.Origin = {topLeft, 0}}, context.Tint,
                      VisibleCharacters, context.Greyed);
}

void Text::Parse()
{
    Known->Styled = Rich ? ParseMarkup(Source) : ParsePlainText(Source);
    Invalidate();
}

void Text::Invalidate()
{
    Known->Layout.reset();
    Known->Fitting.reset();
    GetRectTransform().MarkLayoutDirty();
}

TextFormat Text::GetFormat(float scale) const
{
    const float size = LargestFontSize > 0 ? std::min(FontSize, LargestFontSize) : FontSize;
    return {&Font::Named(FontName), &Font::Named(BoldFontName), size * scale, Wrap, ToAnchor(Alignment).x};
}

const TextLayout& Text::GetLayout()
{
    const Vec2 box = GetRectTransform().GetSize();
    if (!Known->Layout || Known->Box != box) {
        // The floor comes from the full font size, not the limited one: size 40 with a limit of 24
        // starts at 24 and may shrink to 22.
        Known->Layout = FitText(Known->Styled, GetFormat(), box, FontSize * MinScale);
        Known->Box = box;
        Known->Mesh.reset();
    }
    return *Known->Layout;
}

Vec2 Text::GetTopLeft()
{
    const Rect area = GetRectTransform().GetRect();
    const Vec2 block = GetLayout().Size;
    // Y grows upwards, so the block's height is added to reach its top. A 60 by 20 block in a 100
    // by 40 area at the origin, with an anchor of one half, has its top left at (20, 30).
    return area.Min() + (area.Size() - block) * ToAnchor(Alignment) + Vec2(0, block.y);
}

} // namespace Qel
