#include "foundation/bus.h"
#include "game/core/loading/scene_tracker.h"
#include "game/events/hero_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_root.h"
#include "tutorial_fixture.h"

namespace Qel::Onboarding::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Three steps that go on by taps, the second waits for the first.
constexpr std::string_view Taps = R"({
  "Taps": {"chapterPriority": 1, "tutorialSteps": [
    {"stepID": "Taps_01", "analyticsID": 1, "completeConditions": [{"Type": "ClickAnywhere"}]},
    {"stepID": "Taps_02", "analyticsID": 2,
     "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Taps_01"}],
     "completeConditions": [{"Type": "ClickAnywhere"}]},
    {"stepID": "Taps_03", "analyticsID": 3,
     "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Taps_02"}],
     "completeConditions": [{"Type": "ClickAnywhere"}]}]}
})";

class TutorialManagerTest : public TutorialTest {
protected:
    TutorialManagerTest() { Show(Node("Overlay").With<UI::TutorialOverlayUI>()); }

    void TapAnywhere()
    {
        Bus::Publish(Events::TutorialClickedAnywhere{});
        Step();
    }
};

TEST_F(TutorialManagerTest, StepsShowOneAtATimeAndTheChapterCompletes)
{
    Author(Taps);
    const auto& steps = Record<Events::TutorialStepCompleted>();
    const auto& chapters = Record<Events::TutorialChapterCompleted>();
    Begin();
    EXPECT_EQ(Shown(), "Taps_01");
    EXPECT_THAT(Saved("StartedTutorialsList"), ElementsAre("Taps_01"));

    TapAnywhere();
    EXPECT_EQ(Shown(), "Taps_02");
    TapAnywhere();
    TapAnywhere();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(steps.size(), 3u);
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0].ChapterID, "Taps");
    EXPECT_THAT(Saved("CompletedChapters"), ElementsAre("Taps"));
    EXPECT_THAT(Saved("StartedTutorialsList"), IsEmpty());
    EXPECT_TRUE(Manager().IsChapterCompleted("Taps"));
    EXPECT_EQ(SaveData::Instance().ReadDataAsString("CompletedChapters"), R"(["Taps"])");
}

TEST_F(TutorialManagerTest, ARestartAtAnyStepResumesAndCanFinish)
{
    for (int taps = 0; taps < 3; ++taps) {
        SCOPED_TRACE(taps);
        SaveData::Instance().ClearData();
        Author(Taps);
        Reload();
        for (int i = 0; i < taps; ++i) {
            TapAnywhere();
        }
        // A chapter in progress starts again from its first step, which need not wait for its show conditions.
        Reload();
        EXPECT_EQ(Shown(), "Taps_01");
        for (int i = 0; i < 3; ++i) {
            TapAnywhere();
        }
        EXPECT_TRUE(Manager().IsChapterCompleted("Taps"));
        Reload();
        EXPECT_EQ(Shown(), "none");
    }
}

