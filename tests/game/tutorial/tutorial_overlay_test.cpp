#include "engine/render/display.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/flat_camera.h"
#include "game/combat/view/combat_camera.h"
#include "game/tutorial/guide_placement.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/base_popup_ui.h"
#include "tutorial_fixture.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace Qel::UI {

/// A dialog with the one button that a step wants pressed, and another beside it.
class TutorialTestPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/TutorialTestPopup";

    Ref<SceneObject> Wanted;

    SceneObject* GetObjectForTutorial(std::string_view /*stepID*/, std::string_view highlightID) override
    {
        return highlightID == "Wanted" ? Wanted.Get() : nullptr;
    }
};

Node BuildTemplate(TutorialTestPopup& popup)
{
    using namespace Kit;
    return Dialog(popup, "settings.title",
                  Row(Button("Wanted").Label("common.yes").As(popup.Wanted).OnClick(popup, &TutorialTestPopup::Close),
                      Button("Other", Style::Secondary).Label("common.no")));
}

/// The wanted button in the middle of the screen, with another right above it.
class TutorialCrowdedPopup : public TutorialTestPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/TutorialCrowdedPopup";
};

Node BuildTemplate(TutorialCrowdedPopup& popup)
{
    using namespace Kit;
    return Prompt(
        popup, "settings.title",
        Column(Button("Above", Style::Secondary).Label("common.no"),
               Button("Wanted").Label("common.yes").As(popup.Wanted).OnClick(popup, &TutorialCrowdedPopup::Close))
            .Gap(Space::Tight));
}

/// A card with a row of rewards that scrolls and, beside the row, the button that claims them, as a goal's details
/// are.
class TutorialCardPopup : public TutorialTestPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/TutorialCardPopup";
};

Node BuildTemplate(TutorialCardPopup& popup)
{
    using namespace Kit;
    const Node rewards =
        ScrollRow({Icon("icons/currency_premium", 96).Name("Gem"), Icon("icons/currency_food", 96)}).Height(120);
    return Dialog(
        popup, "settings.title",
        Parchment(
            Column(Paragraph(), rewards, Button("Wanted").Label("common.yes").As(popup.Wanted)).Gap(Space::Normal))
            .Name("Card"));
}

/// A question with its answers and its close button, and in its middle the picture that a step speaks of.
class TutorialQuestionPopup : public TutorialTestPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/TutorialQuestionPopup";
};

Node BuildTemplate(TutorialQuestionPopup& popup)
{
    using namespace Kit;
    return Dialog(
        popup, "settings.title",
        Column(Emblem("icons/currency_premium").Name("Wanted").As(popup.Wanted), Message(),
               Choices(Button("No", Style::Secondary).Label("common.no"), Button("Yes").Label("common.yes"))));
}

/// The wanted button, and at the screen's bottom left a featured thing that the test grows over where the guide stands
/// and shrinks again, as a thing that pulses does.
class TutorialPulsingPopup : public TutorialTestPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/TutorialPulsingPopup";
};

Node BuildTemplate(TutorialPulsingPopup& popup)
{
    using namespace Kit;
    return Dialog(popup, "settings.title", Button("Wanted").Label("common.yes").As(popup.Wanted))
        .Children(Box("Pulse").With<Featured>().Anchor(Align::BottomLeft, 0).Size(8, 8));
}

} // namespace Qel::UI

namespace Qel::Onboarding::Testing {
namespace {

/// A chapter of one step, which speaks from that place on the screen and lights "Wanted" once a popup of that type
/// shows, until the popup is closed.
std::string PressWantedOn(std::string_view chapter, std::string_view popup, std::string_view dialogPosition)
{
    return fmt::format(R"({{
  "{0}": {{"tutorialSteps": [
    {{"stepID": "{0}_01", "requiresDialog": true, "dialogKey": "dialogue.01_01_arrival.2",
     "dialogPosition": "{2}", "characterType": "Happy",
     "requiresHighlight": true, "highlightType": "UI", "highlightID": "Wanted", "arrowPosition": "Top",
     "showConditions": [{{"Type": "UIShown", "Value": "Qel.UI.{1}"}}],
     "completeConditions": [{{"Type": "UICloseClicked", "Value": "Qel.UI.{1}"}}]}}]}}
}})",
                       chapter, popup, dialogPosition);
}

class TutorialOverlayTest : public TutorialTest {
protected:
    TutorialOverlayTest() { BeginOnTheOverlay(PressWantedOn("Press", "TutorialTestPopup", "BottomLeft")); }
};

