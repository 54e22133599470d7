#include "engine/motion/clip_player.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/animations/text_appear_tween.h"
#include "services/local/local_services.h"
#include "support/journey.h"
#include "support/lightness.h"
#include "support/tutorial_chapters.h"

#include "foundation/format.h"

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
