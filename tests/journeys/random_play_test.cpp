// Random play from each kind of start, with pauses, skips, restarts and a backend that fails or is late: nothing logs
// an error, and afterwards a player who wants out finds the way back to the base. tools/soak plays far longer.
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "game/events/ui_events.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/ui/kit/panels.h"
#include "support/journey.h"

#include <map>
#include <set>
#include <string>

namespace Qel {
namespace {

struct RandomStart {
    /// An estate, or empty for a new player.
    std::string_view Save;
    std::int64_t Seed;
};

class RandomPlay : public Journey, public testing::WithParamInterface<RandomStart> {};

TEST_P(RandomPlay, LogsNoErrorAndLeavesAWayBackToTheBase)
{
    constexpr int Moves = 150;
    const auto [save, seed] = GetParam();
    Launch.Seed = seed;
    save.empty() ? Start() : StartFrom(save);
    Monkey(Moves, seed);
    GoHome();
    EXPECT_TRUE(IsHome());
}

TEST_F(Journey, TheWayBackFromAFightThatCannotBeRunFromIsToFightItOut)
{
    // With two missions won there is no running away yet, and the back key asks to quit the game.
    StartFrom("after_tutorial");
    Missions::MissionManager::Instance().StartMission("01_03");
    Until("CombatScene/Hud");
    // Once the fight is in sight: the dark that it opens under takes the key.
    WaitUntil([] { return !Kit::AnyCoverStands(); }, "the fight in sight");
    Back();
    Until("GenericTwoButtonPopup");
    GoHome();
    EXPECT_TRUE(IsHome());
}

TEST_F(Journey, TheWayBackToTheBaseLeavesAStackOfScreensByHomeInOneTap)
{
    StartFrom("established");
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/StartFight");
    DisposableGroup listening;
    std::map<std::int64_t, std::set<std::string>> closedByFrame;
    Bus::Subscribe<Events::UICloseClicked>(listening, [&closedByFrame](const Events::UICloseClicked& closed) {
        closedByFrame[Time::FrameCount()].insert(closed.typeString);
    });
    GoHome();
    EXPECT_TRUE(IsHome());
    const auto together = std::ranges::find_if(closedByFrame, [](const auto& frame) {
        return frame.second.contains("Qel.UI.ChaptersUI") && frame.second.contains("Qel.UI.MissionsPopup");
    });
    EXPECT_TRUE(together != closedByFrame.end()) << "the chapters and the map closed in one frame, by home";
}

// Random play asks somebody to be a friend, and meets a fault there, whatever the friends' lists hold: where every
// other player is a friend already, a friendship is ended first, so that there is someone to ask.
TEST_F(Journey, RandomPlayAsksSomebodyToBeFriendsWhereEveryOtherPlayerIsAFriendAlready)
{
    constexpr int Moves = 300;
    constexpr std::int64_t Seed = 9;
    Launch.Seed = Seed;
    StartFrom("established");
    Social::FriendsManager& friends = Social::FriendsManager::Instance();
    for (int other = 0; other < Drive::OtherPlayers::Count; ++other) {
        friends.AcceptFriendRequest(Others().AskToBeFriends(other));
        Wait(1);
    }
    ASSERT_TRUE(Others().Strangers().empty());
    Monkey(Moves, Seed);
    for (const std::string& tally : {DescribeCallsMade(), DescribeFailedCalls()}) {
        const auto at = tally.find(" SendFriendRequest ");
        ASSERT_NE(at, std::string::npos) << tally;
        EXPECT_GT(std::stoi(tally.substr(at + std::string_view(" SendFriendRequest ").size())), 0) << tally;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, RandomPlay,
                         testing::Values(RandomStart{"", 1}, RandomStart{"first_fight", 2},
                                         RandomStart{"after_tutorial", 3}, RandomStart{"established", 4}),
                         [](const auto& start) {
                             return fmt::format("{}{}", start.param.Save.empty() ? "new" : start.param.Save,
                                                start.param.Seed);
                         });

} // namespace
} // namespace Qel