TEST_F(TutorialOverlayTest, OnlyTheHighlightedControlTakesTapsAndTheArrowFollowsItAtAnySize)
{
    Open<UI::TutorialTestPopup>();
    Until("TutorialOverlay/Arrow");
    EXPECT_EQ(Shown(), "Press_01");
    EXPECT_TRUE(IsShown("Bubble"));

    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(size.x);
        Display::Instance().SetSize(size);
        Wait(0.5f);
        const Rect wanted = ScreenRectOf("Wanted");
        const Rect cutout = ScreenRectOf("TutorialOverlay/Cutout");
        EXPECT_NEAR(cutout.Center().x, wanted.Center().x, 2);
        EXPECT_NEAR(cutout.Center().y, wanted.Center().y, 2);
        // With a margin, so that the lit area's rounded corners leave the button's whole.
        EXPECT_GT(cutout.Width, wanted.Width + 4);
        EXPECT_GT(cutout.Height, wanted.Height + 4);
        // Above the button it would touch the dialog's title, so it stands below.
        const Rect arrow = ScreenRectOf("TutorialOverlay/Arrow");
        EXPECT_NEAR(arrow.Center().x, wanted.Center().x, 2);
        EXPECT_LT(arrow.Center().y, wanted.Center().y);
        EXPECT_TRUE(CanTap("Wanted"));
        EXPECT_FALSE(CanTap("Other"));
        EXPECT_TRUE(IsShown("Bubble"));
        Shot(fmt::format("tutorial_highlight_{}x{}", size.x, size.y));
    }

    Tap("Wanted");
    Step();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(Manager().IsChapterCompleted("Press"));
    EXPECT_FALSE(IsShown("TutorialOverlay/Arrow"));
}

/// A step whose bubble, in the middle of the screen, and whose arrow, above its button, would both hide something.
class TutorialPlacementTest : public TutorialTest {
protected:
    TutorialPlacementTest() { BeginOnTheOverlay(PressWantedOn("Crowd", "TutorialCrowdedPopup", "Center")); }
};

TEST_F(TutorialPlacementTest, TheGuideAndHerArrowStandWhereTheyHideNeitherTheTargetNorTheControlsBesideIt)
{
    Open<UI::TutorialCrowdedPopup>();
    Until("TutorialOverlay/Arrow");
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(size.x);
        Display::Instance().SetSize(size);
        Wait(0.5f);
        const Rect wanted = ScreenRectOf("Wanted");
        const Rect above = ScreenRectOf("Above");
        const Rect arrow = ScreenRectOf("TutorialOverlay/Arrow");
        EXPECT_LT(arrow.Center().y, wanted.Center().y) << "the arrow takes the side across from the other button";
        EXPECT_FALSE(arrow.Overlaps(above));
        for (const char* part : {"TutorialOverlay/Bubble", "TutorialOverlay/Guide"}) {
            const Rect rect = ScreenRectOf(part);
            EXPECT_FALSE(rect.Overlaps(wanted)) << part;
            EXPECT_FALSE(rect.Overlaps(above)) << part;
            EXPECT_FALSE(rect.Overlaps(arrow)) << part;
        }
        EXPECT_TRUE(CanTap("Wanted"));
        Shot(fmt::format("tutorial_placement_{}x{}", size.x, size.y));
    }
}

class TutorialCardTest : public TutorialTest {
protected:
    TutorialCardTest() { BeginOnTheOverlay(PressWantedOn("Claim", "TutorialCardPopup", "Center")); }
};

TEST_F(TutorialCardTest, AButtonBesideARowOfRewardsNamesTheWholeCardWhichTheGuideLeavesInSight)
{
    Open<UI::TutorialCardPopup>();
    Until("TutorialOverlay/Arrow");
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(size.x);
        Display::Instance().SetSize(size);
        Wait(0.5f);
        const Rect card = ScreenRectOf("Card");
        EXPECT_EQ(UI::GuidePlacement::NamedArea(&Find("Wanted")), card) << "the card, though it holds a list";
        EXPECT_TRUE(UI::GuidePlacement::NamedArea(&Find("Gem")).IsEmpty()) << "a tile in the row is the row's";
        for (const char* part : {"TutorialOverlay/Bubble", "TutorialOverlay/Guide"}) {
            EXPECT_LT(UI::GuidePlacement::ShareUnder(ScreenRectOf(part), card), UI::GuidePlacement::NamedSliver)
                << part;
        }
    }
}

