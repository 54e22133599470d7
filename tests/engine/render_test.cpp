#include "engine/assets/content.h"
#include "engine/platform/surface.h"
#include "engine/platform/window.h"
#include "engine/render/display.h"
#include "engine/render/presenter.h"
#include "engine/render/rasteriser.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"
#include "support/temporary_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <thread>
#include <tuple>
#include <vector>

namespace Qel {
namespace {

constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t Black = 0xFF000000;
/// What shows where nothing is drawn.
constexpr std::uint32_t Night = 0xFF1B1839;
constexpr std::uint32_t Teal = 0xFF008080;

/// As many pixels as the test's display, in one colour.
Sprite Backdrop(std::string name)
{
    return Sprite::FromSvg(std::move(name), R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <rect width="64" height="64" fill="teal"/></svg>)");
}

/// Four pixels square: red above, blue below.
Sprite Flag()
{
    return Sprite::FromSvg("flag", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
        <rect width="4" height="2" fill="red"/><rect y="2" width="4" height="2" fill="blue"/></svg>)");
}

class Drawing : public Testing::EngineTest, public Owner {
protected:
    Bitmap Draw(std::function<void(DrawList&)> paint)
    {
        Display::Instance().SetSize({64, 64});
        const auto onBlack = [paint](DrawList& list) {
            list.AddQuad({}, Whole, Color::Black());
            paint(list);
        };
        Display::Instance().AddPainter(0, {*this, onBlack});
        Bitmap picture = Picture();
        CancelCallbacks();
        return picture;
    }

    static inline const Quad Whole = QuadBetween({0, 0}, {64, 64});
};

TEST_F(Drawing, ASpriteIsUprightAndSharpAtSixteenTimesItsSize)
{
    const Bitmap picture = Draw([](DrawList& list) { list.AddSprite(Flag(), Whole, Color::White()); });
    EXPECT_EQ(picture.At(0, 31), Red);
    EXPECT_EQ(picture.At(63, 32), Blue);
}

TEST_F(Drawing, TintsEffectsAndBlending)
{
    const struct {
        Color Tint;
        SpriteEffect Effect;
        BlendMode Blend;
        std::uint32_t OverGreen;
    } cases[] = {
        {Color::White().WithAlpha(0.2f), SpriteEffect::None, BlendMode::Normal, 0xFF33CC00},
        {Color::White(), SpriteEffect::None, BlendMode::Additive, 0xFFFFFF00},
        {Color::White(), SpriteEffect::Grey, BlendMode::Normal, 0xFF4C4C4C},
        {Color::Hex(0x0000FF), SpriteEffect::Silhouette, BlendMode::Normal, Blue},
    };
    const Sprite flag = Flag();
    for (const auto& [tint, effect, blend, overGreen] : cases) {
        const Bitmap picture = Draw([&](DrawList& list) {
            list.AddQuad({}, Whole, Color::Hex(0x00FF00));
            list.AddSprite(flag, Whole, tint, effect, blend);
        });
        EXPECT_EQ(picture.At(8, 8), overGreen);
    }
}

TEST_F(Drawing, ClipsNestAndARenderTargetShowsItsDrawing)
{
    DrawList drawing({64, 64});
    drawing.PushClip({0, 0}, {32, 64});
    drawing.PushClip({16, 16}, {64, 64});
    drawing.AddSprite(Flag(), Whole, Color::White());
    const auto frozen = std::make_shared<Texture>(drawing);

    const Bitmap picture = Draw([&](DrawList& list) { list.AddQuad({.Texture = frozen}, Whole, Color::White()); });
    EXPECT_EQ(picture.At(16, 0), Red);
    EXPECT_EQ(picture.At(31, 47), Blue);
    EXPECT_EQ(picture.At(15, 0), Black);
    EXPECT_EQ(picture.At(32, 47), Black);
    EXPECT_EQ(picture.At(31, 48), Black);
}

TEST_F(Drawing, ABrokenSpriteIsReportedByName)
{
    const Testing::ExpectedErrors errors("The sprite torn cannot be drawn");
    const Sprite torn = Sprite::FromSvg("torn", R"(<svg width="4" height="4"><g></svg>)");
    EXPECT_EQ(Draw([&](DrawList& list) { list.AddSprite(torn, Whole, Color::White()); }).At(8, 8), Black);
}

TEST_F(Drawing, WhatAnOpaqueQuadOverTheWholePictureHidesIsNotDrawn)
{
    constexpr std::uint32_t Green = 0xFF00FF00;
    const struct {
        Quad Cover;
        float Alpha;
        bool IsBeneathDrawn;
    } cases[] = {
        {Whole, 1, false},
        {Whole, 0.5f, true},
        {QuadBetween({0, 0}, {64, 63}), 1, true},
        {QuadBetween({-10, -10}, {70, 70}), 1, false},
    };
    int number = 0;
    for (const auto& [cover, alpha, isBeneathDrawn] : cases) {
        // A still with a sprite that cannot be drawn: drawing the still at all is reported.
        const std::string name = fmt::format("torn{}", ++number);
        DrawList drawing({64, 64});
        drawing.AddSprite(Sprite::FromSvg(name, R"(<svg width="4" height="4"><g></svg>)"), Whole, Color::White());
        const auto still = std::make_shared<Texture>(drawing);
        std::optional<Testing::ExpectedErrors> errors;
        if (isBeneathDrawn) {
            errors.emplace(fmt::format("The sprite {} cannot be drawn", name));
        }
        const Bitmap picture = Draw([&](DrawList& list) {
            list.AddQuad({.Texture = still}, Whole, Color::White());
            list.AddQuad({}, cover, Color::Hex(0x00FF00).WithAlpha(alpha));
        });
        if (alpha == 1) {
            EXPECT_EQ(picture.At(8, 8), Green) << name;
        }
    }
}

TEST_F(Drawing, AFrameInWhichNothingChangedIsNotDrawn)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window({640, 360});
    const auto texture = std::make_shared<Texture>(Bitmap(2, 2));
    Color tint = Color::White();
    Display::Instance().AddPainter(0,
                                   {*this, [&](DrawList& list) { list.AddQuad({.Texture = texture}, Whole, tint); }});

