/*
 * Checks how room is shared out and where interface elements end up. ShareSpace is called
 * directly; the other tests show a small tree, find its parts by name and compare their rectangles
 * in screen pixels, measured from the bottom left. Changes to a tree that is already shown are
 * mostly followed by a Step, because groups arrange their children during a frame and not in the
 * setter.
 */
#include "engine/assets/resource.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_change.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test.h"
#include "engine/ui/world_canvas.h"
#include "engine/world/world_view.h"

namespace Qel {

namespace {

using UiLayout = Testing::UiTest;

TEST(ShareSpace, GrowsByWeightAndWrapsBeforeItShrinks)
{
    struct Case {
        std::vector<SpaceClaim> Claims;
        float Available;
        std::vector<float> Sizes;
    };
    // The first number is the least a claim is cut down to, and the last is what it takes without
    // a weight if there is room: a word gets 50 to 100, a list 20 to 500.
    const Extent word{50, 100, 100};
    const Extent list{20, 20, 500};
    // Weights divide the whole room, not what is left over: 800 at 1, 1 and 2 gives 200, 200 and
    // 400. In 120 an even share would be 60, less than the word's 100, so the word keeps 100 and
    // the other gets 20. In 90 the list falls to its 20 and the word takes 70. In 10 both stay at
    // their least and overflow.
    const Case cases[] = {
        {{{word}, {word}}, 400, {100, 100}},
        {{{word, 1}, {{}, 1}, {{}, 2}}, 800, {200, 200, 400}},
        {{{word, 1}, {{}, 1}}, 120, {100, 20}},
        {{{word}, {list}}, 300, {100, 200}},
        {{{word}, {list, 1}}, 90, {70, 20}},
        {{{word}, {Extent::Exactly(80)}}, 10, {50, 80}},
        // A grower at its most leaves the rest to the others, or else unshared.
        {{{word, 1, 150}, {{}, 1}}, 400, {150, 250}},
        {{{{}, 1, 100}, {{}, 1, 50}}, 400, {100, 50}},
        {{{Extent::Exactly(300), 1}, {{}, 1, 50}, {{}, 1}}, 600, {300, 50, 250}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ShareSpace(each.Claims, each.Available), each.Sizes);
    }
}

TEST_F(UiLayout, AnchorsFollowTheScreenAndItsSafeArea)
{
    Show(SafeArea(Box("Corner").Size(100, 50).Anchor(Align::TopRight, 10), Box("Sheet").Fill(10, 20, 30, 40),
                  Box("Bar").Height(60).Dock(Align::Bottom)));
    // The margin of 10 is taken from the top right: 1920 - 10 - 100 = 1810 and 1080 - 10 - 50 =
    // 1020.
    EXPECT_EQ(RectOf("Corner"), (Rect{1810, 1020, 100, 50}));
    // The insets go left, top, right, bottom: the width is 1920 - 10 - 30 and the height 1080 - 20
    // - 40. As offsets from the top right corner, the right and top ones turn negative.
    EXPECT_EQ(RectOf("Sheet"), (Rect{10, 40, 1880, 1020}));
    EXPECT_EQ(Find("Sheet").GetOffsetMax(), Vec2(-30, -20));

    // The padding follows once the change has settled, which the watcher of the device says.
    Node("Device").With<NotchHandling::DeviceChange>().Spawn();
    Step();
    Display::Instance().SetSize({960, 720});
    Display::Instance().SetSafeInsets({.Right = 60});
    Step();
    // The scale has already followed the screen, halving the bar's 60 to 30, while the width still
    // ignores the inset.
    EXPECT_EQ(RectOf("Bar"), (Rect{0, 0, 960, 30})) << "not yet";
    Wait(1.1f);
    // Sizes and margins are halved and the inset of 60 comes off the right: 960 - 60 - 5 - 50 =
    // 845.
    EXPECT_EQ(RectOf("Corner"), (Rect{845, 690, 50, 25}));
    EXPECT_EQ(RectOf("Bar"), (Rect{0, 0, 900, 30}));

    // Matching the height instead of the width makes the canvas 1080 units high again, whatever
    // the shape of the screen.
    Root->RequireComponent<CanvasScaler>().SetMatchWidthOrHeight(1);
    Step();
    EXPECT_FLOAT_EQ(Root->RequireComponent<RectTransform>().GetSize().y, 1080);
}

TEST_F(UiLayout, AMovedRectangleKeepsItsAnchorsOrItsPlace)
{
    Display::Instance().SetSize({960, 540});
    Show(Box("Small").Size(200));
    Resource::SpawnThenAttach(Box("Tag").Size(20).Anchor(Align::BottomLeft), Root, true);
    EXPECT_EQ(RectOf("Tag"), (Rect{0, 0, 10, 10}));
    Find("Tag").GetObject().SetParent(Find("Small"));
    // At half scale Small is 100 pixels wide in the middle of 960 by 540, so its corner is at 430,
    // 220. The tag keeps its anchor and moves to that corner.
    EXPECT_EQ(RectOf("Tag"), (Rect{430, 220, 10, 10}));
    Find("Tag").GetObject().SetParent(Root, true);
    // The frame must not put the tag back to its anchor's corner after the move that kept its
    // place.
    Step();
    EXPECT_EQ(RectOf("Tag"), (Rect{430, 220, 10, 10}));
}

TEST_F(UiLayout, GroupsFitTheirChildrenAsTheyComeAndGo)
{
    Show(Column(Row(Box("A").Size(100, 40), Box("B").Grow(), Box("Float").Size(500).Anchor(Align::Top)).Gap(10),
                Box("C").Size(300, 20))
             .Name("Group")
             .Padding(5)
             .Gap(10)
             .Anchor(Align::BottomLeft));
    // Width is C's 300 and twice the padding of 5; height is 5 + 40 + 10 + 20 + 5. Float has an
    // anchor of its own and so stands outside the row: its 500 counts for nothing.
    EXPECT_EQ(RectOf("Group"), (Rect{0, 0, 310, 80}));
    EXPECT_EQ(RectOf("B"), (Rect{115, 35, 190, 40}));

    Find("A").SetActive(false);
    Find("C").SetSizeDelta({200, 30});
    Step();
    // With A gone the row has no height but still stands in the column, so the gap stays: 5 + 0 +
    // 10 + 30 + 5 = 50.
    EXPECT_EQ(RectOf("Group"), (Rect{0, 0, 210, 50}));

    Find("A").SetActive(true);
    Find("C").DestroyObject();
    Step();
    // The row alone is left. B has shrunk to nothing, yet the gap before it counts: 100 + 10 + 0
    // and the padding make 120.
    EXPECT_EQ(RectOf("Group"), (Rect{0, 0, 120, 50}));
}

TEST_F(UiLayout, RoomThatAGrowerCannotTakeGoesToTheOthersOrToTheRowsAlignment)
{
    Show(Row(Box("Capped").Grow().MaxWidth(100), Box("Open").Grow()).Name("Shared").Gap(0).Width(500).Height(40));
    EXPECT_EQ(RectOf("Capped").Width, 100);
    EXPECT_EQ(RectOf("Open").Width, 400);

    // Both growers are now capped, at 100 and 200, which leaves 200 of the 500 unclaimed, half of
    // it on each side.
    Find("Open").EditHints().MaxSize.x = 200;
    Step();
    // The two stand together in the middle, rather than the first in the middle of a cell as wide as the spare room.
    EXPECT_EQ(RectOf("Capped").X - RectOf("Shared").X, 100);
    EXPECT_EQ(RectOf("Open").X - RectOf("Shared").X, 200);
}

TEST_F(UiLayout, AGridTakesTheColumnsThatFit)
{
    Node grid = Grid().Name("Grid").Gap(10).Width(340).Anchor(Align::BottomLeft);
    for (const char* name : {"A", "B", "C", "D"}) {
        grid.Child(Box(name).Size(100, 50));
    }
    Show(grid);
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 340; a fourth would need 430. The spare 20
    // is split, so columns start at 10.
    EXPECT_EQ(RectOf("C"), (Rect{230, 60, 100, 50}));
    EXPECT_EQ(RectOf("D"), (Rect{10, 0, 100, 50}));

    Find<GridLayout>("Grid").SetColumnCount(1);
    Step();
    // Four rows of 50 with gaps of 10 put the first at 180, and the single column is centred: (340
    // - 100) / 2 = 120.
    EXPECT_EQ(RectOf("A"), (Rect{120, 180, 100, 50}));

    // A grid of rewards puts its short rows, the last and an only one, in the middle under the full ones.
    Find<GridLayout>("Grid").SetColumnCount(GridLayout::AsManyAsFit);
    Find<GridLayout>("Grid").SetCentresShortRows(true);
    Step();
    EXPECT_EQ(RectOf("A"), (Rect{10, 60, 100, 50}));
    EXPECT_EQ(RectOf("D"), (Rect{120, 0, 100, 50}));
    Find("B").SetActive(false);
    Find("C").SetActive(false);
    Find("D").SetActive(false);
    Step();
    EXPECT_EQ(RectOf("A").Center().x, RectOf("Grid").Center().x);
}

TEST_F(UiLayout, AChangeLeavesOtherBranchesAndMovedNeighboursAlone)
{
    struct CountingStack : StackLayout {
        int Runs = 0;
        // Counts instead of arranging, so the test can tell whether this branch was laid out
        // again.
        void Arrange() override { ++Runs; }
    };
    Show(Column(Box("Still").Size(50).With<CountingStack>(), Words("1", {}).Name("Clock")).Width(400));
    const Vec2 tweened = Find("Still").GetAnchoredPosition() + Vec2(30, 0);
    Find("Still").SetAnchoredPosition(tweened);
    Find<Text>("Clock").SetText("12:00");
    Step(2);
    // The one run is that of the first layout. Had the clock's new text arranged this branch again
    // or rewritten its position, a tween moving it would be undone.
    EXPECT_EQ(Find<CountingStack>("Still").Runs, 1);
    EXPECT_EQ(Find("Still").GetAnchoredPosition(), tweened);
}

TEST_F(UiLayout, TextWrapsThenShrinksThenReportsItsOverflow)
{
    Show(Column(Words("one two three four five six", {}).Wrap().Name("Text")).Name("Frame").Width(220));
    Text& text = Find<Text>("Text");
    // Two lines at the full size of 32, each 1.2 times as high, make 76.8.
    EXPECT_NEAR(RectOf("Frame").Height, 2 * 32 * 1.2f, 0.01f);

    Find("Frame").SetSizeDelta({220, 60});
    Step();
    EXPECT_LT(text.GetShownFontSize(), 32);
    EXPECT_FALSE(text.Overflows());

    Find("Frame").SetSizeDelta({220, 20});
    Step();
    EXPECT_TRUE(text.Overflows());
}

TEST_F(UiLayout, TextCountsCodePointsAndFindsItsLinks)
{
    Show(Words("ñu <link=\"go\">más</link>", {}).Name("Text"));
    Text& text = Find<Text>("Text");
    // The accented letters take two bytes each in UTF-8, so counting bytes would give 8.
    EXPECT_EQ(text.GetCharacterCount(), 6);
    EXPECT_EQ(text.FindLink(Center("Text") + Vec2(30, 0)), "go");
    EXPECT_FALSE(text.FindLink(Center("Text") - Vec2(30, 0)));

    text.SetVisibleCharacters(4);
    DrawList list;
    Display::Instance().Paint(list);
    // The four visible characters include the blank, which draws nothing; the other three have
    // four corners each.
    EXPECT_EQ(list.GetVertices().size(), 3u * 4);
}

TEST_F(UiLayout, APictureKeepsItsShapeAndFillsFromItsSide)
{
    const Sprite wide = Sprite::FromSvg("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
        <rect width="100" height="100" fill="#F00"/><rect x="100" width="100" height="100" fill="#00F"/></svg>)");
    Show(Qel::Picture().Name("Art").Height(50).Anchor(Align::TopLeft));
    Image& art = Find<Image>("Art");
    art.SetSprite(wide);
    // Samples the middle of the left and the right half. The mask keeps red and blue and drops the
    // rest of the pixel.
    const auto halves = [&] {
        const Bitmap picture = Picture();
        return std::pair(picture.At(25, 25) & 0xFF00FF, picture.At(75, 25) & 0xFF00FF);
    };
    EXPECT_EQ(halves(), std::pair(0xFF0000u, 0x0000FFu));
    // The part shown starts halfway across and is a full picture wide, so it wraps round and the
    // halves change places.
    art.SetUvRect({0.5f, 0, 1, 1});
    EXPECT_EQ(halves(), std::pair(0x0000FFu, 0xFF0000u));
    art.SetUvRect({0, 0, 1, 1});
    // Half a clockwise turn uncovers the right half, the blue one; mirroring moves it to the left
    // and leaves the right empty.
    art.Fill = FillMethod::Clockwise;
    art.SetFillAmount(0.5f);
    art.Mirrored = true;
    EXPECT_EQ(halves().first, 0x0000FFu);
    EXPECT_NE(halves().second, 0xFF0000u);
}

TEST_F(UiLayout, ABackgroundLiesBehindTheTextOfItsOwnObject)
{
    Show(Words("A", {}).Name("Text").Background(Color::Black()));
    DrawList list;
    Display::Instance().Paint(list);
    // Glyphs draw from a texture and a plain background does not, so a textured last batch means
    // that the text lies on top.
    EXPECT_TRUE(list.GetBatches().back().Texture);
    EXPECT_EQ(Find<Text>("Text").GetColor(), Color::White());
}

TEST_F(UiLayout, AWorldCanvasMeasuresInArtPixels)
{
    SceneObject& plate = Node().Position({2, 1, 0}).With<WorldCanvas>().Child(ColorBox({}).Size(100, 20)).Spawn();
    DrawList list({1920, 1080});
    plate.RequireComponent<WorldCanvas>().Draw(list, {.Zoom = 200, .ScreenSize = {1920, 1080}});
    ASSERT_EQ(list.GetVertices().size(), 4u);
    // The plate's middle is 2 * 200 right of the screen's and 200 above it, with Y counted
    // downwards here. Half the box, 50 by 10, covers 100 by 20 on the screen, so at this zoom an
    // art pixel is two screen pixels, or a hundredth of a world unit.
    EXPECT_FLOAT_EQ(list.GetVertices()[0].X, 960 + 400 - 100);
    EXPECT_FLOAT_EQ(list.GetVertices()[0].Y, 540 - 200 + 20);
}

} // namespace
} // namespace Qel