// A game left once a chapter's lesson is given finishes the chapter at its next start: the steps that completed before
// the game was left give nothing again, while the step under way and those still to come do what they do as they
// complete.
TEST_F(TutorialManagerTest, AChapterFinishedAtStartRunsOnlyWhatItsEarlierGameLeftUndone)
{
    // Each step, as it completes, asks for a story named after it.
    const std::string lesson = R"({"Lesson": {"chapterPriority": 1, "chapterCompleteStepID": "Lesson_02",
      "tutorialSteps": [
        {"stepID": "Lesson_01", "completeConditions": [{"Type": "ClickAnywhere"}],
         "onStepCompleted": [{"Action": "ShowDialogue", "Argument": "Lesson_01"}]},
        {"stepID": "Lesson_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Lesson_01"}],
         "completeConditions": [{"Type": "ClickAnywhere"}],
         "onStepCompleted": [{"Action": "ShowDialogue", "Argument": "Lesson_02"}]},
        {"stepID": "Lesson_03", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Lesson_02"}],
         "completeConditions": [{"Type": "ClickAnywhere"}],
         "onStepCompleted": [{"Action": "ShowDialogue", "Argument": "Lesson_03"}]},
        {"stepID": "Lesson_04", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Lesson_03"}],
         "completeConditions": [{"Type": "ClickAnywhere"}],
         "onStepCompleted": [{"Action": "ShowDialogue", "Argument": "Lesson_04"}]}]}})";
    const struct {
        int Taps;
        std::vector<std::string> GivenAtStart;
    } cases[] = {{2, {"Lesson_03", "Lesson_04"}}, {3, {"Lesson_04"}}};
    for (const auto& [taps, givenAtStart] : cases) {
        SCOPED_TRACE(testing::Message() << "left after " << taps << " taps");
        SaveData::Instance().ClearData();
        Author(lesson);
        Reload();
        for (int i = 0; i < taps; ++i) {
            TapAnywhere();
        }
        ASSERT_FALSE(Manager().IsChapterCompleted("Lesson"));
        const auto& asked = Record<Events::ShowDialogue>();
        Reload();
        std::vector<std::string> given;
        for (const auto& dialogue : asked) {
            given.push_back(dialogue.Id);
        }
        EXPECT_EQ(given, givenAtStart);
        EXPECT_TRUE(Manager().IsChapterCompleted("Lesson"));
    }
}

// A step that waits for the one before it and for a hero's page to open counts only a page opened once the step before
// began: one opened earlier, before the lesson, leaves it waiting for the next. The page that begins the step before
// is of that moment, and counts.
TEST_F(TutorialManagerTest, AShowConditionCountsOnlyWhatThePlayerDidOnceTheStepItWaitsForBegan)
{
    const auto openAPage = [this] {
        Bus::Publish(Events::HeroPopupOpened{});
        Step();
    };
    // The first step ends at a tap, or at the page's opening, which then begins the second in the same moment.
    const auto lesson = [this](std::string_view firstEndsAt) {
        SaveData::Instance().ClearData();
        Author(R"({"Page": {"chapterPriority": 1, "tutorialSteps": [
            {"stepID": "Page_01", "completeConditions": [{"Type": ")" +
               std::string(firstEndsAt) + R"("}]},
            {"stepID": "Page_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Page_01"}],
             "completeConditions": [{"Type": "ClickAnywhere"}]},
            {"stepID": "Page_03", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Page_02"},
                                                     {"Type": "GalleryHeroSelected"}],
             "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
        Reload();
    };
    struct Case {
        const char* When;
        int TapsBeforeThePage;
        const char* ShownAfterTwoTaps;
    };
    for (const Case& when : {Case{"before the step it waits for began", 0, "none"},
                             Case{"while the step it waits for shows", 1, "Page_03"}}) {
        SCOPED_TRACE(when.When);
        lesson("ClickAnywhere");
        for (int tap = 0; tap < 2; ++tap) {
            if (tap == when.TapsBeforeThePage) {
                openAPage();
            }
            TapAnywhere();
        }
        EXPECT_EQ(Shown(), when.ShownAfterTwoTaps);
        openAPage();
        EXPECT_EQ(Shown(), "Page_03");
    }

    lesson("GalleryHeroSelected");
    openAPage();
    EXPECT_EQ(Shown(), "Page_02");
    TapAnywhere();
    EXPECT_EQ(Shown(), "Page_03") << "the page that began the step before counts";
}

TEST_F(TutorialManagerTest, InitTutorialRunsOncePerLoad)
{
    Author(Taps);
    const auto& started = Record<Events::TutorialInitialized>();
    Begin();
    Begin();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(Manager().TutorialChapters.size(), 1u);
    Reload();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(Manager().TutorialChapters.size(), 1u);
}

} // namespace
} // namespace Qel::Onboarding::Testing

