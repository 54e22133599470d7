#include "engine/ui/canvas.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "support/screen_test.h"

namespace Qel::Testing {
namespace {

using namespace UI;
using Icon = Base::BuildingNotificationType;
using Layout = BuildingSelectionButtonPlacer::ButtonPlacerData;

TEST(ButtonArc, ButtonsRunClockwiseAndLeaveTheirEmptySpaces)
{
    const auto degreesOf = [](Vec2 point) { return std::round(glm::degrees(std::atan2(point.y, point.x))); };
    struct Case {
        Layout Layout;
        int Count;
        std::vector<float> Degrees;
    };
    for (const Case& test : std::vector<Case>{
             {{2, 100, 90, 2}, 2, {90, 0}}, {{3, 100, 150, 3}, 3, {150, 90, 30}}, {{1, 100, 90, 0}, 1, {90}}}) {
        std::vector<float> degrees;
        for (const Vec2 point : BuildingSelectionButtonPlacer::Place(test.Layout, test.Count)) {
            EXPECT_NEAR(glm::length(point), 100, 0.01f);
            degrees.push_back(degreesOf(point));
        }
        EXPECT_EQ(degrees, test.Degrees);
    }
}

TEST(ButtonArc, ACountWithoutALayoutTakesTheLastOne)
{
    BuildingSelectionButtonPlacer placer;
    placer.Data = {{3, 100, 0, 0}, {5, 200, 0, 0}};
    EXPECT_EQ(placer.LayoutFor(3).Radius, 100);
    EXPECT_EQ(placer.LayoutFor(4).Radius, 200);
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