    EXPECT_TRUE(window.Show());
    EXPECT_FALSE(window.Show());
    tint.A = 0.5f;
    EXPECT_TRUE(window.Show());
    texture->EditPixels().At(0, 0) = Red;
    EXPECT_TRUE(window.Show());
    EXPECT_FALSE(window.Show());
}

TEST_F(Drawing, ASpriteFarLargerThanTheDisplayKeepsOneDetailOfNoMoreThanAFewScreensAndIsNotMadeAgainCoarser)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    const Sprite ground = Sprite::FromSvg("ground", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024"
        height="1024"><rect width="1024" height="1024" fill="green"/></svg>)");
    constexpr std::size_t ScreenBytes = 64 * 64 * 4;
    // At twice the display's side the screen shows a quarter of it, which alone is held: 64 pixels square, and a pixel
    // and a sixteenth of that more on the sides within the sprite.
    constexpr std::size_t ShownBytes = 70 * 70 * 4;
    // Once the screen shows only some of it, it is held whole at a coarse detail too, no more than a thirty-second of
    // the screen, for as long as it is held: 11 pixels square.
    constexpr std::size_t CoarseBytes = 11 * 11 * 4;
    // Shown at these sides, as a camera that comes nearer shows the ground of the base, and then from afar again, as
    // the camera goes back out or a restarted game flies in anew: the finer raster that it has serves for that.
    const struct {
        float Side;
        std::size_t Held;
    } steps[] = {{64, ScreenBytes},
                 {128, ShownBytes + CoarseBytes},
                 {1024, 4 * ScreenBytes + CoarseBytes},
                 {4096, 4 * ScreenBytes + CoarseBytes},
                 {64, 4 * ScreenBytes + CoarseBytes},
                 {32, 4 * ScreenBytes + CoarseBytes}};
    for (const auto& [side, held] : steps) {
        DrawList list({64, 64});
        list.AddSprite(ground, QuadBetween({0, 0}, {side, side}), Color::White());
        EXPECT_EQ(surface.GetRenderer().Capture(list).At(0, 63), 0xFF008000) << side;
        EXPECT_EQ(surface.GetRenderer().GetSpriteBytes(), held) << side;
    }
}

TEST_F(Drawing, LayersLargerThanTheScreenHoldOnlyWhatItShowsOfThemAndDrawItAsTheirWholeWould)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    constexpr std::size_t ScreenBytes = 64 * 64 * 4;
    // As the layers of a fight's backdrop: each reaches past the screen on every side, so that it can drift, and is
    // drawn at a detail at which its whole raster would hold four screens. All are drawn in every frame, so that the
    // cache cannot let any of them go; the screen shows one screen of each.
    const auto layer = [](int index) {
        return Sprite::FromSvg(fmt::format("layer{}", index), R"(<svg xmlns="http://www.w3.org/2000/svg" width="256"
            height="256"><rect width="128" height="128" fill="red"/><rect x="128" width="128" height="128"
            fill="blue"/><rect y="128" width="128" height="128" fill="lime"/><rect x="128" y="128" width="128"
            height="128" fill="white"/></svg>)");
    };
    std::vector<Sprite> layers;
    for (int index = 0; index < 5; ++index) {
        layers.push_back(layer(index));
    }
    DrawList list({64, 64});
    for (const Sprite& sprite : layers) {
        list.AddSprite(sprite, QuadBetween({-32, -32}, {96, 96}), Color::White());
    }
    const Bitmap picture = surface.GetRenderer().Capture(list);
    EXPECT_LE(surface.GetRenderer().GetSpriteBytes(), 5 * 2 * ScreenBytes);
    // The middle of each layer, its four quarters meeting at the middle of the screen.
    for (const auto& [x, y, colour] : {std::tuple{0, 0, Red},
                                       {31, 31, Red},
                                       {63, 0, Blue},
                                       {32, 31, Blue},
                                       {0, 63, 0xFF00FF00},
                                       {31, 32, 0xFF00FF00},
                                       {63, 63, 0xFFFFFFFF}}) {
        EXPECT_EQ(picture.At(x, y), colour) << x << ", " << y;
    }
}

