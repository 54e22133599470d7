// A whole game played from a fresh save by taps and time alone, with no purchase.
#include "journeys/playthrough.h"

#include "game/tutorial/tutorial_data.h"

#include <fmt/format.h>

namespace Qel {
namespace {

class PlaythroughJourney : public Testing::Playthrough {
protected:
    /// What the first chapter teaches: every chapter of the guide but the dungeon's, which waits for its gate.
    void ExpectTheFirstChapterTaught() const
    {
        for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
            if (id != "Dungeon") {
                EXPECT_TRUE(Completed(id)) << id;
            }
        }
    }
    void Report() const
    {
        fmt::print("{} fights, {} lost, {:.1f} hours of play\n", Tally.Fights, Tally.Defeats,
                   Tally.Played().TotalHours());
    }
};

TEST_F(PlaythroughJourney, ANewPlayerIsTaughtEverythingButTheDungeonAndWinsTheFirstChapter)
{
    Begin();
    WinUpTo("01_08");
    ExpectTheFirstChapterTaught();
    Report();
}

TEST_F(PlaythroughJourney, TheGuideGoesOnWhereverTheGameIsClosedAndOpenedAgain)
{
    std::vector<std::string> restartedAt;
    OnNewStep = [&](std::string_view step) {
        restartedAt.emplace_back(step);
        Restart();
        UntilBase();
    };
    Begin();
    WinUpTo("01_08");
    ExpectTheFirstChapterTaught();
    fmt::print("restarted at {} steps\n", restartedAt.size());
    Report();
}

} // namespace
} // namespace Qel
