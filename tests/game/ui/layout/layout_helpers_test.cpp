/*
 * Checks the layout components by what they do to real objects: a test spawns a tree of nodes,
 * lets frames pass and compares screen rectangles with places worked out by hand. Show puts the
 * tree on a canvas, Cells supplies plain boxes of a known size, and RoomFor sets up a room with
 * GrowToRoom. The nodes a test keeps still lead to the spawned objects, which is how it reaches
 * their components afterwards. Unless a test sets another size, the numbers count on a screen of
 * 1920 by 1080 with y running up from the bottom.
 */
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/world/flat_camera.h"
#include "game/ui/layout/aligned_grid_layout.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/layout/clamp_rect_tranform_size.h"
#include "game/ui/layout/fit_width.h"
#include "game/ui/layout/flow_layout.h"
#include "game/ui/layout/grow_to_room.h"
#include "game/ui/layout/input_utility.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/layout/scroll_view_extensions.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/layout/shrink_to_fit.h"
#include "support/frames.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace Qel::UI {
namespace {

using Testing::StepFrames;

// The two frames give the layouts, and the components that act once a frame, time to run before
// the caller measures anything.
void Show(const Node& node)
{
    ScreenCanvas("Screen").Child(node).Spawn();
    StepFrames(2, 0.1f);
}

// The boxes are not spawned yet: a caller either hands them to a layout or spawns them later into
// one that already stands.
std::vector<Node> Cells(int count, Vec2 size = {100, 100})
{
    std::vector<Node> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back(Box().Size(size.x, size.y));
    }
    return cells;
}

/// A room of `size` into which `child` grows, with `content` as its list or lines of cards.
Node RoomFor(Vec2 size, const Node& child, const Node& content, float margin)
{
    return Box("Room").Size(size.x, size.y).Child(child).With<GrowToRoom>([&](GrowToRoom& grow) {
        grow.Margin = margin;
        grow.Content = content.Get<RectTransform>();
    });
}

TEST(AlignedGridLayoutTest, ShortLinesKeepTheirPlacesInTheFullGrid)
{
    using enum AlignedGridLayout::Corner;
    using enum AlignedGridLayout::Constraint;
    // Cells of 100 with gaps of 10 stand 110 apart. With a fixed count the third cell opens a
    // second line. The flexible grid fits five columns in 600, 5 * 110 - 10 = 540 wide, and it is
    // this full width that is aligned: the spare 60 puts the first column at 30, not at 140, where
    // three cells alone would start. From the upper right the first cell is the fifth column, at
    // 30 + 440 = 470.
    const struct {
        AlignedGridLayout::Constraint Constraint;
        AlignedGridLayout::Corner Corner;
        Axis StartAxis;
        Align Alignment;
        // Measured from the box's top left corner with y running down.
        std::vector<Vec2> TopLefts;
    } cases[] = {
        {FixedColumnCount, UpperLeft, Horizontal, Align::TopLeft, {{0, 0}, {110, 0}, {0, 110}}},
        {FixedColumnCount, LowerLeft, Horizontal, Align::TopLeft, {{0, 110}, {110, 110}, {0, 0}}},
        {FixedRowCount, UpperLeft, Vertical, Align::TopLeft, {{0, 0}, {0, 110}, {110, 0}}},
        {Flexible, UpperLeft, Horizontal, Align::Center, {{30, 150}, {140, 150}, {250, 150}}},
        {Flexible, UpperRight, Horizontal, Align::Top, {{470, 0}, {360, 0}, {250, 0}}},
    };
    for (const auto& row : cases) {
        const std::vector<Node> cells = Cells(3);
        const auto configure = [&](AlignedGridLayout& grid) {
            grid.SetConstraint(row.Constraint);
            grid.SetStartCorner(row.Corner);
            grid.SetStartAxis(row.StartAxis);
            grid.SetAlignment(row.Alignment);
            grid.SetSpacing({10, 10});
        };
        Show(Box().With<AlignedGridLayout>(configure).Size(600, 400).Anchor(Align::TopLeft).Child(cells));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect cell = cells[i].Get<RectTransform>().GetScreenRect();
            // Turns y around, to count down from the top of the screen. The box is anchored to the
            // screen's top left corner, so no further offset is needed. The difference of pointers
            // is the number of the case.
            EXPECT_EQ(Vec2(cell.X, 1080 - cell.Max().y), row.TopLefts[i]) << &row - cases << ", cell " << i;
        }
    }
}