TEST_F(Drawing, ALargeSpriteThatMovesAcrossTheScreenIsDrawnWholeWhereverItStands)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    // Four screens wide, in stripes sixteen pixels wide: red, blue, red and so on from the left. They fill only a band
    // across its middle, clear above and below, as the layers of a backdrop do.
    const Sprite strip = Sprite::FromSvg("strip", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256"
        height="64"><defs><pattern id="stripes" width="32" height="64" patternUnits="userSpaceOnUse"><rect width="16"
        height="64" fill="red"/><rect x="16" width="16" height="64" fill="blue"/></pattern></defs>
        <rect y="16" width="256" height="32" fill="url(#stripes)"/></svg>)svg");
    // Moved on by a few pixels a frame, as a map that is scrolled, then one that jumps to its far end and back.
    std::vector<int> offsets;
    for (int offset = 0; offset <= 192; offset += 6) {
        offsets.push_back(offset);
    }
    offsets.insert(offsets.end(), {0, 192, 100});
    for (const int offset : offsets) {
        DrawList list({64, 64});
        list.AddSprite(strip, QuadBetween({static_cast<float>(-offset), 0}, {256.f - offset, 64}), Color::White());
        const Bitmap picture = surface.GetRenderer().Capture(list);
        for (int x = 0; x < 64; ++x) {
            if (const int across = (x + offset) % 16; across > 1 && across < 14) {
                ASSERT_EQ(picture.At(x, 32), (x + offset) / 16 % 2 ? Blue : Red) << "at " << x << ", moved " << offset;
            }
            ASSERT_EQ(picture.At(x, 4), Night) << "above, at " << x << ", moved " << offset;
            ASSERT_EQ(picture.At(x, 59), Night) << "below, at " << x << ", moved " << offset;
        }
        EXPECT_LE(surface.GetRenderer().GetSpriteBytes(), 4 * 64 * 64 * 4) << offset;
    }
}

TEST_F(Drawing, ArtLoadedAfreshFindsItsRasterAgainAndOtherArtOfTheSameNameDoesNot)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    constexpr std::size_t ScreenBytes = 64 * 64 * 4;
    const auto drawn = [&](const Sprite& sprite) {
        DrawList list({64, 64});
        list.AddSprite(sprite, Whole, Color::White());
        return surface.GetRenderer().Capture(list).At(0, 0);
    };
    const Sprite first = Backdrop("backdrop");
    EXPECT_EQ(drawn(first), Teal);
    // As a restart of the game within the same process loads all of its art again. The first copy is still held, so
    // that a raster made again would stay beside the first.
    EXPECT_EQ(drawn(Backdrop("backdrop")), Teal);
    EXPECT_EQ(surface.GetRenderer().GetSpriteBytes(), ScreenBytes);
    EXPECT_EQ(drawn(Sprite::FromSvg("backdrop", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64"
        height="64"><rect width="64" height="64" fill="navy"/></svg>)")),
              0xFF000080);
}

TEST_F(Drawing, TheRasterOfArtThatNothingHoldsGoesOnceAFrameDoesNotDrawItAndHeldArtKeepsItsRaster)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    constexpr std::size_t ScreenBytes = 64 * 64 * 4;
    const Sprite kept = Backdrop("kept");
    std::optional<Sprite> dropped = Backdrop("dropped");
    {
        DrawList list({64, 64});
        list.AddSprite(kept, Whole, Color::White());
        list.AddSprite(*dropped, QuadBetween({0, 0}, {32, 64}), Color::White());
        surface.GetRenderer().Capture(list);
    }
    EXPECT_EQ(surface.GetRenderer().GetSpriteBytes(), 2 * ScreenBytes);
    // As the game that loaded it goes, when it restarts within the same process.
    dropped.reset();
    surface.GetRenderer().Capture(DrawList({64, 64}));
    EXPECT_EQ(surface.GetRenderer().GetSpriteBytes(), ScreenBytes);
}

TEST_F(Drawing, ChangedRowsOfPixelsAreShownAgainAndTheRestKeepWhatTheyShowed)
{
    // Shown at its own size: four bands of sixteen rows, one pixel wide and stretched across.
    const auto texture = std::make_shared<Texture>(Bitmap(1, 64));
    const auto paintBand = [&](int band, std::uint32_t colour, bool isNamed = true) {
        const RowSpan rows{band * 16, band * 16 + 16};
        Bitmap& pixels = isNamed ? texture->EditPixels(rows) : texture->EditPixels();
        for (int row = rows.Top; row < rows.Bottom; ++row) {
            pixels.At(0, row) = colour;
        }
    };
    const auto bandsShown = [&] {
        const Bitmap picture = Draw([&](DrawList& list) { list.AddQuad({.Texture = texture}, Whole, Color::White()); });
        std::string bands;
        for (const int y : {8, 24, 40, 56}) {
            bands += picture.At(32, y) == Blue ? 'B' : picture.At(32, y) == Red ? 'R' : '?';
        }
        return bands;
    };
    for (int band = 0; band < 4; ++band) {
        paintBand(band, Red, false);
    }
    EXPECT_EQ(bandsShown(), "RRRR");

    paintBand(2, Blue);
    EXPECT_EQ(bandsShown(), "RRBR");
    // Edits since the last drawing add up.
    paintBand(0, Blue);
    paintBand(3, Blue);
    EXPECT_EQ(bandsShown(), "BRBB");
    // Beyond the edits that are remembered, all of it is sent again.
    paintBand(1, Blue);
    for (int edit = 0; edit < 1000; ++edit) {
        paintBand(3, edit % 2 ? Blue : Red);
    }
    EXPECT_EQ(bandsShown(), "BBBB");
}