namespace Qel::Onboarding::Testing {
namespace {

class TutorialQueueTest : public TutorialManagerTest {
protected:
    /// On the base, a first step shows while one that waits for a clear base, with no popup open, queues behind it.
    void ABaseStepBehindAnother()
    {
        SceneTracker::Instance().ActiveScene = SceneTracker::Scene::BaseScene;
        Author(R"({"First": {"chapterPriority": 5, "tutorialSteps": [
                      {"stepID": "First_01", "completeConditions": [{"Type": "ClickAnywhere"}]}]},
                   "Base": {"tutorialSteps": [
                      {"stepID": "Base_01", "showConditions": [{"Type": "ReturnedToBase"},
                                                               {"Type": "AnyPopupsOpen", "Value": "False",
                                                                "Resetable": true}],
                       "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
        Begin();
    }
    static void Save(std::string_view key, std::string_view json) { SaveData::Instance().WriteData(key, json); }
};

TEST_F(TutorialQueueTest, AStepThatIsDoneWhenShownCompletesAndIsNeverShown)
{
    // Its complete condition already holds when it is armed, on being shown.
    Save("CompletedChapters", R"(["Earlier"])");
    Author(R"({"Done": {"tutorialSteps": [
        {"stepID": "Done_01", "completeConditions": [{"Type": "ChapterCompleted", "Value": "Earlier"}]},
        {"stepID": "Done_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Done_01"}],
         "completeConditions": [{"Type": "ClickAnywhere"}]}]},
      "Alone": {"tutorialSteps": [
        {"stepID": "Alone_01", "completeConditions": [{"Type": "ChapterCompleted", "Value": "Earlier"}]}]}})");
    Begin();
    EXPECT_EQ(Shown(), "Done_02");
    // With nothing to follow it, the last one shown leaves the overlay empty.
    TapAnywhere();
    EXPECT_TRUE(Manager().IsChapterCompleted("Done"));
    EXPECT_TRUE(Manager().IsChapterCompleted("Alone"));
    EXPECT_THAT(Manager().GetQueue(), IsEmpty());
    EXPECT_EQ(Shown(), "none");
}

