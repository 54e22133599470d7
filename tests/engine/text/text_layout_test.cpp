/*
 * Follows text from markup to pixels: ParseMarkup gives characters that point into styled spans,
 * LayOutText and FitText place them on lines, and TextMesh draws them from the pages of
 * GlyphAtlas. The atlas is one instance shared by the tests, so they compare pages with one they
 * fetched themselves and assume nothing about what it already holds. Widths are likewise measured
 * with WidthOf rather than written down, which keeps the font's metrics out of the expectations.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_mesh.h"

#include <gmock/gmock.h>

#include <set>

namespace Qel {
namespace {

TextFormat Format(bool wrap)
{
    return {&Font::Named("Lato-Bold"), &Font::Named("Lato-Black"), 30, wrap};
}

float WidthOf(std::string_view text)
{
    return LayOutText(ParseMarkup(text), Format(false)).Size.x;
}

TEST(Markup, DropsKnownTagsAndKeepsEverythingElse)
{
    // A known tag vanishes even when it closes nothing, as the second </color> does. A tag with a
    // value that is not understood, a tag that is not known and a lone < stay as text, and a byte
    // that is not UTF-8 becomes U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>año</b><br>2", "año\n2"},  {"<color=#FF000080>a</color></color>", "a"},
        {"1 < 2 <b>so", "1 < 2 so"},    {"<color=red>a", "<color=red>a"},
        {"<size=9>a<b", "<size=9>a<b"}, {"<>\xFF", "<>\uFFFD"},
    };
    for (const auto& [source, shown] : cases) {
        EXPECT_EQ(ParseMarkup(source).ToPlainText(), shown);
    }
}

TEST(Markup, AClosedTagGivesWayToTheOneAroundIt)
{
    const StyledText text = ParseMarkup("<color=#FF0000><link=\"x\"><color=#00FF00><b>a</b></color>b</link></color>c");
    // Characters hold the index of their span, so 0, 1 and 2 stand for the a, b and c of the
    // source. Closing the green tag must bring back the red around it, not the absence of a tint.
    const auto spanOf = [&](int index) { return text.Spans[text.Characters[index].Span]; };
    EXPECT_TRUE(spanOf(0).Bold);
    EXPECT_EQ(spanOf(0).Tint, Color::Hex(0x00FF00));
    EXPECT_FALSE(spanOf(1).Bold);
    EXPECT_EQ(spanOf(1).Tint, Color::Hex(0xFF0000));
    EXPECT_EQ(spanOf(1).Link, "x");
    EXPECT_FALSE(spanOf(2).Tint);
    EXPECT_EQ(spanOf(2).Link, "");
}

TEST(Markup, APictureIsOneCharacterAndLeavesTheStyleAroundIt)
{
    const StyledText text = ParseMarkup("<b><sprite=\"icons/star\">5");
    ASSERT_EQ(text.Characters.size(), 2u);
    EXPECT_EQ(text.Spans[text.Characters[0].Span].Picture, "icons/star");
    EXPECT_TRUE(text.Spans[text.Characters[1].Span].Bold);
    // The picture counts as a character in the layout but adds nothing to the plain text.
    EXPECT_EQ(text.ToPlainText(), "5");
}

TEST(TextLayout, BreaksAtBlanksAndSplitsOnlyAWordThatFitsNoLine)
{
    const auto linesOf = [](std::string_view text, float width) {
        std::string lines;
        for (const auto& glyph : LayOutText(ParseMarkup(text), Format(true), width).Glyphs) {
            lines += static_cast<char>('0' + glyph.Line);
        }
        return lines;
    };
    // The blank after "bb" stays on the first line although the width is used up: a blank at a
    // line's end needs no room. One unit less sends "bb" down to join "cc".
    EXPECT_EQ(linesOf("aa bb cc", WidthOf("aa bb")), "00000011");
    EXPECT_EQ(linesOf("aa bb cc", WidthOf("aa bb") - 1), "00011111");
    EXPECT_EQ(linesOf("a\n\nb", 500), "0012");
    EXPECT_EQ(linesOf("aaaaa", WidthOf("aa")), "00112");
    // Even with no width at all a line takes one character, or the layout would never get to the
    // end.
    EXPECT_EQ(linesOf("ab", 0), "01");
    // Kerning draws the pair together, so a width is not the sum of its letters' widths.
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.5f);
}

TEST(TextLayout, ShrinksRatherThanSplitsAndStopsAtItsMinimum)
{
    const StyledText word = ParseMarkup("Lamplighter");
    const float width = WidthOf("Lamplighter");
    EXPECT_EQ(FitText(word, Format(true), {width, 200}, 15).FontSize, 30);
    // The height would allow a split word on several lines, but the size gives way first: 30 * 0.8
    // = 24.
    EXPECT_EQ(FitText(word, Format(true), {width * 0.8f, 200}, 15).FontSize, 24);
    // A quarter of the width would need size 7.5. The shrinking stops at 15 and the text is left
    // too wide.
    const TextLayout tooLong = FitText(word, Format(false), {width / 4, 200}, 15);
    EXPECT_EQ(tooLong.FontSize, 15);
    EXPECT_FALSE(tooLong.FitsIn({width / 4, 200}));
}

TEST(GlyphAtlas, AFullPageIsLeftIntactForTheTextsThatUseIt)
{
    Font* font = &Font::Named("Lato-Black");
    const AtlasGlyph first = GlyphAtlas::Instance().Get({font, 'W', 250});
    AtlasGlyph latest = first;
    // Asks for ever smaller sizes until one lands on another page, which shows that the first is
    // full.
    for (float size = 249; latest.Page == first.Page; --size) {
        latest = GlyphAtlas::Instance().Get({font, 'W', size});
        ASSERT_LE(std::max(latest.Uv.Right, latest.Uv.Bottom), 1);
    }
    const int version = first.Page->GetVersion();
    // Once a new page has begun, a glyph that the full one holds is made again on the new page.
    // The unchanged version shows that nothing was written to the old one.
    EXPECT_EQ(GlyphAtlas::Instance().Get({font, 'W', 250}).Page, latest.Page);
    EXPECT_EQ(first.Page->GetVersion(), version);
}

TEST(GlyphAtlas, ATextThatChangesSizeDrawsFromAFewSetsOfCharactersOnOnePage)
{
    // A title that grows in, or a label fitted to one box after another, is shown at many sizes in turn.
    const StyledText text = ParsePlainText("The quick brown fox jumps over the lazy dog 0123456789");
    const TextLayout layout = LayOutText(text, Format(false));
    std::set<const Texture*> pages;
    constexpr int Sizes = 100;
    for (int step = 0; step < Sizes; ++step) {
        // Densities run from 0.6 to 0.996, so text of size 30 is shown at about 18 to 30 pixels.
        const float density = 0.6f + 0.004f * static_cast<float>(step);
        DrawList list({1920, 1080});
        const TextMesh mesh(text, layout, "", density);
        mesh.Draw(list, {.XAxis = {density, 0}, .YAxis = {0, density}, .Origin = {10, 500, 0}}, Color::White(),
                  std::ssize(text.Characters));
        for (const DrawList::Batch& batch : list.GetBatches()) {
            pages.insert(batch.Texture.get());
        }
    }
    EXPECT_EQ(pages.size(), 1);
}

TEST(GlyphAtlas, RasterisesAtWholePixelsForSmallTextAndInSmallStepsAbove)
{
    const std::pair<float, float> cases[] = {{0.2f, 1}, {11.4f, 11}, {11.6f, 12}, {23.4f, 23}};
    for (const auto [size, raster] : cases) {
        EXPECT_EQ(GlyphAtlas::RasterSize(size), raster) << size;
    }
    std::set<float> sizes;
    for (float size = 24; size <= 48; size += 0.01f) {
        const float raster = GlyphAtlas::RasterSize(size);
        sizes.insert(raster);
        // Nineteen sizes from 24 to 48 leave 18 equal ratios of 2^(1/18), about 3.9 percent each.
        // The nearest is then at most about 2 percent off, which the tolerance just allows.
        EXPECT_NEAR(raster / size, 1, 0.021f) << size;
    }
    EXPECT_LE(sizes.size(), 19);
    EXPECT_EQ(GlyphAtlas::RasterSize(1000), GlyphAtlas::MaxSize);
}

TEST(GlyphAtlas, APageOfTallAndSmallCharactersIsMostlyFilledBeforeANewOneStarts)
{
    // Tall and small in turn, as a heading and the lines under it ask for them; on shelves as tall as the tallest,
    // the small ones would leave most of the page empty.
    constexpr float PageArea = 1024 * 1024;
    Font* font = &Font::Named("Lato-Bold");
    const std::shared_ptr<const Texture> page = GlyphAtlas::Instance().Get({font, 'W', 60}).Page;
    float used = 0;
    for (int count = 1;; ++count) {
        // Every eighth character is tall. The small addition gives each request a size of its own,
        // so that no glyph is asked for twice and its area counted again.
        const float size = (count % 8 == 0 ? 60 : 12) + 0.001f * static_cast<float>(count);
        const AtlasGlyph glyph = GlyphAtlas::Instance().Get({font, 'A' + static_cast<char32_t>(count % 26), size});
        if (glyph.Page != page) {
            break;
        }
        used += glyph.Box.Width * glyph.Box.Height;
    }
    // The first W and whatever earlier tests left on the page are not counted, so the page is
    // really fuller than this figure.
    EXPECT_GT(used / PageArea, 0.8f);
}

} // namespace
} // namespace Qel
