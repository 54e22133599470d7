#include "engine/ui/canvas.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "support/screen_test.h"

namespace Qel::Testing {
namespace {

using namespace UI;
using Icon = Base::BuildingNotificationType;
using Layout = BuildingSelectionButtonPlacer::ButtonPlacerData;

/// A medallion of 120 and its name hanging under it, round its anchor.
const std::vector<Rect> Named{{-60, -60, 120, 120}, {-80, -100, 160, 40}};

bool Overlap(const Rect& one, const Rect& other)
{
    return one.Intersection(other).Width > 0 && one.Intersection(other).Height > 0;
}

std::vector<Vec2> Outline(const Rect& rect)
{
    return {rect.Min(), {rect.Max().x, rect.Y}, rect.Max(), {rect.X, rect.Max().y}};
}

TEST(ButtonArc, ButtonsRunClockwiseRoundTheBuildingsMiddleAndLeaveTheirEmptySpaces)
{
    const Rect building{-100, 0, 200, 300};
    const auto degreesOf = [&](Vec2 point) {
        const Vec2 from = point - building.Center();
        return std::round(glm::degrees(std::atan2(from.y, from.x)));
    };
    struct Case {
        Layout Layout;
        int Count;
        std::vector<float> Degrees;
    };
    for (const Case& test :
         std::vector<Case>{{{2, 90, 2}, 2, {90, 0}}, {{3, 150, 3}, 3, {150, 90, 30}}, {{1, 90, 0}, 1, {90}}}) {
        std::vector<float> degrees;
        const std::vector<std::vector<Rect>> buttons(test.Count, Named);
        for (const Vec2 point : BuildingSelectionButtonPlacer::Place(test.Layout, buttons, Outline(building), 8)) {
            degrees.push_back(degreesOf(point));
        }
        EXPECT_EQ(degrees, test.Degrees);
    }
}

TEST(ButtonArc, ButtonsAndTheirNamesStandJustClearOfTheirBuildingAndOfEachOther)
{
    constexpr float Gap = 8;
    // The layouts that the game's controls use.
    const std::vector<Layout> layouts{{1, 90, 0}, {2, 120, 4}, {3, 150, 3}, {4, 157.5f, 4}, {5, 180, 3}, {6, 180, 4}};
    for (const Rect building : {Rect{-40, 0, 80, 60}, Rect{-150, 0, 300, 300}, Rect{-400, -100, 800, 900}}) {
        for (int count = 1; count <= 6; ++count) {
            SCOPED_TRACE(Format("{0} round {1} x {2}", count, building.Width, building.Height));
            const std::vector<std::vector<Rect>> buttons(count, Named);
            const std::vector<Vec2> places =
                BuildingSelectionButtonPlacer::Place(layouts[count - 1], buttons, Outline(building), Gap);
            float nearest = 1e9f;
            for (int one = 0; one < count; ++one) {
                for (const Rect& part : Named) {
                    const Rect shown = part.Moved(places[one]);
                    EXPECT_FALSE(Overlap(shown, building.Expanded(Gap - 1))) << "button " << one << " over it";
                    nearest = std::min(nearest, std::max({building.X - shown.Max().x, shown.X - building.Max().x,
                                                          building.Y - shown.Max().y, shown.Y - building.Max().y}));
                    for (int other = one + 1; other < count; ++other) {
                        for (const Rect& otherPart : Named) {
                            EXPECT_FALSE(Overlap(shown.Expanded(Gap / 2 - 1), otherPart.Moved(places[other])))
                                << "buttons " << one << " and " << other;
                        }
                    }
                }
            }
            // Round a building as large as a plot or larger, the few buttons that the game shows stand close to it;
            // more of them, or round a building seen far off, stand out on a ring that parts them.
            if (count <= 3 && building.Width >= 300) {
                EXPECT_LE(nearest, Gap + 1) << "the nearest button stands close to the building";
            }
        }
    }
}

TEST(ButtonArc, AButtonThatWouldLeaveItsRoomTurnsRoundTheBuildingAndStaysClearOfIt)
{
    // A tall building whose top comes close under the bars: the one button comes down beside it.
    const Rect building{-150, 0, 300, 500};
    const Rect room{-900, -400, 1800, 960};
    const std::vector<std::vector<Rect>> buttons(1, Named);
    const Vec2 place = BuildingSelectionButtonPlacer::Place({1, 90, 0}, buttons, Outline(building), 8, room)[0];
    for (const Rect& part : Named) {
        const Rect shown = part.Moved(place);
        EXPECT_LE(shown.Max().y, room.Max().y);
        EXPECT_FALSE(Overlap(shown, building));
    }
    EXPECT_LT(std::abs(place.x - building.Center().x), building.Width + 200) << "it stays beside the building";
}

TEST(ButtonArc, ACountWithoutALayoutTakesTheLastOne)
{
    BuildingSelectionButtonPlacer placer;
    placer.Data = {{3, 10, 0}, {5, 20, 0}};
    EXPECT_EQ(placer.LayoutFor(3).AngleOffset, 10);
    EXPECT_EQ(placer.LayoutFor(4).AngleOffset, 20);
}

class BuildingBubbles : public ScreenTest {
protected:
    BuildingBubbles()
    {
        Group = Show(Embed<BuildingCombinedNotificationUI>()).GetComponent<BuildingCombinedNotificationUI>();
        Group->Init({*this, [this] { ++Destroyed; }}, nullptr);
    }

    BuildingActionCompletedUI& Bubble() const { return *Group->ActionCompletedNotification; }

    Ref<BuildingCombinedNotificationUI> Group;
    int Destroyed = 0;
};

TEST_F(BuildingBubbles, ABubbleShownAgainAfterAClaimIsWholeAgain)
{
    Group->ShowActionCompleted(Icon::Food, false);
    Group->ShowNew(true);
    Group->ShowActionClaim();
    Group->ShowActionCompleted(Icon::Materials, false);
    EXPECT_EQ(Bubble().GetIconType(), Icon::Food) << "ignored while the claim plays";
    Wait(1);
    EXPECT_FALSE(Bubble().IsActive()) << "the group stays for its new mark, without the bubble";
    EXPECT_TRUE(Group);

    Group->ShowActionCompleted(Icon::Materials, false);
    EXPECT_TRUE(Bubble().IsActive());
    EXPECT_EQ(Bubble().Group->GetAlpha(), 1);
    EXPECT_EQ(Bubble().AnimationTarget->GetLocalScale(), Vec3(1));
}

TEST_F(BuildingBubbles, TheGroupGoesOnceNoMarkIsLeft)
{
    Group->ShowNew(true);
    Group->ShowUpgrade(true);
    Group->ShowNew(false);
    EXPECT_EQ(Destroyed, 0);
    Group->ShowUpgrade(false);
    Step();
    EXPECT_FALSE(Group);
    EXPECT_EQ(Destroyed, 1);
}

} // namespace
} // namespace Qel::Testing
