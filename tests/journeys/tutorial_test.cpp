#include "engine/motion/clip_player.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/popups/generic_popup.h"
#include "services/local/local_services.h"
#include "support/guided_journey.h"
#include "support/journey.h"
#include "support/lightness.h"
#include "support/tutorial_chapters.h"

#include "foundation/format.h"

#include <functional>

namespace Qel {
namespace {

using IntroJourney = Journey;

std::vector<std::pair<std::string, std::string>> Interactions()
{
    std::vector<std::pair<std::string, std::string>> interactions;
    for (const Json& event : Services::LocalServices::Instance().Events.Find("intro_interaction")) {
        interactions.emplace_back(event["scene_name"].AsString(), event["interaction_type"].AsString());
    }
    return interactions;
}

TEST_F(IntroJourney, ANewSaveOpensWithTheStoryWhichTapsCompleteAndAdvance)
{
    Start();
    Until("IntroCinematic/Caption1");
    Shot("intro_first_panel");
    EXPECT_FALSE(Onboarding::TutorialManager::Instance().IsInitialized());
    // The first tap finishes the panel, the next moves on.
    Tap("TapCatcher");
    Tap("TapCatcher");
    Until("IntroCinematic/Caption2");
    Wait(5);
    Tap("TapCatcher");
    Tap("TapCatcher");
    Tap("TapCatcher");
    EXPECT_THAT(Interactions(),
                testing::ElementsAre(std::pair{"intro/panel_1", "Skip"}, std::pair{"intro/panel_1", "Continue"},
                                     std::pair{"intro/panel_2", "Continue"}, std::pair{"intro/panel_3", "Skip"},
                                     std::pair{"intro/panel_3", "Continue"}));
    Wait(5);
    Tap("TapCatcher");
    UntilGone("IntroCinematic");
    EXPECT_TRUE(Onboarding::TutorialManager::Instance().IsInitialized());
    EXPECT_EQ(Interactions().back(), (std::pair<std::string, std::string>{"intro/panel_4", "Continue"}));

    // Only a new save has it.
    Restart();
    UntilBase();
    EXPECT_FALSE(IsShown("IntroCinematic"));
}

TEST_F(IntroJourney, OnceAPanelsCaptionStandsWholeTheFirstTapMovesOnThoughThePanelStillSettles)
{
    Start();
    Until("IntroCinematic/Caption1");
    Tap("TapCatcher");
    Tap("TapCatcher");
    const auto* words = Find("IntroCinematic/Caption2/Words").GetComponent<UI::Animations::TextAppearTween>();
    ASSERT_TRUE(words);
    WaitUntil([words] { return words->IsPlaying(); }, "the second caption's words");
    WaitUntil([words] { return !words->IsPlaying(); }, "the second caption told whole");
    Wait(0.2f);
    ASSERT_TRUE(Find("IntroCinematic/Story").GetComponent<ClipPlayer>()->IsPlaying("intro/panel_2"))
        << "the panel still settles once its words are told";
    Tap("TapCatcher");
    EXPECT_EQ(Interactions().back(), (std::pair<std::string, std::string>{"intro/panel_2", "Continue"}))
        << "a tap on the whole caption goes on";
    Until("IntroCinematic/Caption3");
}

TEST_F(IntroJourney, TheHintToTapReadsOverEveryPanelEvenAtItsFaintest)
{
    // Each shape of screen crops the panels otherwise: a new device for each, whose save is new.
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}}) {
        const std::string shape = Format("{0}x{1}", size.x, size.y);
        Quit();
        Launch.Size = size;
        Launch.Profile = shape;
        Start();
        for (int panel = 1; panel <= 4; ++panel) {
            Until(Format("IntroCinematic/Caption{0}", panel));
            // A new panel puts the hint back at its resting colour, the faintest of its blink.
            Wait(0.5f);
            const Bitmap picture = Shot(Format("intro_hint_{0}_{1}", panel, shape));
            EXPECT_GT(Testing::ContrastOfLightWords(picture, ScreenRectOf("IntroCinematic/TapToContinue")), 3)
                << "panel " << panel << " at " << shape;
            // Once the panel has told its lines, a tap moves on.
            Wait(5);
            Tap("TapCatcher");
        }
        UntilGone("IntroCinematic");
    }
}

TEST_F(IntroJourney, SkipEndsTheStoryAtOnceAndStartsTheTutorial)
{
    Start();
    Until("IntroCinematic/Caption1");
    Tap("SkipIntro");
    UntilGone("IntroCinematic");
    WaitUntil([] { return Onboarding::TutorialManager::Instance().IsInitialized(); }, "the tutorial");
    EXPECT_TRUE(Interactions().empty());
    Until("SettingsButton");
}

} // namespace
} // namespace Qel