TEST_F(TutorialQueueTest, ASkippableStepThatCompletesWhileQueuedLeavesTheQueue)
{
    Author(R"({"Shown": {"chapterPriority": 5, "tutorialSteps": [
                  {"stepID": "Shown_01", "completeConditions": [{"Type": "ClickAnywhere"}]}]},
               "Waiting": {"tutorialSteps": [
                  {"stepID": "Waiting_01", "isSkippable": true,
                   "completeConditions": [{"Type": "UIShown", "Value": "Qel.UI.SettingsPopup"}]},
                  {"stepID": "Waiting_02", "showConditions": [{"Type": "UIShown", "Value": "Qel.UI.ShopPopup"}],
                   "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    Begin();
    EXPECT_EQ(Shown(), "Shown_01");
    ASSERT_EQ(Manager().GetQueue().size(), 1u);
    Bus::Publish(Events::OnUIShow{"Qel.UI.SettingsPopup"});
    // Its chapter goes on, but the done step is not shown later.
    EXPECT_THAT(Manager().GetQueue(), IsEmpty());
    EXPECT_FALSE(Manager().IsChapterCompleted("Waiting"));
    // The step on screen stays.
    EXPECT_EQ(Shown(), "Shown_01");
    TapAnywhere();
    EXPECT_EQ(Shown(), "none");
    Bus::Publish(Events::OnUIShow{"Qel.UI.ShopPopup"});
    Step();
    EXPECT_EQ(Shown(), "Waiting_02");
}

TEST_F(TutorialQueueTest, ASkippableStepDoneWhileItsChapterIsBuiltLeavesTheLaterStepsToRun)
{
    Save("CompletedChapters", R"(["Earlier"])");
    Author(R"({"Quick": {"tutorialSteps": [
        {"stepID": "Quick_01", "isSkippable": true,
         "completeConditions": [{"Type": "ChapterCompleted", "Value": "Earlier"}]},
        {"stepID": "Quick_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Quick_01"}],
         "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    Begin();
    EXPECT_FALSE(Manager().IsChapterCompleted("Quick"));
    EXPECT_EQ(Shown(), "Quick_02");
    TapAnywhere();
    EXPECT_TRUE(Manager().IsChapterCompleted("Quick"));
    EXPECT_THAT(Saved("CompletedChapters"), ElementsAre("Earlier", "Quick"));
}

TEST_F(TutorialQueueTest, AChapterSkippedOnResumeLeavesNoStartedSteps)
{
    Save("StartedTutorialsList", R"(["Skip_01"])");
    Save("CompletedChapters", R"(["Earlier"])");
    Author(R"({"Skip": {"skipConditions": [{"Type": "ChapterCompleted", "Value": "Earlier"}], "tutorialSteps": [
        {"stepID": "Skip_01", "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    const auto& chapters = Record<Events::TutorialChapterCompleted>();
    Begin();
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0].ChapterID, "Skip");
    EXPECT_FALSE(Manager().HasStartedTutorials());
    EXPECT_THAT(Saved("StartedTutorialsList"), IsEmpty());
    EXPECT_EQ(Shown(), "none");
}

/// A popup of the test's own, which covers the base.
struct Cover : UI::BasePopupUI {
    static constexpr std::string_view Address = "Test/Cover";
};

Node BuildTemplate(Cover& cover)
{
    return Kit::Dialog(cover, "common.ok", Kit::Message("common.yes"));
}

TEST_F(TutorialQueueTest, AStepOverTheBaseThatWaitedInTheQueueWaitsOnWhileAPopupComesOrStays)
{
    ABaseStepBehindAnother();
    ASSERT_EQ(Shown(), "First_01");
    ASSERT_EQ(Manager().GetQueue().size(), 1U) << "the base's step waits behind it";

    // The tap that ends the first step asks for a popup, which comes on the next frame.
    Popups->Open<Cover>();
    TapAnywhere();
    EXPECT_EQ(Shown(), "none");
    Step();
    EXPECT_EQ(Shown(), "none");
    Popups->TryGetActivePopupOfType<Cover>()->Close();
    Step();
    EXPECT_EQ(Shown(), "Base_01");
}

TEST_F(TutorialQueueTest, AStepOverTheBaseComesSoonAfterAWayBackFromAFightThatOpenedNothing)
{
    ABaseStepBehindAnother();
    ASSERT_EQ(Shown(), "First_01");
    Manager().ExpectPopups();
    TapAnywhere();
    EXPECT_EQ(Shown(), "none") << "the screen of the way back may still come";
    // None comes: the base is clear, and the step must not wait for ever.
    Wait(3);
    EXPECT_FALSE(Manager().ArePopupsExpected());
    EXPECT_EQ(Shown(), "Base_01");
}

TEST_F(TutorialQueueTest, TheChapterThatAdvancedGoesFirstThenTheHighestPriority)
{
    const auto chapter = [](std::string_view id, int priority, std::string_view after) {
        return fmt::format(R"("{0}": {{"chapterPriority": {1}, "tutorialSteps": [
            {{"stepID": "{0}_01", "showConditions": [{{"Type": "TutorialStepCompleted", "Value": "{2}"}}],
              "completeConditions": [{{"Type": "ClickAnywhere"}}]}},
            {{"stepID": "{0}_02", "showConditions": [{{"Type": "TutorialStepCompleted", "Value": "{0}_01"}}],
              "completeConditions": [{{"Type": "ClickAnywhere"}}]}}]}})",
                           id, priority, after);
    };
    Author(fmt::format(R"({{"Start": {{"tutorialSteps": [{{"stepID": "Start_01",
                              "completeConditions": [{{"Type": "ClickAnywhere"}}]}}]}},
                           {}, {}, {}}})",
                       chapter("Low", 1, "Start_01"), chapter("High", 5, "Start_01"), chapter("Tie", 5, "Start_01")));
    Begin();
    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        order.push_back(Shown());
        TapAnywhere();
    }
    EXPECT_THAT(order, ElementsAre("Start_01", "High_01", "High_02", "Tie_01", "Tie_02", "Low_01", "Low_02"));
}