TEST_F(Drawing, ATextureOfCoverageIsWhiteAtThatOpacityUnderItsTintAndShowsItsChangedRows)
{
    // As a page of characters: a byte a pixel, shown at its own size, one pixel wide and stretched across. The top half
    // is covered, the bottom half not yet.
    Coverage coverage(1, 64);
    for (int row = 0; row < 32; ++row) {
        coverage.At(0, row) = row < 16 ? 0xFF : 0x80;
    }
    const auto texture = std::make_shared<Texture>(std::move(coverage));
    const auto shown = [&] {
        const Bitmap picture =
            Draw([&](DrawList& list) { list.AddQuad({.Texture = texture}, Whole, Color::Hex(0xFF0000)); });
        return std::tuple(picture.At(32, 8), picture.At(32, 24) >> 16 & 0xFF, picture.At(32, 56));
    };
    const auto [full, half, clear] = shown();
    EXPECT_EQ(full, Red);
    EXPECT_NEAR(half, 0x80, 2);
    EXPECT_EQ(clear, Black);

    Coverage& edited = texture->EditCoverage({48, 64});
    for (int row = 48; row < 64; ++row) {
        edited.At(0, row) = 0xFF;
    }
    EXPECT_EQ(std::get<2>(shown()), Red);
}

TEST_F(Drawing, ArtThatComesInAtOnceIsPutOnTheDeviceOverSeveralFrames)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    constexpr std::size_t ScreenBytes = 64 * 64 * 4;
    DrawList list({64, 64});
    for (int layer = 0; layer < 4; ++layer) {
        list.AddSprite(Backdrop(fmt::format("layer{}", layer)), Whole, Color::White().WithAlpha(0.5f));
    }
    int incomplete = 0;
    for (std::size_t held = 0; !surface.GetRenderer().Present(list); held = surface.GetRenderer().GetSpriteBytes()) {
        EXPECT_LE(surface.GetRenderer().GetSpriteBytes() - held, ScreenBytes) << "frame " << incomplete;
        ASSERT_LT(++incomplete, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(incomplete, 3);
    EXPECT_EQ(surface.GetRenderer().GetSpriteBytes(), 4 * ScreenBytes);
}

TEST_F(Drawing, ALargeRasterStaysForAsLongAsItStandsInForAPartStillInTheMaking)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    Renderer& renderer = surface.GetRenderer();
    // Four screens wide, and made so slowly, with its many dots, that a part of it asked for takes far longer than the
    // frames below: as the layers of a fight's backdrop, on a busy machine.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="64">)";
    for (int dot = 0; dot < 40000; ++dot) {
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="2" fill="teal"/>)", dot * 7 % 256, dot * 13 % 64);
    }
    const Sprite strip = Sprite::FromSvg("strip", svg + "</svg>");
    const auto shownFrom = [&strip](float left) {
        DrawList list({64, 64});
        list.AddSprite(strip, QuadBetween({-left, 0}, {256 - left, 64}), Color::White());
        return list;
    };
    renderer.Capture(shownFrom(0));
    const std::size_t standingIn = renderer.GetSpriteBytes();
    ASSERT_GT(standingIn, 0u);

    // Moved on by a few pixels, past what its part was made for: the next part is on its way, and the one made stands
    // in for it, long past the frames after which a large raster that is not drawn goes.
    const DrawList moved = shownFrom(6);
    for (int frame = 0; frame < 70; ++frame) {
        renderer.Present(moved);
        ASSERT_GT(renderer.GetLargeSpriteBytesOnTheirWay(), 0u) << "the part came in at frame " << frame;
        EXPECT_EQ(renderer.GetSpriteBytes(), standingIn) << "frame " << frame;
    }
}

