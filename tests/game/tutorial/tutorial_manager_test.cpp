#include "foundation/bus.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "tutorial_fixture.h"

namespace Qel::Onboarding::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Three steps that go on by taps, the second waits for the first.
constexpr std::string_view Taps = R"({
  "Taps": {"ChapterPriority": 1, "TutorialSteps": [
    {"StepID": "Taps_01", "AnalyticsID": 1, "CompleteConditions": [{"Type": "ClickAnywhere"}]},
    {"StepID": "Taps_02", "AnalyticsID": 2,
     "ShowConditions": [{"Type": "TutorialStepCompleted", "Value": "Taps_01"}],
     "CompleteConditions": [{"Type": "ClickAnywhere"}]},
    {"StepID": "Taps_03", "AnalyticsID": 3,
     "ShowConditions": [{"Type": "TutorialStepCompleted", "Value": "Taps_02"}],
     "CompleteConditions": [{"Type": "ClickAnywhere"}]}]}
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