namespace Qel {
namespace {

using TutorialJourney = Journey;

/// A step over the base's own bottom bar, which goes on when the build list opens.
constexpr std::string_view BuildStep = R"({"Market": {"tutorialSteps": [
    {"stepID": "Market_01", "requiresDialog": true, "dialogKey": "dialogue.01_01_homecoming.1",
     "dialogPosition": "CenterLeft", "characterType": "Positive",
     "requiresHighlight": true, "highlightType": "BottomBar", "arrowPosition": "Top",
     "completeConditions": [{"Type": "UIShown", "Value": "Qel.UI.BuildingUI"}]}]}})";

TEST_F(TutorialJourney, AStepOverTheBaseLetsOnlyItsControlBeTappedAndIsDoneForGood)
{
    BeforeFirstScene = [] { Testing::ProvideTutorialChapters(BuildStep); };
    // Experience of its own, so that the estate's first start grants none for what stands in it.
    StartFrom("after_tutorial", R"({"Ints": {"player_level": 0}})");
    Until("TutorialOverlay/Arrow");
    EXPECT_TRUE(CanTap("BuildButton"));
    EXPECT_FALSE(CanTap("SettingsButton"));
    Shot("tutorial_over_base");
    Tap("BuildButton");
    Until("BuildingUI");
    UntilGone("TutorialOverlay/Arrow");
    EXPECT_TRUE(Onboarding::TutorialManager::Instance().IsChapterCompleted("Market"));

    Restart();
    UntilBase();
    Wait(1);
    EXPECT_FALSE(IsShown("TutorialOverlay/Arrow"));
}

} // namespace
} // namespace Qel

namespace Qel {
namespace {

/// On a squarer screen, whose narrower room gives her the most places to choose between, in words that differ in
/// length from the others.
class GuideComingBackJourney : public GuidedJourney {
protected:
    void SetUp() override
    {
        Launch.Size = {1024, 768};
        Launch.ScriptedLanguage = "es";
    }

    /// Her place for a step is the step's and the screen's under her: what stands over her a while and goes leaves
    /// her where she stood, at the size she had, whether it stands over her canvas, as the question whether to quit
    /// does, or under it, as a screen that she stands aside for does.
    void ExpectHerToStandWhereSheStoodOnceWhatStoodOverHerHasGone(std::string_view step)
    {
        struct OverHer {
            std::string_view What;
            std::function<void()> ComesAndGoes;
        };
        const OverHer overHer[] = {
            {"the question whether to quit, answered stay",
             [this] {
                 Back();
                 Until("GenericTwoButtonPopup/Button1");
                 Wait(2);
                 Tap("GenericTwoButtonPopup/Button1");
                 UntilGone("GenericTwoButtonPopup");
             }},
            {"a screen over her step, which she stands aside for",
             [this] {
                 UI::InfoPopup::Create("reset.title", "reset.confirm");
                 Until("InfoPopup");
                 Wait(2);
                 Back();
                 UntilGone("InfoPopup");
             }},
        };
        UntilStep(step);
        // She has come to rest.
        Wait(3);
        const auto near = [](const Rect& one, const Rect& other) {
            return glm::all(glm::lessThan(glm::abs(one.Min() - other.Min()), Vec2{1})) &&
                   glm::all(glm::lessThan(glm::abs(one.Size() - other.Size()), Vec2{1}));
        };
        for (const auto& [what, comesAndGoes] : overHer) {
            const Rect figure = ScreenRectOf("TutorialOverlay/Guide");
            const Rect words = ScreenRectOf("TutorialOverlay/Bubble");
            comesAndGoes();
            UntilStep(step);
            Wait(2);
            EXPECT_TRUE(near(ScreenRectOf("TutorialOverlay/Guide"), figure))
                << step << ": after " << what << " she stands at "
                << testing::PrintToString(ScreenRectOf("TutorialOverlay/Guide")) << ", where she stood at "
                << testing::PrintToString(figure);
            EXPECT_TRUE(near(ScreenRectOf("TutorialOverlay/Bubble"), words))
                << step << ": after " << what << " her words stand at "
                << testing::PrintToString(ScreenRectOf("TutorialOverlay/Bubble")) << ", where they stood at "
                << testing::PrintToString(words);
        }
    }
};

TEST_F(GuideComingBackJourney, AtTheFirstStepSheStandsWhereSheStoodOnceWhatStoodOverHerHasGone)
{
    Start();
    UntilBase();
    ExpectHerToStandWhereSheStoodOnceWhatStoodOverHerHasGone("Core_01");
}

} // namespace
} // namespace Qel