// A sheet's gold corner is the square that it takes inside the sheet: her words beside the sheet, her room kept, or
// over its edge between the corners meet none, and of words over one, the first move off it takes them just clear of
// it.
TEST(GuideOffTheCorners, HerWordsMeetACornerOnlyOverItsSquareAndTheShortestMoveTakesThemClear)
{
    const Rect sheet{200, 100, 600, 400};
    UI::GuidePlacement::Sight sight;
    sight.Clearance = 4;
    sight.Frame = 30;
    sight.Sheets = {sheet};
    const struct {
        const char* What;
        Rect Words;
        bool Meets;
    } cases[] = {
        {"beside the sheet at its corner's height, her room kept", {10, 400, 185, 150}, false},
        {"beside the sheet within her room of it", {10, 400, 188, 150}, true},
        {"over the sheet's left edge between its corners", {100, 200, 130, 150}, false},
        {"over the top left corner", {100, 420, 120, 150}, true},
        {"under the bottom right corner", {700, 20, 120, 78}, true},
        {"on the sheet clear of its corners", {300, 200, 300, 200}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.What);
        EXPECT_EQ(UI::GuidePlacement::MeetsACorner(each.Words, sheet, sight), each.Meets);
        const std::vector<Vec2> moves = UI::GuidePlacement::MovesOffCorners(each.Words, sight);
        ASSERT_EQ(moves.empty(), !each.Meets);
        if (each.Meets) {
            EXPECT_FALSE(UI::GuidePlacement::MeetsACorner(each.Words.Moved(moves.front()), sheet, sight));
            EXPECT_LT(glm::length(moves.front()), sight.Frame + sight.Clearance + 30);
        }
    }
}

class TutorialPulseTest : public TutorialTest {
protected:
    TutorialPulseTest() { BeginOnTheOverlay(PressWantedOn("Pulse", "TutorialPulsingPopup", "BottomLeft")); }
};

// Where what she stands about changes its shape back and forth, she moves where it grows over her, and then stays:
// the place that she took for it still leaves it in sight once it has shrunk.
TEST_F(TutorialPulseTest, TheGuideMovesOnlyWhereAThingThatPulsesGrowsOverHerAndNeverBack)
{
    Display::Instance().SetSize({1920, 1080});
    Open<UI::TutorialPulsingPopup>();
    Until("TutorialOverlay/Arrow");
    Wait(1);
    RectTransform& pulse = *RectTransform::Of(Find("Pulse"));
    const Rect own = ScreenRectOf("TutorialOverlay/Guide");
    std::vector<Rect> stood;
    for (int beat = 0; beat < 6; ++beat) {
        // Each shape held long enough to be seen at rest.
        pulse.SetSizeDelta(beat % 2 == 0 ? Vec2{1000, 600} : Vec2{8, 8});
        Wait(1);
        stood.push_back(ScreenRectOf("TutorialOverlay/Guide"));
        if (beat % 2 == 0) {
            for (const char* part : {"TutorialOverlay/Guide", "TutorialOverlay/Bubble"}) {
                EXPECT_FALSE(ScreenRectOf(part).Overlaps(ScreenRectOf("Pulse"))) << part << " at beat " << beat;
            }
        }
    }
    EXPECT_NE(stood[0], own) << "she stays where the pulse has grown over her";
    for (int beat = 1; beat < 6; ++beat) {
        EXPECT_EQ(stood[beat], stood[0]) << "she moves again at beat " << beat;
    }
}

class TutorialQuestionTest : public TutorialTest {
protected:
    TutorialQuestionTest() { BeginOnTheOverlay(PressWantedOn("Speak", "TutorialQuestionPopup", "Center")); }
};

// Whatever a step speaks of, the player still sees how to answer a dialog and how to leave it.
TEST_F(TutorialQuestionTest, TheGuideLeavesADialogsAnswersAndItsCloseButtonInSight)
{
    Open<UI::TutorialQuestionPopup>();
    Until("TutorialOverlay/Arrow");
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(size.x);
        Display::Instance().SetSize(size);
        Wait(0.5f);
        std::set<std::string> featured;
        for (const auto& [object, bounds, beside] : UI::TutorialOverlayUI::Find()->FindFeatured()) {
            featured.insert(object->GetName());
        }
        const float clearance = UI::TutorialOverlayUI::Find()->GetSight().Clearance;
        for (const char* button : {"CloseButton", "Yes", "No"}) {
            EXPECT_TRUE(featured.contains(button)) << button << " is not among what she leaves in sight";
            for (const char* part : {"TutorialOverlay/Bubble", "TutorialOverlay/Guide"}) {
                EXPECT_FALSE(UI::GuidePlacement::Meets(ScreenRectOf(part), ScreenRectOf(button), clearance))
                    << part << " at " << button;
            }
            EXPECT_LT(UI::GuidePlacement::ShareUnder(ScreenRectOf("TutorialOverlay/Arrow"), ScreenRectOf(button)),
                      UI::GuidePlacement::ArrowSliver)
                << "the arrow over " << button;
        }
        Shot(fmt::format("tutorial_question_{}x{}", size.x, size.y));
    }
}