// A game left in the middle of a lesson takes it up again at the next start before any other lesson begins, though
// the other's first step holds at once as well: of a higher priority, led on to at once by a gate that completes as
// its chapter is built, authored before the lesson or after it, or queued behind the lesson when the game closed.
TEST_F(TutorialQueueTest, ALessonUnderWayAtAStartGoesOnBeforeAnotherBegins)
{
    const std::string lesson = R"("Lesson": {"chapterPriority": 1, "tutorialSteps": [
        {"stepID": "Lesson_01", "completeConditions": [{"Type": "ClickAnywhere"}]},
        {"stepID": "Lesson_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Lesson_01"}],
         "completeConditions": [{"Type": "ClickAnywhere"}]}]})";
    const std::string higher = R"("Higher": {"chapterPriority": 5, "tutorialSteps": [
        {"stepID": "Higher_01", "completeConditions": [{"Type": "ClickAnywhere"}]}]})";
    const std::string gated = R"("Gated": {"chapterPriority": 5, "tutorialSteps": [
        {"stepID": "Gated_00", "isSkippable": true, "completeConditions": [{"Type": "None"}]},
        {"stepID": "Gated_01", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Gated_00"}],
         "completeConditions": [{"Type": "ClickAnywhere"}]}]})";
    // A step that ends unseen as its chapter is built, since what it waits for holds already, such as the word over the
    // briefing that sends the player home where the game starts in the base.
    const std::string unseen = R"("Unseen": {"tutorialSteps": [
        {"stepID": "Unseen_01", "isSkippable": true,
         "completeConditions": [{"Type": "ChapterCompleted", "Value": "Earlier"}]}]})";
    // A save that does not say which chapters had shown a step counts every one with a step started.
    const struct {
        std::string Chapters;
        std::string Other;
        std::string_view Started = R"(["Lesson_02"])";
        std::string_view Shown = "";
    } cases[] = {{higher + "," + lesson, "Higher_01"},
                 {lesson + "," + higher, "Higher_01"},
                 {gated + "," + lesson, "Gated_01"},
                 {lesson + "," + gated, "Gated_01"},
                 {higher + "," + unseen + "," + lesson, "Higher_01"},
                 {higher + "," + lesson, "Higher_01", R"(["Higher_01", "Lesson_02"])", R"(["Lesson"])"}};
    for (const auto& [chapters, other, started, shown] : cases) {
        SCOPED_TRACE(testing::Message() << chapters << " started " << started << " shown " << shown);
        SaveData::Instance().ClearData();
        Save("CompletedChapters", R"(["Earlier"])");
        Save("StartedTutorialsList", started);
        if (!shown.empty()) {
            Save("ShownTutorialChapters", shown);
        }
        Author("{" + chapters + "}");
        Reload();
        // A step that only waits in the queue is no lesson under way.
        EXPECT_THAT(Saved("ShownTutorialChapters"), ElementsAre("Lesson"));
        std::vector<std::string> order;
        for (int i = 0; i < 3; ++i) {
            order.push_back(Shown());
            TapAnywhere();
        }
        EXPECT_THAT(order, ElementsAre("Lesson_01", "Lesson_02", other));
        EXPECT_THAT(Saved("ShownTutorialChapters"), IsEmpty()) << "the chapters are done";
    }
}