TEST(AlignedGridLayoutTest, GrowsToHoldItsRows)
{
    // Less the padding, 320 is left across, just enough for three columns (3 * 110 - 10). Seven
    // cells need three rows: 3 * 100 + 2 * 10 + 2 * 5 = 330 high.
    const Node grid = Box().With<AlignedGridLayout>().Gap(10).Padding(5).Width(330).Child(Cells(7));
    // With no width given the grid picks the squarest shape: seven cells in three columns and
    // three rows, 300 by 300.
    const Node square = Box().With<AlignedGridLayout>().Child(Cells(7));
    Show(Box().Children(grid, square));
    EXPECT_EQ(square.Get<RectTransform>().GetSize(), Vec2(300));
    EXPECT_EQ(grid.Get<RectTransform>().GetSize().y, 330);
    // Cells 200 wide leave room for one column in 320, so there are seven rows: 7 * 50 + 6 * 10 +
    // 2 * 5 = 420. A frame of no duration must be enough to lay them out anew.
    grid.Get<AlignedGridLayout>().SetCellSize({200, 50});
    StepFrames(1, 0);
    EXPECT_EQ(grid.Get<RectTransform>().GetSize().y, 420);
}

TEST(ScrollHelpers, MarkersShowWhereThereIsMore)
{
    // Both contents are 300 long in a view of 200, which leaves 100 to scroll.
    Node row = Scroll(Row(Cells(3)).Gap(0), ScrollDirection::Horizontal).Size(200, 100);
    Node column = Scroll(Column(Cells(3)).Gap(0)).Size(100, 200);
    const std::vector<Node> markers = Cells(4);
    row.With<HorizontalScrollViewSideMarker>([&](auto& marker) {
        marker.Target = row.Get<ScrollView>();
        marker.LeftMarker = markers[0].GetObject();
        marker.RightMarker = markers[1].GetObject();
    });
    column.With<VerticalScrollViewSideMarker>([&](auto& marker) {
        marker.Target = column.Get<ScrollView>();
        marker.BottomtMarker = markers[2].GetObject();
        marker.TopMarker = markers[3].GetObject();
    });
    Show(Box().Children(row, column, markers));

    // A vertical position of 0 is the bottom. At 0.05 only 5 units lie hidden past the near end,
    // too little for a marker. At 0.5 both of the row's markers show, but of the column's only the
    // top one.
    for (const auto& [position, expected] : {std::pair(0.05f, "-R-T"), {0.5f, "LR-T"}, {0.95f, "L-B-"}}) {
        row.Get<ScrollView>().SetNormalizedPosition(Horizontal, position);
        column.Get<ScrollView>().SetNormalizedPosition(Vertical, position);
        StepFrames(1, 0.1f);
        std::string shown = "LRBT";
        for (std::size_t i = 0; i < markers.size(); ++i) {
            // The letters stand in the order in which the markers were handed out above; a hidden
            // marker's letter becomes a dash.
            shown[i] = markers[i].GetObject().IsActive() ? shown[i] : '-';
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(ScrollHelpers, CentringAndSnappingBringAChildToTheMiddle)
{
    for (const ScrollDirection direction : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const std::vector<Node> cells = Cells(10);
        const Node list =
            Scroll((direction == ScrollDirection::Horizontal ? Row(cells) : Column(cells)).Gap(0), direction).Size(300);
        Show(list);
        ScrollView& view = list.Get<ScrollView>();
        // The list stands in the middle of the screen, so a cell at 960, 540 is in the middle of
        // the view. Distance covers both axes, which lets one check serve both directions.
        const auto distanceOf = [&](int cell) {
            return glm::distance(cells[cell].GetObject().GetPosition(), Vec3(960, 540, 0));
        };

        // Cell 6 has its middle at 650 of the 1000, which asks for a scroll of 500, within the 700
        // there are. The six steps of 0.1 outlast the half second of the movement.
        ScrollViewExtensions::CenterOn(view, view.GetContent(), cells[6].Get<RectTransform>(), 0.5f);
        StepFrames(6, 0.1f);
        EXPECT_NEAR(distanceOf(6), 0, 0.01);
        // Cell 9, with its middle at 950, would need a scroll of 800. The snap puts it in the
        // middle for the moment; the next frame brings the view back to its limit of 700, where
        // the middle falls on 850, the centre of cell 8.
        ScrollViewExtensions::SnapOnWithinBounds(view, cells[9].Get<RectTransform>());
        EXPECT_NEAR(distanceOf(9), 0, 0.01);
        StepFrames(1, 0);
        EXPECT_NEAR(distanceOf(8), 0, 0.01);
    }
}

TEST(ShrinkToFitTest, ARowTooLongForItsColumnShowsAllItsCardsSmallerAndTakesOnlyTheHeightItDraws)
{
    // Eight cards take 800, so they are shown at 500 / 800 = 0.625, and twenty at 500 / 2000 =
    // 0.25. Five fit exactly, and three are not blown up to fill the column.
    const struct {
        int Cards;
        float Scale;
    } cases[] = {{3, 1}, {5, 1}, {8, 0.625f}, {20, 0.25f}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Cards << " cards");
        // Each card of 100 takes 100 across, with no gap, in a column 500 wide.
        const std::vector<Node> cards = Cells(test.Cards);
        const Node fitted = Box().With<ShrinkToFit>().Child(Row(cards).Gap(0).Pivot(Align::Center));
        // Stands right under the fitted row in the column, so its upper edge shows how much height
        // the row really takes there.
        const Node below = Box("Below").Size(10, 10);
        Show(Column(fitted, below).Gap(0).Width(500));
        const Rect room = fitted.Get<RectTransform>().GetScreenRect();
        for (const Node& card : cards) {
            const Rect shown = card.Get<RectTransform>().GetScreenRect();
            EXPECT_NEAR(shown.Width, 100 * test.Scale, 0.01f);
            EXPECT_EQ(shown.Intersection(room), shown) << "every card whole";
        }
        EXPECT_NEAR(room.Height, 100 * test.Scale, 0.01f) << "no band of empty room over and under the row";
        EXPECT_NEAR(below.Get<RectTransform>().GetScreenRect().Max().y, room.Min().y, 0.01f);
    }
}

TEST(ShrinkToFitTest, ARowStandsAtItsAlignmentWhetherItFitsOrIsShownSmaller)
{
    // Cards of 100 in a column 500 wide: three leave 200 to spare, eight are shown at 0.625.
    const struct {
        int Cards;
        Align Place;
        float Left;
    } cases[] = {{3, Align::Center, 100}, {3, Align::Left, 0}, {3, Align::Right, 200}, {8, Align::Left, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Cards << " cards at " << static_cast<int>(test.Place));
        const std::vector<Node> cards = Cells(test.Cards);
        // The place comes from Justify on the fitted box, while the row itself keeps its pivot in
        // the centre in every case.
        const Node fitted = Box().With<ShrinkToFit>().Justify(test.Place).Child(Row(cards).Gap(0).Pivot(Align::Center));
        Show(Column(fitted).Gap(0).Width(500));
        const Rect room = fitted.Get<RectTransform>().GetScreenRect();
        // Taken from the box's left edge. Eight cards at 0.625 fill the whole 500, so nothing is
        // left over for an alignment to share out.
        EXPECT_NEAR(cards.front().Get<RectTransform>().GetScreenRect().X - room.X, test.Left, 0.01f);
        EXPECT_NEAR(cards.back().Get<RectTransform>().GetScreenRect().Max().y, room.Max().y, 0.01f) << "level";
    }
}

TEST(GrowToRoomTest, AGrownListShowsAllItsCardsInTheMiddleOrCutsTheOneAtItsEndClearly)
{
    constexpr Vec2 Card{400, 500};
    constexpr float Gap = 24;
    constexpr float Margin = 96;
    const struct {
        int Cards;
        float RoomWidth;
    } cases[] = {{2, 1600}, {3, 1400}, {3, 1600}, {8, 1400}, {8, 1600}, {8, 1800}, {8, 2000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.Cards << " cards across " << row.RoomWidth);
        const std::vector<Node> cards = Cells(row.Cards, Card);
        // The padding is 48 at either end of the row and 24 above and below it.
        const Node content = Row(cards).Gap(Gap).Padding(2 * Gap, Gap);
        const Node list = Scroll(content, ScrollDirection::Horizontal).Pivot(Align::Center);
        const Node room = RoomFor({row.RoomWidth, 1000}, list, content, Margin);
        Show(room);
        const Rect seen = list.Get<RectTransform>().GetScreenRect();
        EXPECT_GT(cards[0].Get<RectTransform>().GetScreenRect().Height, Card.y * 1.01f) << "the cards grew";
        std::vector<float> shares;
        for (const Node& card : cards) {
            const Rect rect = card.Get<RectTransform>().GetScreenRect();
            // The share of a card's width that lies in view: 1 for a whole card, 0 for one
            // scrolled out of sight.
            shares.push_back(rect.Intersection(seen).Width / rect.Width);
        }
        // Cards, the gaps between them and the padding at both ends: n * 400 + (n - 1) * 24 + 96,
        // which is n * 424 + 72. Three cards take 1344 and fit a room of 1400; eight take 3464 and
        // have to scroll in all the rooms here.
        const float acrossAtOwnSize = static_cast<float>(row.Cards) * (Card.x + Gap) + 3 * Gap;
        if (acrossAtOwnSize <= row.RoomWidth) {
            EXPECT_THAT(shares, testing::Each(testing::FloatNear(1, 1e-3f))) << "all of them whole";
            const Rect around = room.Get<RectTransform>().GetScreenRect();
            const float before = cards.front().Get<RectTransform>().GetScreenRect().X - around.X;
            const float after = around.Max().x - cards.back().Get<RectTransform>().GetScreenRect().Max().x;
            EXPECT_NEAR(before, after, 0.5f) << "in the middle";
        } else {
            // The shares run from the left and the list stands at its start, so the first that is
            // not whole is the card cut by the view's end. It must be found before it is read,
            // hence the assertion that stops the test.
            const auto cut = std::ranges::find_if(shares, [](float share) { return share < 0.999f; });
            ASSERT_NE(cut, shares.end());
            EXPECT_GE(*cut, 0.3f - 1e-3f) << "enough of it to see";
            EXPECT_LE(*cut, 0.7f + 1e-3f) << "not so much that it looks whole";
        }
    }
}

TEST(GrowToRoomTest, AGrownGridShowsAllItsRowsOrKeepsItsSizeToScroll)
{
    constexpr float Card = 200;
    constexpr float Margin = 96;
    constexpr Vec2 Room{1900, 1200};
    // In cells of 200 with gaps of 24, eight columns fit across 1900 (8 * 224 - 24 = 1768). Forty
    // cards then make five rows, 1096 high, which the room's 1200 cannot hold once a margin of 96
    // is kept above and below.
    const struct {
        int Cards;
        bool Grows;
    } cases[] = {{7, true}, {14, true}, {24, true}, {40, false}};
    for (const auto& grid : cases) {
        SCOPED_TRACE(testing::Message() << grid.Cards << " cards");
        const std::vector<Node> cards = Cells(grid.Cards, {Card, Card});
        const Node content = Grid(cards).Gap(24);
        const Node list = Scroll(content, ScrollDirection::Vertical).Pivot(Align::Center);
        const Node room = RoomFor(Room, list, content, Margin);
        Show(room);
        const Rect seen = list.Get<RectTransform>().GetScreenRect();
        const Rect first = cards.front().Get<RectTransform>().GetScreenRect();
        const Rect last = cards.back().Get<RectTransform>().GetScreenRect();
        if (grid.Grows) {
            EXPECT_GT(first.Height, Card * 1.05f) << "the cards grew";
            EXPECT_LE(last.Max().y, seen.Max().y + 0.5f) << "the last row in sight";
            EXPECT_GE(first.Y, seen.Y - 0.5f) << "the first row in sight";
        } else {
            EXPECT_NEAR(first.Height, Card, 0.5f) << "a grid that scrolls keeps its size";
        }
        // Holds whether the grid grew or not: a list that scrolls still takes the full width.
        EXPECT_NEAR(seen.Width, Room.x, 0.5f) << "across the room";
    }
}

TEST(GrowToRoomTest, CardsThatRunOnIntoLinesTakeAsManyAsLetThemGrowLargest)
{
    constexpr Vec2 Card{200, 260};
    constexpr float Margin = 48;
    constexpr float Padding = 30;
    // One line of eight is 1740 wide, 1800 with the padding; two lines of four are 920 by 600.
    // With the margins off, a room of 700 leaves 1824 by 604: one line can grow by 1824 / 1800 =
    // 1.013, two by only 604 / 600 = 1.007. At 960 two lines can grow by 864 / 600 = 1.44 and win.
    const struct {
        Vec2 Room;
        int Lines;
    } cases[] = {{{1920, 700}, 1}, {{1920, 960}, 2}};
    for (const auto& shape : cases) {
        SCOPED_TRACE(testing::Message() << shape.Room.x << " by " << shape.Room.y);
        const Node lines = Box().With<FlowLayout>().Gap(20);
        const Node frame = Stack(lines).Padding(Padding).Pivot(Align::Center);
        const Node room = RoomFor(shape.Room, frame, lines, Margin);
        Show(room);
        // The cards come once the screen stands.
        const std::vector<Node> cards = Cells(8, Card);
        for (const Node& card : cards) {
            card.Spawn(lines.GetObject());
        }
        // The cards came after the first layout, so the number of lines and the growth must both
        // be worked out again within this one frame.
        StepFrames(1, 0);
        const Rect around = room.Get<RectTransform>().GetScreenRect();
        std::set<float> rows;
        for (const Node& card : cards) {
            const Rect rect = card.Get<RectTransform>().GetScreenRect();
            EXPECT_NEAR(rect.Intersection(around).Width, rect.Width, 0.5f) << "in the room";
            EXPECT_NEAR(rect.Intersection(around).Height, rect.Height, 0.5f) << "in the room";
            // Cards of one line share their lower edge; rounding keeps tiny differences from
            // counting as further lines.
            rows.insert(std::round(rect.Y));
        }
        EXPECT_EQ(rows.size(), shape.Lines);
        const Rect seen = frame.Get<RectTransform>().GetScreenRect();
        // Growth stops at whichever side meets its margin first, so only the smaller of the two
        // leftovers has to come down to the margins.
        const float spare = std::min(around.Width - seen.Width, around.Height - seen.Height);
        EXPECT_LT(spare, 2 * Margin + 1) << "grown until it meets the room";
    }
}

TEST(GrowToRoomTest, AChildLargerThanTheRoomIsGivenTheRoomRatherThanSpillOutOfIt)
{
    constexpr Vec2 Room{600, 400};
    constexpr float Margin = 48;
    // Wider, taller, and both.
    for (const Vec2 child : {Vec2(800, 200), Vec2(300, 500), Vec2(700, 450)}) {
        SCOPED_TRACE(testing::Message() << child.x << " by " << child.y);
        const Node inner = Column(Box().Size(child.x, child.y)).Pivot(Align::Center);
        const Node room = Box("Room").Size(Room.x, Room.y).Child(inner).With<GrowToRoom>([](GrowToRoom& grow) {
            grow.Margin = Margin;
        });
        Show(room);
        const Rect around = room.Get<RectTransform>().GetScreenRect();
        const Rect laid = inner.Get<RectTransform>().GetScreenRect();
        EXPECT_EQ(laid.Intersection(around), laid) << "it spills out of the room";
        EXPECT_NEAR(laid.Width, std::min(child.x, Room.x), 0.5f);
        EXPECT_NEAR(laid.Height, std::min(child.y, Room.y), 0.5f);
    }
}

// A win's spoils: a caption, tiles in lines and a row under them, in a room a little shorter than they are.
TEST(GrowToRoomTest, AChildTallerThanTheRoomShrinksWholeAsFarAsItMay)
{
    constexpr Vec2 Room{1300, 500};
    constexpr float Card = 150;
    constexpr float MinScale = 0.9f;
    const Node lines = Box().With<FlowLayout>().Gap(16);
    const Node foot = Box().Size(600, Card);
    // Ten tiles run into two lines, 2 * 150 + 16 = 316 high. With the caption of 40, the foot of
    // 150 and two gaps of 16 the whole needs 538. The room's 500 allows 500 / 538, about 0.93,
    // which is still above MinScale.
    const Node inner = Column(Box().Size(600, 40), lines, foot).Gap(16).Pivot(Align::Center);
    const Node room = Box("Room").Size(Room.x, Room.y).Child(inner).With<GrowToRoom>([](GrowToRoom& grow) {
        grow.Margin = 48;
        grow.MinScale = MinScale;
    });
    Show(room);
    const std::vector<Node> cards = Cells(10, {Card, Card});
    for (const Node& card : cards) {
        card.Spawn(lines.GetObject());
    }
    StepFrames(1, 0);
    const Rect around = room.Get<RectTransform>().GetScreenRect();
    // The shrinking is an even scale on the child, so one axis is enough to read it from; the
    // heights below confirm that the tiles follow it and are not squeezed by the layout.
    const float scale = inner.GetObject().GetLocalScale().x;
    EXPECT_LT(scale, 1) << "it shrank";
    EXPECT_GE(scale, MinScale);
    for (const Node& card : cards) {
        const Rect rect = card.Get<RectTransform>().GetScreenRect();
        EXPECT_EQ(rect.Intersection(around), rect) << "a card out of the room";
        EXPECT_NEAR(rect.Height, Card * scale, 0.5f) << "a card squeezed";
    }
    const Rect under = foot.Get<RectTransform>().GetScreenRect();
    EXPECT_EQ(under.Intersection(around), under) << "the row under the cards out of the room";
    EXPECT_FALSE(inner.Get<RectTransform>().SpillsOut()) << "what shows of it stands in the room";
}

TEST(RectHelpers, FillOffsetAndClamp)
{
    // Its own scale of 2 is there to be overcome: FillParent must make the drawn rectangle match
    // the parent, not twice its size.
    const Node panel = Box().Size(50).Scale(2);
    const Node clamped = Box().Fill().With<ClampRectTranformSize>([](ClampRectTranformSize& clamp) {
        // Only the width is held to the minimum. It goes from 1920 to 2000, 40 more on either
        // side, hence the left edge at -40; the height stays 1080 although MinSize asks for 2000
        // there too.
        clamp.ClampingType = ClampRectTranformSize::ClampType::Horizontal;
        clamp.MinSize = {2000, 2000};
    });
    Show(Box().Fill().Children(panel, clamped));
    RectTransform& rect = panel.Get<RectTransform>();
    RectTransformExtensions::FillParent(rect);
    EXPECT_EQ(rect.GetScreenRect(), (Rect{0, 0, 1920, 1080}));
    // The order is left, top, bottom, right: the corners come to 10 and 30 below left, and 1920 -
    // 40 and 1080 - 20 above right.
    RectTransformExtensions::SetOffset(rect, 10, 20, 30, 40);
    EXPECT_EQ(rect.GetScreenRect(), Rect::FromCorners({10, 30}, {1880, 1060}));
    EXPECT_EQ(clamped.Get<RectTransform>().GetScreenRect(), (Rect{-40, 0, 2000, 1080}));
}

TEST(WorldHelpers, FollowTheCameraOnAWideScreen)
{
    // Half the usual height at 20:9. The canvas keeps its height of 1080 and so becomes 2400 wide,
    // with two canvas units to a pixel.
    Display::Instance().SetSize({1200, 540});
    Camera& camera = Node().With<FlatCamera>().Spawn().RequireComponent<Camera>();
    const Canvas& canvas = ScreenCanvas("Screen").Spawn().RequireComponent<Canvas>();
    // One world unit is 100 canvas units, counted from the middle of the canvas.
    EXPECT_LT(glm::distance(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {3, -2, 0}), Vec3(300, -200, 0)),
              0.01f);
    // The numbers look unchanged but are not the same measure: the screen's top right corner, in
    // pixels from the bottom left, is half of 2400 by 1080 away from the canvas's middle.
    EXPECT_EQ(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {1200, 540}), Vec3(1200, 540, 0));
    EXPECT_EQ(Node().With<FitWidth>([&](FitWidth& fit) { fit.MainCam = camera; }).Spawn().GetLocalScale(),
              Vec3(21, 21, 1));
}

TEST(InputUtilityTest, AMovementCountsByItsShareOfTheScreen)
{
    // On so lopsided a screen the same 50 pixels are 0.05% of the width but half of the height, so
    // only the second movement is large enough to count as a swipe.
    Display::Instance().SetSize({100000, 100});
    EXPECT_TRUE(InputUtility::IsNotSwipeClick({-50, 0}));
    EXPECT_FALSE(InputUtility::IsNotSwipeClick({0, -50}));
}

} // namespace
} // namespace Qel::UI