/// The window's presenter on a display whose art threads the test holds, as those of a machine too busy to make its
/// pictures soon. Its frames are drawn on a clock of the test's own, long past, so that none waits for its art.
class LateArt : public Drawing {
protected:
    LateArt()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Display::Instance().SetSize({64, 64});
        Screen.emplace(Surface::Kind::Offscreen, Vec2{64, 64});
        Display::Instance().AddPainter(0, {*this, [this](DrawList& list) {
                                               for (const auto& [sprite, quad] : Painted) {
                                                   list.AddSprite(sprite, quad, Color::White());
                                               }
                                           }});
    }
    void TearDown() override
    {
        GetRenderer().SetArtHeld(false);
        Screen.reset();
        Drawing::TearDown();
    }

    Renderer& GetRenderer() { return Screen->GetRenderer(); }
    /// Shows a frame, and the clock moves on by a frame's time.
    bool ShowFrame()
    {
        Clock += std::chrono::milliseconds(100);
        return Frames.Show(GetRenderer(), Clock);
    }

    /// Shows a frame of these, with their pictures made.
    void ShowWhole(std::vector<std::pair<Sprite, Quad>> sprites)
    {
        Painted = std::move(sprites);
        DrawList list;
        Display::Instance().Paint(list);
        GetRenderer().Capture(list);
        ASSERT_TRUE(ShowFrame());
    }

    std::vector<std::pair<Sprite, Quad>> Painted;
    Presenter Frames;
    std::chrono::steady_clock::time_point Clock = std::chrono::steady_clock::now() - std::chrono::hours(1);

private:
    std::optional<Surface> Screen;
};

/// Four screens wide and one high, teal.
Sprite Strip()
{
    return Sprite::FromSvg("strip", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="64">
        <rect width="256" height="64" fill="teal"/></svg>)");
}