// Where the moment that the lesson under way waits for is not there at the start, such as a clear base under a popup
// that the game opens as it starts, another lesson's step that the moment suits does not wait for it, nor the lesson
// for that one once its moment comes.
TEST_F(TutorialQueueTest, ALessonUnderWayWhoseMomentIsNotThereAtTheStartLetsOneOverThatMomentGoFirst)
{
    SceneTracker::Instance().ActiveScene = SceneTracker::Scene::BaseScene;
    Save("StartedTutorialsList", R"(["Lesson_02"])");
    Author(R"({"Lesson": {"chapterPriority": 5, "tutorialSteps": [
                  {"stepID": "Lesson_01", "showConditions": [{"Type": "ReturnedToBase"},
                                                             {"Type": "AnyPopupsOpen", "Value": "False",
                                                              "Resetable": true}],
                   "completeConditions": [{"Type": "ClickAnywhere"}]},
                  {"stepID": "Lesson_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Lesson_01"}],
                   "completeConditions": [{"Type": "ClickAnywhere"}]}]},
               "Over": {"chapterPriority": 1, "tutorialSteps": [
                  {"stepID": "Over_01", "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    Popups->Open<Cover>();
    Step();
    Begin();
    EXPECT_EQ(Shown(), "Over_01");
    TapAnywhere();
    EXPECT_EQ(Shown(), "none");
    Popups->TryGetActivePopupOfType<Cover>()->Close();
    Step();
    EXPECT_EQ(Shown(), "Lesson_01");
}

TEST_F(TutorialQueueTest, TheFirstFightsChaptersRunAgainUntilTheirFightsAreWon)
{
    Save("CompletedChapters", R"(["FirstCombat", "Retry", "Rescue"])");
    Author(R"({"FirstCombat": {"tutorialSteps": [{"stepID": "Combat_01",
                  "completeConditions": [{"Type": "ClickAnywhere"}]}]},
               "Retry": {"tutorialSteps": [{"stepID": "Retry_01",
                  "completeConditions": [{"Type": "ClickAnywhere"}]}]},
               "Rescue": {"tutorialSteps": [{"stepID": "Rescue_01",
                  "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    Begin();
    for (const char* chapter : {"FirstCombat", "Retry", "Rescue"}) {
        EXPECT_FALSE(Manager().IsChapterCompleted(chapter)) << chapter;
    }
    EXPECT_EQ(Manager().TutorialChapters.size(), 3u);
}

// A fight lost before the first win undoes the lesson of the fight and the way back into it, finished or halfway,
// and leaves every other chapter as it was: they start over as on a new save.
TEST_F(TutorialQueueTest, AFightLostStartsTheLessonsThatWaitForItsWinOver)
{
    const auto twoSteps = [](std::string_view id, std::string_view showCondition) {
        return fmt::format(R"("{0}": {{"tutorialSteps": [
            {{"stepID": "{0}_01", "showConditions": [{1}], "completeConditions": [{{"Type": "ClickAnywhere"}}]}},
            {{"stepID": "{0}_02", "showConditions": [{{"Type": "TutorialStepCompleted", "Value": "{0}_01"}}],
              "completeConditions": [{{"Type": "ClickAnywhere"}}]}}]}})",
                           id, showCondition);
    };
    Author(fmt::format("{{{}, {}, {}}}", twoSteps("Other", ""), twoSteps("FirstCombat", ""),
                       twoSteps("Retry", R"({"Type": "ChapterCompleted", "Value": "FirstCombat"})")));
    Begin();
    for (const char* step : {"Other_01", "Other_02", "FirstCombat_01", "FirstCombat_02", "Retry_01"}) {
        ASSERT_EQ(Shown(), step);
        TapAnywhere();
    }
    ASSERT_EQ(Shown(), "Retry_02");

    Manager().OnFightLost();
    Step();
    EXPECT_EQ(Shown(), "FirstCombat_01");
    EXPECT_THAT(Saved(TutorialManager::CompletedChaptersSaveKey), ElementsAre("Other"));
    EXPECT_THAT(Saved(TutorialManager::StartedTutorialsSaveKey), ElementsAre("FirstCombat_01"));
    TapAnywhere();
    TapAnywhere();
    EXPECT_EQ(Shown(), "Retry_01") << "the way back waits for its lesson again";
}

TEST_F(TutorialQueueTest, APauseBlocksEveryTouchForItsLength)
{
    Author(R"({"Pause": {"tutorialSteps": [
        {"stepID": "Pause_01", "completeConditions": [{"Type": "ClickAnywhere"}],
         "onStepCompleted": [{"Action": "PausePlayerInput", "Argument": 2}]},
        {"stepID": "Pause_02", "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Pause_01"}],
         "completeConditions": [{"Type": "ClickAnywhere"}]}]}})");
    Begin();
    TapAnywhere();
    EXPECT_TRUE(Manager().IsPaused());
    EXPECT_TRUE(UI::TutorialOverlayUI::Find()->IsInputPaused());
    EXPECT_EQ(Shown(), "none");
    Wait(1.9f);
    EXPECT_TRUE(Manager().IsPaused());
    Wait(0.2f);
    EXPECT_FALSE(Manager().IsPaused());
    Step();
    EXPECT_EQ(Shown(), "Pause_02");
}

} // namespace
} // namespace Qel::Onboarding::Testing
