/*
 * Checks where buttons land on a circle, and how the marks floating over a building come and go.
 * The circle tests give a placer its layouts and buttons, ask it to refresh and compare the
 * anchored positions. The bubble tests drive one notification group through its Show calls, let
 * time pass where an animation or a removal needs it, and look at the bubble, its icon and the
 * count of destroy callbacks.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "support/expected_errors.h"
#include "support/screen_test.h"

namespace Qel::Testing {
namespace {

using namespace UI;
using Icon = Base::BuildingNotificationType;
using Layout = BuildingSelectionButtonPlacer::ButtonPlacerData;

/// A circle of small buttons, laid out by the layouts it is given.
class ButtonCircle : public ScreenTest {
protected:
    // The buttons are added in index order, which is how PositionOf and the tests find them again.
    BuildingSelectionButtonPlacer& Show(std::vector<Layout> layouts, int buttons)
    {
        Node circle = Box().Name("Circle").Size(0, 0).With<BuildingSelectionButtonPlacer>(
            [&](BuildingSelectionButtonPlacer& placer) { placer.Data = std::move(layouts); });
        for (int index = 0; index < buttons; ++index) {
            circle.Child(Box(Format("Button{0}", index)).Size(20, 20));
        }
        // The qualified name is needed: the Show of this class hides the one it inherits.
        return ScreenTest::Show(circle).RequireComponent<BuildingSelectionButtonPlacer>();
    }
    static Vec2 PositionOf(const BuildingSelectionButtonPlacer& placer, int index)
    {
        // Rounding makes exact comparison possible: 200 x cos 30° is about 173.2 and is compared
        // as 173.
        const Vec2 at = RectTransform::Of(*placer.GetObject().GetChildren()[index])->GetAnchoredPosition();
        // To the unit, as the cases give them.
        return glm::round(at);
    }
};

TEST_F(ButtonCircle, TheShownButtonsGoClockwiseRoundItAStepApartInTheLayoutForTheirNumber)
{
    struct Case {
        std::vector<Layout> Layouts;
        int Buttons;
        std::vector<int> Hidden;
        std::vector<Vec2> Positions;
    };
    // A layout gives the number of buttons it is for, the radius, the angle of the first button in
    // degrees counted from the right, and the positions left free. The step is 360 divided by
    // shown buttons plus free positions, and is taken off the angle for each further button. In
    // the second case 360 / (3 + 3) = 60, so the buttons stand at 150, 90 and 30 degrees on a
    // radius of 200.
    const std::vector<Case> cases{
        // Two positions of four left free: a quarter turn apart.
        {{{2, 100, 90, 2}}, 2, {}, {{0, 100}, {100, 0}}},
        {{{1, 50, 90, 0}, {3, 200, 150, 3}}, 3, {}, {{-173, 100}, {0, 200}, {173, 100}}},
        // A hidden button takes no place on the circle.
        {{{1, 50, 90, 0}, {2, 100, 180, 0}}, 3, {1}, {{-100, 0}, {100, 0}}},
        // No layout for four: the last one serves, whatever its own number.
        {{{3, 10, 0, 0}, {5, 100, 90, 4}, {2, 300, 0, 0}}, 4, {}, {{300, 0}, {0, -300}, {-300, 0}, {0, 300}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("{0} buttons, the first layout for {1}", test.Buttons, test.Layouts[0].ChildrenCount));
        BuildingSelectionButtonPlacer& placer = Show(test.Layouts, test.Buttons);
        for (const int hidden : test.Hidden) {
            // A hidden button stays among the children, so indices do not shift. It has to be
            // hidden before the refresh, which counts the shown ones: three buttons with one
            // hidden use the layout for two.
            placer.GetObject().GetChildren()[hidden]->SetActive(false);
        }
        placer.RefreshButtonPositions();
        std::vector<Vec2> positions;
        for (int index = 0; index < test.Buttons; ++index) {
            if (std::ranges::find(test.Hidden, index) == test.Hidden.end()) {
                positions.push_back(PositionOf(placer, index));
            }
        }
        EXPECT_EQ(positions, test.Positions);
        // The old circle goes before the next case shows its own.
        placer.GetObject().Destroy();
        Step();
    }
}

TEST_F(ButtonCircle, TwoLayoutsForOneNumberOfButtonsAreReportedAndTheFirstServes)
{
    // Declared ahead of the placer, so the report falls within its lifetime.
    const ExpectedErrors errors("two layouts for 2 buttons");
    BuildingSelectionButtonPlacer& placer = Show({{2, 100, 90, 2}, {2, 100, 0, 2}}, 2);
    placer.RefreshButtonPositions();
    // The second layout starts at 0 degrees and would have put this button at (100, 0).
    EXPECT_EQ(PositionOf(placer, 0), Vec2(0, 100));
}

class BuildingBubbles : public ScreenTest {
protected:
    BuildingBubbles()
    {
        Group = Show(Embed<BuildingCombinedNotificationUI>()).GetComponent<BuildingCombinedNotificationUI>();
        // The callback counts how often the group reports its end, which a test can still read
        // when the group is gone.
        Group->Init({*this, [this] { ++Destroyed; }}, nullptr);
    }

    // Valid only while the group exists; once it is destroyed, Group tests as false and must not
    // be followed.
    BuildingActionCompletedUI& Bubble() const { return *Group->ActionCompletedNotification; }

    Ref<BuildingCombinedNotificationUI> Group;
    int Destroyed = 0;
};

TEST_F(BuildingBubbles, ABubbleShownAgainAfterAClaimIsWholeAgain)
{
    Group->ShowActionCompleted(Icon::Food, false);
    // This second mark keeps the group alive when the claim has taken the bubble away, so the same
    // bubble can be shown again.
    Group->ShowNew(true);
    Group->ShowActionClaim();
    Group->ShowActionCompleted(Icon::Materials, false);
    EXPECT_EQ(Bubble().GetIconType(), Icon::Food) << "ignored while the claim plays";
    // Gives the claim time to play out; until then a new bubble is ignored.
    Wait(1);
    EXPECT_FALSE(Bubble().IsActive()) << "the group stays for its new mark, without the bubble";
    EXPECT_TRUE(Group);

    Group->ShowActionCompleted(Icon::Materials, false);
    EXPECT_TRUE(Bubble().IsActive());
    // Opacity and scale must both be back at full, whatever the claim animation left them at.
    EXPECT_EQ(Bubble().Group->GetAlpha(), 1);
    EXPECT_EQ(Bubble().AnimationTarget->GetLocalScale(), Vec3(1));
}

TEST_F(BuildingBubbles, ABubbleShowsTheIconOfItsKindAtItsKindsSizeAndNoneForNone)
{
    // Set before the bubble is shown, because showing it is what applies the icon and scale for
    // the kind.
    Bubble().Icons.Set(Icon::Materials, "icons/anvil");
    Bubble().IconScale.Set(Icon::Materials, 0.5f);
    Group->ShowActionCompleted(Icon::Materials, false);
    const Image& icon = *Bubble().IconImage;
    EXPECT_TRUE(icon.IsEnabled());
    EXPECT_EQ(icon.GetSprite().GetAddress(), "icons/anvil");
    // The scale works on width and height, while depth stays at 1.
    EXPECT_EQ(icon.GetObject().GetLocalScale(), Vec3(0.5f, 0.5f, 1));

    Bubble().UpdateNotification(Icon::None);
    EXPECT_FALSE(icon.IsEnabled());
    // The half size of the earlier kind must not linger when there is no icon.
    EXPECT_EQ(icon.GetObject().GetLocalScale(), Vec3(1));
}

TEST_F(BuildingBubbles, TheGroupGoesOnceNoMarkIsLeft)
{
    Group->ShowNew(true);
    Group->ShowUpgrade(true);
    // The upgrade mark is still on, so taking the other away must not end the group.
    Group->ShowNew(false);
    EXPECT_EQ(Destroyed, 0);
    Group->ShowUpgrade(false);
    // The group is looked at after a step, when its removal has gone through.
    Step();
    EXPECT_FALSE(Group);
    EXPECT_EQ(Destroyed, 1);
}

} // namespace
} // namespace Qel::Testing