// However long the pictures of a frame take to make, no frame that lacks one is shown, black where it should be, or in
// blocks: the window keeps the whole frame before it until they are there, or a coarse picture of a sprite held in
// parts stands in where the camera has moved past its part, so that a pan goes on, though never for the whole of it.
// On a busy machine the pictures took seconds.
TEST_F(LateArt, NoFrameIsShownThatLacksAPictureStillBeingMade)
{
    constexpr int FramesLongPastALargeRastersStay = 90;
    const Sprite ground = Backdrop("ground");
    const Sprite strip = Strip();
    const auto stripFrom = [&strip](float left) { return std::pair{strip, QuadBetween({-left, 0}, {256 - left, 64})}; };
    const struct {
        std::string_view Way;
        std::vector<std::pair<Sprite, Quad>> Before;
        std::vector<std::pair<Sprite, Quad>> After;
        bool IsHeld;
        /// Shown for longer than a large raster that is not drawn stays, before the pictures are late.
        std::vector<std::pair<Sprite, Quad>> Between = {};
    } ways[] = {
        {"a scene, or a screen that closes over art let go of meanwhile, comes in",
         {{ground, Whole}},
         {{Backdrop("the next scene"), Whole}},
         true},
        {"a camera pans past the part of the ground made", {stripFrom(0)}, {stripFrom(40)}, false},
        {"a button comes in over the scene",
         {{ground, Whole}},
         {{ground, Whole}, {Flag(), QuadBetween({24, 24}, {40, 40})}},
         true},
        // Its coarse picture, small, stays and would stand in alone, in blocks, as a chapter's map did on a wide
        // display as it opened.
        {"a screen opens again on a sprite held in parts whose parts have gone meanwhile",
         {stripFrom(0)},
         {stripFrom(0)},
         true,
         {{ground, Whole}}},
    };
    for (const auto& [way, before, after, isHeld, between] : ways) {
        ShowWhole(before);
        ASSERT_EQ(GetRenderer().GetSpritesLeftOut(), 0) << way;
        if (!between.empty()) {
            ShowWhole(between);
            DrawList list;
            Display::Instance().Paint(list);
            for (int frame = 0; frame < FramesLongPastALargeRastersStay; ++frame) {
                GetRenderer().Present(list);
            }
        }

        GetRenderer().SetArtHeld(true);
        Painted = after;
        int shown = 0;
        for (int frame = 1; frame <= 50; ++frame) {
            if (!ShowFrame()) {
                continue;
            }
            ++shown;
            if (GetRenderer().GetSpritesLeftOut() > 0) {
                ADD_FAILURE() << way << ": a frame that lacked " << GetRenderer().GetSpritesLeftOut()
                              << " pictures was shown after " << frame * 100 << " ms";
                break;
            }
        }
        EXPECT_EQ(shown == 0, isHeld) << way << ": " << shown << " frames shown";
        if (isHeld) {
            // Drawn away from the window, which a display with no second buffer, as a virtual one, shows at once.
            EXPECT_EQ(GetRenderer().ReadWindow().At(32, 32), Teal) << way << ": the window shows the frame held";
            // No one sees the frame held, which is drawn at a quarter of the window's side.
            EXPECT_EQ(GetRenderer().GetHeldFrameBytes(), std::size_t{16} * 16 * 4) << way;
        }
        GetRenderer().SetArtHeld(false);
        // Then a frame that has all its pictures at their own detail.
        for (int frame = 0; !ShowFrame() || Display::Instance().IsArtOnItsWay(); ++frame) {
            ASSERT_LT(frame, 1000) << way << ": its pictures never came";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(GetRenderer().GetSpritesLeftOut(), 0) << way;
    }
}

// A picture that cannot be made holds nothing up: the frame shows without it as soon as that is known.
TEST_F(LateArt, AFrameWithAPictureThatCannotBeMadeIsShownWithoutIt)
{
    const Testing::ExpectedErrors errors("The sprite torn cannot be drawn");
    const Sprite ground = Backdrop("ground");
    ShowWhole({{ground, Whole}});
    Painted.emplace_back(Sprite::FromSvg("torn", R"(<svg width="4" height="4"><g></svg>)"), Whole);
    // Each frame as long on the wall clock as on the window's.
    for (int frame = 0; !ShowFrame(); ++frame) {
        ASSERT_LT(frame, 15) << "the frame was held for a picture that cannot be made";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(GetRenderer().GetSpritesLeftOut(), 1);
}

/// A square whose raster, drawn at its own size, takes a mebibyte: less than a screen of the display that the cache's
/// tests use, so that none of them counts as large. Its many dots take some milliseconds to make, so that a raster
/// asked for anew is never there the moment it is asked for.
Sprite Tile(std::string name)
{
    static const std::string svg = [] {
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">)"
                           R"(<rect width="512" height="512" fill="teal"/>)";
        for (int dot = 0; dot < 2000; ++dot) {
            text += fmt::format(R"(<circle cx="{}" cy="{}" r="5" fill="navy"/>)", dot * 7 % 512, dot * 13 % 512);
        }
        return text + "</svg>";
    }();
    return Sprite::FromSvg(std::move(name), svg);
}
constexpr std::size_t TileBytes = std::size_t{512} * 512 * 4;
/// Four tiles to the screen.
constexpr Vec2 TiledDisplay{1024, 1024};

/// The sprite cache on a display that tiles fill a quarter of each.
class SpriteCaching : public Drawing {
protected:
    SpriteCaching()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Display::Instance().SetSize(TiledDisplay);
        Tiled.emplace(Surface::Kind::Offscreen, TiledDisplay);
    }
    void TearDown() override
    {
        Tiled.reset();
        Drawing::TearDown();
    }

    Renderer& GetRenderer() { return Tiled->GetRenderer(); }
    /// The tiles, each at its own size, one over the other.
    static DrawList ListOf(std::span<const Sprite> tiles)
    {
        DrawList list(TiledDisplay);
        for (const Sprite& tile : tiles) {
            list.AddSprite(tile, QuadBetween({0, 0}, {512, 512}), Color::White().WithAlpha(0.5f));
        }
        return list;
    }

    static constexpr std::size_t Fit = SpriteCache::BudgetBytes / TileBytes;

private:
    std::optional<Surface> Tiled;
};

TEST_F(SpriteCaching, ArtThatComesInAtOnceMakesRoomForItselfAtOnce)
{
    // One a frame, until the cache holds all that its budget lets it.
    std::vector<Sprite> held;
    for (std::size_t frame = 0; frame < Fit + 8; ++frame) {
        held.push_back(Tile(fmt::format("tile{}", held.size())));
        GetRenderer().Capture(ListOf({&held.back(), 1}));
    }
    ASSERT_EQ(GetRenderer().GetSpriteBytes(), Fit * TileBytes);

    // A screen that takes the whole budget by itself: it keeps, of all that came before, only the spare.
    std::vector<Sprite> atOnce;
    for (std::size_t i = 0; i < Fit; ++i) {
        atOnce.push_back(Tile(fmt::format("at once {}", i)));
    }
    GetRenderer().Capture(ListOf(atOnce));
    EXPECT_EQ(GetRenderer().GetSpriteBytes(), Fit * TileBytes + SpriteCache::SpareBytes);
    // The spare is what was drawn just before.
    const std::size_t spare = SpriteCache::SpareBytes / TileBytes;
    const auto longAgo = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_TRUE(GetRenderer().Present(ListOf({&held[held.size() - spare], 1}), longAgo));
    EXPECT_FALSE(GetRenderer().Present(ListOf({&held[held.size() - spare - 1], 1}), longAgo));
}

TEST_F(SpriteCaching, TheCacheKeepsTheArtDrawnMostLatelyWithinItsBudgetAndDrawsItAgainAtOnce)
{
    Renderer& renderer = GetRenderer();
    // Screens seen one after another, each with a tile of its own, all of them still loaded, as a game's art is.
    std::vector<Sprite> tiles;
    const auto listOf = [](const Sprite& tile) { return ListOf({&tile, 1}); };
    const std::size_t seen = Fit + 8;
    for (std::size_t screen = 0; screen < seen; ++screen) {
        tiles.push_back(Tile(fmt::format("tile{}", screen)));
        renderer.Capture(listOf(tiles.back()));
        ASSERT_LE(renderer.GetSpriteBytes(), SpriteCache::BudgetBytes) << "after " << screen + 1;
    }
    EXPECT_EQ(renderer.GetSpriteBytes(), Fit * TileBytes);

    // The oldest of those kept is seen again, and then a new one: the one that goes is the one seen longest ago, not
    // the one that came in first.
    const std::size_t oldestKept = seen - Fit;
    const auto longAgo = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_TRUE(renderer.Present(listOf(tiles[oldestKept]), longAgo));
    tiles.push_back(Tile("new"));
    renderer.Capture(listOf(tiles.back()));
    EXPECT_LE(renderer.GetSpriteBytes(), SpriteCache::BudgetBytes);
    // A frame long past its start waits for no art: what it must make afresh is missing from it.
    EXPECT_TRUE(renderer.Present(listOf(tiles.back()), longAgo));
    EXPECT_TRUE(renderer.Present(listOf(tiles[oldestKept]), longAgo));
    EXPECT_TRUE(renderer.Present(listOf(tiles[seen - 1]), longAgo));
    EXPECT_FALSE(renderer.Present(listOf(tiles[oldestKept + 1]), longAgo));
    EXPECT_FALSE(renderer.Present(listOf(tiles[0]), longAgo));
}

TEST_F(Drawing, LateArtIsWaitedForOnlyEarlyInTheFrame)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    const Surface surface(Surface::Kind::Offscreen, {64, 64});
    // Made in a millisecond or so: in time for a frame that waits, but not there the moment it is asked for.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)";
    for (int dot = 0; dot < 300; ++dot) {
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="3" fill="teal"/>)", dot % 64, dot / 64 % 64);
    }
    DrawList list({64, 64});
    list.AddSprite(Sprite::FromSvg("dots", svg + "</svg>"), Whole, Color::White());

    // A frame that has spent its time building a screen shows it without the art, rather than wait for it.
    EXPECT_FALSE(surface.GetRenderer().Present(list, std::chrono::steady_clock::now() - std::chrono::seconds(1)));
}