/// A step that talks over a fight that goes on.
constexpr std::string_view TalkOverTheFight = R"({
  "Talk": {"tutorialSteps": [
    {"stepID": "Talk_01", "dontBlockCombatInput": true, "requiresDialog": true,
     "dialogKey": "dialogue.01_01_arrival.2", "dialogPosition": "BottomLeft",
     "showConditions": [{"Type": "UIShown", "Value": "Qel.UI.TutorialTestPopup"}],
     "completeConditions": [{"Type": "UICloseClicked", "Value": "Qel.UI.TutorialTestPopup"}]}]}
})";

class TutorialCombatMaskTest : public TutorialTest {
protected:
    TutorialCombatMaskTest() { BeginOnTheOverlay(TalkOverTheFight); }
};

TEST_F(TutorialCombatMaskTest, AStepThatLetsTheFightGoOnShadesOnlyTheEdgesAndTakesNoTaps)
{
    Open<UI::TutorialTestPopup>();
    Until("TutorialOverlay/CombatMask");
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Talk_01");
    EXPECT_EQ(Find("TutorialOverlay/Tint").RequireComponent<CutOutTint>().GetColor().A, 0);
    EXPECT_TRUE(CanTap("Other")) << "the fight's controls stay in reach";
    Shot("tutorial_combat_mask");
    Tap("Wanted");
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(IsShown("TutorialOverlay/CombatMask"));
}

} // namespace
} // namespace Qel::Onboarding::Testing

namespace Qel::Onboarding::Testing {
namespace {

/// A step that goes on at any tap, over a highlight, with no tint.
constexpr std::string_view TapOn = R"({
  "Tap": {"tutorialSteps": [
    {"stepID": "Tap_01", "hideTint": true,
     "requiresHighlight": true, "highlightType": "UI", "highlightID": "Wanted",
     "showConditions": [{"Type": "UIShown", "Value": "Qel.UI.TutorialTestPopup"}],
     "completeConditions": [{"Type": "ClickAnywhere"}]}]}
})";

class TutorialTapAnywhereTest : public TutorialTest {
protected:
    TutorialTapAnywhereTest() { BeginOnTheOverlay(TapOn); }
};

TEST_F(TutorialTapAnywhereTest, ATapAnywhereStepShowsNoArrowAndGoesOnAtAnyTap)
{
    Open<UI::TutorialTestPopup>();
    Until("TutorialOverlay/TapAnywhere");
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Tap_01");
    EXPECT_FALSE(IsShown("TutorialOverlay/Arrow"));
    EXPECT_EQ(Find("TutorialOverlay/Tint").RequireComponent<CutOutTint>().GetColor().A, 0);
    EXPECT_FALSE(CanTap("Other"));
    Tap("TutorialOverlay/TapAnywhere");
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(CanTap("Other"));
}

} // namespace
} // namespace Qel::Onboarding::Testing

namespace Qel::Onboarding::Testing {
namespace {

/// A fight's step over an enemy that is not there yet, done by a tap.
constexpr std::string_view OverAnEnemy = R"({
  "Enemy": {"tutorialSteps": [
    {"stepID": "Enemy_01", "requiresHighlight": true, "highlightType": "CombatEnemy",
     "completeConditions": [{"Type": "ClickAnywhere"}]}]}
})";

using TutorialCombatTest = TutorialTest;

TEST_F(TutorialCombatTest, AnEnemysHighlightStillsTheCameraOnlyWhileItIsShown)
{
    const Ref<Combat::CombatCamera> camera = Template<Combat::CombatCamera>::Own().Instantiate();
    Embed<UI::TutorialOverlayUI>().Spawn();
    UI::TutorialOverlayUI::Find()->CombatCamera = camera;
    Author(OverAnEnemy);
    Begin();
    EXPECT_EQ(Shown(), "Enemy_01");
    EXPECT_FALSE(camera->IdleSway->IsEnabled());
    Tap("TutorialOverlay/TapAnywhere");
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(camera->IdleSway->IsEnabled());
}

} // namespace
} // namespace Qel::Onboarding::Testing
