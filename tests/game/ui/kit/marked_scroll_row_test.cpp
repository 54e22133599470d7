// What takes a tap at the ends of a scrolling row whose arrows say that there is more.
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "support/engine_test.h"
#include "support/frames.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace Qel::Testing {
namespace {

using namespace Kit;

class MarkedRow : public EngineTest {};

/// An opaque pixel of the picture, 0xAARRGGBB, is of that colour, give or take the rounding of its channels.
bool ShowsColor(std::uint32_t pixel, Color color)
{
    constexpr int Leeway = 2;
    const auto near = [](std::uint32_t channel, float wanted) {
        return std::abs(static_cast<int>(channel & 0xFF) - static_cast<int>(std::lround(wanted * 255))) <= Leeway;
    };
    return near(pixel >> 16, color.R) && near(pixel >> 8, color.G) && near(pixel, color.B);
}

// The arrow is drawn small, so as to cover little of the cards: a finger that lands beside it, over the end of the
// card that the row cuts or a little out past the row, still moves the row, at either end.
TEST_F(MarkedRow, ATapBesideAnArrowMovesTheRowAsATapOnItDoes)
{
    constexpr float RowWidth = 800;
    constexpr float CardSize = 150;
    std::vector<Node> cards;
    for (int i = 0; i < 10; ++i) {
        // As a reward tile does, each card takes the press that would show its tooltip.
        cards.push_back(Box(fmt::format("Card{}", i)).Size(CardSize).BlocksPointer());
    }
    Node row = MarkedScrollRow().Name("Row").Size(RowWidth, CardSize);
    row.Part("Items").Children(cards).Gap(Space::Normal);
    ScreenCanvas("Screen").Child(Node(row).Anchor(Align::Center)).Spawn();
    row.Get<UI::HorizontalScrollViewSideMarker>().Initialize();
    ScrollView& scroll = *row.Get<UI::HorizontalScrollViewSideMarker>().Target;
    Wait(0.2f);

    const Rect shown = ScreenRectOf("Row");
    const float unit = shown.Width / RowWidth;
    // In canvas units: a finger's breadth out past the end, and near the top and the bottom of the row at its edge,
    // where the cards are and the arrow, which stands in the middle, is not.
    struct Place {
        const char* Name;
        float Out;
        float Up;
    };
    const Place places[] = {{"out past the arrow", 70, 0},
                            {"on the cut card's top corner", 0, CardSize / 2 - 12},
                            {"on the cut card's bottom corner", 0, -(CardSize / 2 - 12)}};
    for (const bool after : {true, false}) {
        for (const Place& place : places) {
            scroll.SetNormalizedPosition(Horizontal, after ? 0.f : 1.f);
            Wait(0.2f);
            const float edge = after ? shown.Max().x : shown.X;
            const Vec2 at{edge + (after ? 1.f : -1.f) * place.Out * unit, shown.Center().y + place.Up * unit};
            const float before = scroll.GetNormalizedPosition().x;
            TapAt(at);
            Wait(0.6f);
            const float moved = scroll.GetNormalizedPosition().x - before;
            EXPECT_TRUE(after ? moved > 0.05f : moved < -0.05f)
                << "a tap " << place.Name << " at the " << (after ? "right" : "left") << " end moved the row by "
                << moved;
        }
    }
}

// An arrow stands out past the row's end, wherever the row has been moved to: the card that a move brings whole to the
// row's end, as the arrow back shows it, must not lie under the arrow.
TEST_F(MarkedRow, TheArrowsStandOverNoCardThatIsInSight)
{
    constexpr float RowWidth = 800;
    constexpr float CardSize = 150;
    constexpr Color CardColor = Color::Hex(0x3060C0);
    std::vector<Node> cards;
    for (int i = 0; i < 10; ++i) {
        cards.push_back(ColorBox(CardColor).Name(fmt::format("Card{}", i)).Size(CardSize));
    }
    Node row = MarkedScrollRow().Name("Row").Size(RowWidth, CardSize);
    row.Part("Items").Children(cards).Gap(Space::Normal);
    ScreenCanvas("Screen").Child(Node(row).Anchor(Align::Center)).Spawn();
    row.Get<UI::HorizontalScrollViewSideMarker>().Initialize();
    Wait(0.2f);

    const Rect field = ScreenRectOf("Row");
    const auto expectEveryCardBare = [&](std::string_view where) {
        const Bitmap picture = Shot(fmt::format("marked_row_{}", where));
        for (int i = 0; i < 10; ++i) {
            const Rect card = ScreenRectOf(fmt::format("Row/Card{}", i)).Intersection(field);
            int covered = 0;
            // A pixel in from each edge, past the blending of the card's own rim.
            for (int x = static_cast<int>(std::ceil(card.X)) + 1; x < static_cast<int>(card.Max().x) - 1; ++x) {
                for (int y = static_cast<int>(std::ceil(card.Y)) + 1; y < static_cast<int>(card.Max().y) - 1; ++y) {
                    covered += ShowsColor(picture.At(x, picture.Height - 1 - y), CardColor) ? 0 : 1;
                }
            }
            EXPECT_EQ(covered, 0) << where << ": card " << i << " lies partly under something";
        }
    };
    // Moved one step along, with both arrows shown, and a whole card at each end.
    Tap("Row/MoreAfter");
    Wait(0.6f);
    ASSERT_TRUE(IsShown("Row/MoreBefore") && IsShown("Row/MoreAfter"));
    expectEveryCardBare("moved_along");
    for (int tap = 0; tap < 10 && IsShown("Row/MoreAfter"); ++tap) {
        Tap("Row/MoreAfter");
        Wait(0.6f);
    }
    expectEveryCardBare("at_its_end");
}

// A few rewards stand in the middle of their row, under their heading, from the first frame that shows them; as many as
// the row cannot hold begin at its left end, as any row that scrolls does.
TEST_F(MarkedRow, AShortRowOfRewardsStandsInTheMiddleAndALongOneFromTheStart)
{
    constexpr float RowWidth = 800;
    constexpr float CardSize = 150;
    for (const int count : {1, 3, 10}) {
        std::vector<Node> cards;
        for (int i = 0; i < count; ++i) {
            cards.push_back(Box(fmt::format("Card{}", i)).Size(CardSize));
        }
        Node row = MarkedScrollRow(ScrollRewardRow()).Name("Row").Size(RowWidth, CardSize);
        row.Part("Items").Children(cards).Gap(Space::Normal);
        SceneObject& screen = ScreenCanvas("Screen").Child(Node(row).Anchor(Align::Center)).Spawn();
        StepFrames(1, 1.0f / 60);
        const Rect shown = ScreenRectOf("Row");
        const Rect first = ScreenRectOf("Row/Card0");
        const Rect last = ScreenRectOf(fmt::format("Row/Card{}", count - 1));
        if (last.Max().x - first.X < shown.Width) {
            EXPECT_NEAR((first.X + last.Max().x) / 2, shown.Center().x, 0.5f)
                << count << " rewards, from " << first.X << " to " << last.Max().x;
        } else {
            EXPECT_LE(std::abs(first.X - shown.X), Space::Tight * shown.Width / RowWidth + 0.5f)
                << count << " rewards begin at " << first.X << " in a row from " << shown.X;
        }
        screen.Destroy();
        StepFrames(1, 1.0f / 60);
    }
}

} // namespace
} // namespace Qel::Testing
