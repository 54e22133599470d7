// Shows rich text in an interface rectangle.
#pragma once

#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {

struct TextFormat;
struct TextLayout;

/// It wants the room of its words. Given less, it wraps if it may, and then shrinks to fit. See markup.h for the tags.
class Text : public Graphic {
public:
    static constexpr int AllCharacters = std::numeric_limits<int>::max();

    Text();
    ~Text() override;

    /// As it was set, tags included.
    const std::string& GetText() const { return Source; }
    void SetText(std::string_view text);
    /// As the player reads it.
    std::string GetShownText() const;
    /// Switch it off for text that comes from other players or from the backend: tags are then shown as they are.
    void SetRichText(bool rich);

    void SetStyle(const TextStyle& style);
    float GetFontSize() const { return FontSize; }
    void SetFontSize(float size);
    /// The name of a FontMaterial.
    const std::string& GetFontMaterial() const { return Material; }
    void SetFontMaterial(std::string_view name);
    void SetAlignment(Align alignment);
    void SetWrap(bool wrap);

    /// Both count code points, without the tags. Hidden characters keep their room.
    int GetCharacterCount() const;
    int GetVisibleCharacters() const { return VisibleCharacters; }
    void SetVisibleCharacters(int count) { VisibleCharacters = count; }

    /// The id of the <link> under a point of the screen.
    std::optional<std::string> FindLink(Vec2 screenPoint);
    /// The line, of no width and in the object's own space, that stands before a character or after the last.
    Rect GetCaret(int index);

    /// The size after shrinking.
    float GetShownFontSize();
    /// The size it would shrink to in its rectangle were it let be as large as its font size.
    float GetFittingFontSize();
    /// Never larger than this, though its room would hold it larger, so that texts that must read alike can share the
    /// size of the one that shrinks most. 0 lets it be as large as its font size again.
    void SetLargestFontSize(float size);
    /// True when even at its smallest it does not fit its rectangle, or that rectangle does not fit its groups.
    bool Overflows();

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Draw(const DrawContext& context) override;

private:
    static constexpr float DefaultMinScale = 0.55f;

    struct Cache;

    void Parse();
    void Invalidate();
    /// At `scale` times the size that it starts from: its font size, or its largest size where that is less.
    TextFormat GetFormat(float scale = 1) const;
    const TextLayout& GetLayout();
    Vec2 GetTopLeft();

    std::string Source;
    bool Rich = true;
    std::string FontName{TextStyle{}.Font};
    std::string BoldFontName{TextStyle{}.BoldFont};
    std::string Material;
    float FontSize = TextStyle{}.Size;
    float LargestFontSize = 0;
    float MinScale = DefaultMinScale;
    Align Alignment = Align::Center;
    bool Wrap = false;
    int VisibleCharacters = AllCharacters;
    std::unique_ptr<Cache> Known;
};

} // namespace Qel