TEST_F(Drawing, ADisplayOpenedAfterAnotherHasClosedShowsItsFrames)
{
    // Each display loads the graphics library afresh, perhaps elsewhere in memory, and unloads it when it closes.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Display::Instance().SetSize({64, 64});
    DrawList list({64, 64});
    list.AddQuad({}, Whole, Color::Hex(0x00FF00));
    for (int display = 0; display < 8; ++display) {
        const Surface surface(Surface::Kind::Offscreen, {64, 64});
        EXPECT_TRUE(surface.GetRenderer().Present(list));
        EXPECT_TRUE(surface.GetRenderer().Present(list));
    }
}

TEST(Rasteriser, MakesAPictureLargerThanItMakesAtOnceAndThoseQueuedBehindIt)
{
    Rasteriser workers;
    const Sprite large = Sprite::FromSvg("large", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600"
        height="1600"><rect width="1600" height="1600" fill="teal"/></svg>)");
    std::vector<std::future<Bitmap>> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(workers.Request(large, 1, SpriteEffect::None));
        pictures.push_back(workers.Request(Flag(), 1, SpriteEffect::None));
    }
    for (std::future<Bitmap>& picture : pictures) {
        ASSERT_EQ(picture.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_GT(picture.get().Width, 0);
    }
}

TEST(Rasteriser, MakesASmallPictureBesideALargeOneRatherThanAfterIt)
{
    Rasteriser workers;
    // Larger than a full-HD screen, and slow to make with its many dots: as a part of the ground on a busy machine.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="1600">)";
    for (int dot = 0; dot < 4000; ++dot) {
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="8" fill="teal"/>)", dot * 7 % 1600, dot * 13 % 1600);
    }
    std::future<Bitmap> large = workers.Request(Sprite::FromSvg("large", svg + "</svg>"), 1, SpriteEffect::None);
    std::future<Bitmap> small = workers.Request(Flag(), 1, SpriteEffect::None);
    ASSERT_EQ(small.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_NE(large.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(large.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

TEST(DrawList, NeighboursShareABatchAndWhatCannotBeSeenIsDropped)
{
    const Sprite flag = Flag();
    DrawList list({64, 64});
    list.AddSprite(flag, QuadBetween({0, 0}, {4, 4}), Color::White());
    list.AddQuad({}, QuadBetween({70, 0}, {80, 4}), Color::White());
    list.AddQuad({}, QuadBetween({0, 0}, {4, 4}), Color::Clear());
    list.AddSprite(flag, QuadBetween({8, 0}, {12, 4}), Color::Black(), SpriteEffect::None, BlendMode::Additive);
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].Detail, 0);
    EXPECT_EQ(list.GetBatches()[0].VertexCount, 8);
}

TEST(Sprite, ReadsItsMeasuresFromTheRootElement)
{
    const Sprite sprite = Sprite::FromSvg("panel", R"(<svg stroke-width="9" viewBox="0,0, 200 100"
        data-anchor='50 75' data-slice="1 2 3 4.5"><rect width="7" height="7"/></svg>)");
    EXPECT_EQ(sprite.GetSize(), Vec2(200, 100));
    EXPECT_EQ(sprite.GetPivot(), Vec2(0.25f, 0.25f));
    EXPECT_EQ(sprite.GetSlice(), (SliceInsets{1, 2, 3, 4.5f}));
    EXPECT_THROW(Sprite::FromSvg("bare", "<svg/>"), AssetError);
    EXPECT_THROW(Sprite::FromSvg("odd", R"(<svg width="4" height="4" data-slice="1"/>)"), AssetError);
}

// The start measures every picture it looks for, so it reads no further than the root element, wherever that begins,
// but for the file's last bytes, which must close it; and it fails as the loading would, on a picture cut short after
// its root tag too, which gives its size but would draw nothing.
TEST(Sprite, IsMeasuredFromNoMoreThanItsRootElementAndFailsAsItsLoadWould)
{
    const std::filesystem::path root = Content::GetRoot();
    {
        const Testing::TemporaryContent files;
        const std::string prolog = fmt::format("<?xml version=\"1.0\"?><!--{}-->", std::string(700, '-'));
        const std::string tag = R"(<svg width="8" height="8">)";
        files.Write("art/late.svg", prolog + tag + "not the rest of a picture</svg>\n");
        files.Write("art/cut.svg", prolog + tag.substr(0, 12));
        files.Write("art/unclosed.svg", prolog + tag + "<rect width=\"8\" height=\"");
        files.Write("art/empty.svg", "");
        EXPECT_NO_THROW(Sprite::Measure("late"));
        for (const std::string_view broken : {"cut", "unclosed", "empty", "absent"}) {
            SCOPED_TRACE(broken);
            std::string measured;
            std::string loaded;
            try {
                Sprite::Measure(broken);
            } catch (const AssetError& error) {
                measured = error.what();
            }
            try {
                Sprite::Load(broken);
            } catch (const AssetError& error) {
                loaded = error.what();
            }
            EXPECT_FALSE(measured.empty());
            EXPECT_EQ(measured, loaded);
        }
    }
    EXPECT_EQ(Content::GetRoot(), root) << "the test's content outlived its folder";
}

// A drawing program may leave a comment, a processing instruction or blank lines after the picture's close, or write
// the end tag with a space: the picture is whole, and is measured, loaded and drawn. Only a root left open is refused.
TEST(Sprite, IsWholeWhateverWhiteSpaceOrCommentsFollowItsClose)
{
    const std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                R"(<rect width="8" height="8" fill="#f00"/>)";
    const struct {
        const char* Name;
        std::string Svg;
        bool Whole;
    } cases[] = {
        {"a comment after the close", picture + "</svg>\n<!-- made with a drawing program -->\n", true},
        {"a processing instruction and a comment", picture + "</svg><?editor page=\"1\"?>\n<!-- a -->", true},
        {"white space in the end tag", picture + "</svg \n>", true},
        {"blank lines longer than a tail's old reach", picture + "</svg>" + std::string(100, '\n'), true},
        {"a comment where the close should be", picture + "<!-- </svg> -->", false},
        {"an end tag cut short", picture + "</sv", false},
        {"a close of another element", picture + "<g></g>", false},
    };
    const Testing::TemporaryContent files;
    int index = 0;
    for (const auto& [name, svg, whole] : cases) {
        SCOPED_TRACE(name);
        const std::string address = fmt::format("case_{}", index++);
        files.Write(fmt::format("art/{}.svg", address), svg);
        if (whole) {
            EXPECT_NO_THROW(Sprite::Measure(address));
            const Bitmap bitmap = Rasterise(Sprite::FromSvg(address, svg), 1);
            EXPECT_TRUE(std::ranges::any_of(bitmap.Pixels, [](std::uint32_t pixel) { return pixel != 0; }));
        } else {
            EXPECT_THROW(Sprite::Measure(address), AssetError);
            EXPECT_THROW(Sprite::FromSvg(address, svg), AssetError);
        }
    }
}

// The start refuses a picture that the renderer would not draw: a root named svg in a mistyped namespace is the
// likeliest hand edit, and the renderer draws none of it.
TEST(Sprite, TheStartsCheckRefusesWhatTheRendererRefuses)
{
    const struct {
        const char* Root;
        bool Drawn;
    } cases[] = {
        {R"(svg xmlns="http://www.w3.org/2000/svg")", true},
        {"svg", true},
        {R"(svg xmlns="https://www.w3.org/2000/svg")", false},
        {R"(svg xmlns="http://www.w3.org/2000/svg/")", false},
        {R"(svg xmlns="urn:other")", false},
    };
    for (const auto& [root, drawn] : cases) {
        SCOPED_TRACE(root);
        const std::string svg = fmt::format(R"(<{} width="8" height="8"><rect width="8" height="8"/></{}>)", root,
                                            std::string_view(root).substr(0, std::string_view(root).find(' ')));
        const Sprite sprite = Sprite::FromSvg("case", svg);
        if (drawn) {
            EXPECT_NO_THROW(Rasterise(sprite, 1));
            EXPECT_NO_THROW(RequireDrawable(sprite));
        } else {
            EXPECT_THROW(Rasterise(sprite, 1), AssetError) << "the renderer draws it";
            EXPECT_THROW(RequireDrawable(sprite), AssetError) << "the start's check passes it";
        }
    }
}

TEST(Sprite, EveryPictureInTheContentCanBeDrawn)
{
    const auto art = Content::Locate("art");
    for (const auto& file : std::filesystem::recursive_directory_iterator(art)) {
        if (file.path().extension() == ".svg") {
            const std::string address = file.path().lexically_relative(art).replace_extension();
            EXPECT_NO_THROW(Rasterise(Sprite::Load(address), 1 / 16.0f)) << address;
        }
    }
}

} // namespace
} // namespace Qel
