// The arena's victory panel on the win screen, on the shipped tiers of 100, 200, 300 and 400 points, and an
// opponent's card.
#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/base_building.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/player/player_profile.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "support/engine_test.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

// Puts an arena in the save and opens the win screen or the popups over it. A test steers them
// through three values: the score in the leaderboard cache, Arena->RankUpCount for the tiers
// already claimed, and Arena->LastReportedPoints for the score last shown. Tiers add up, so with
// 100, 200, 300 and 400 points they are passed at 100, 300, 600 and 1000.
class ArenaResults : public Testing::ScreenTest {
protected:
    ArenaResults()
    {
        const auto row = GameData::Tables().BuildingData.Data.at("arena_0");
        Arena = std::static_pointer_cast<Base::PvPArenaBuilding>(
            Base::BaseBuilding::Create(PlayfabManager::Instance().ServerTime, row));
        SaveData::Instance().WriteData("arena_slot", std::shared_ptr<Base::BaseBuilding>(Arena));
    }

    // Writes only the cached entry and asks no backend. Positions count from zero, so 9 is shown
    // as place 10.
    static void SetScore(int score, int position = 60)
    {
        auto& own = LeaderboardsManager::Instance().CachedCurrentPlayer[LeaderboardTypes::PvP];
        own.StatValue = score;
        own.Position = position;
    }

    /// The win screen after a win that took the score from `from` to `to`.
    PvPWinScreenUI& Victory(int from, int to)
    {
        // The cache gets the new score before the screen opens, so the board and the count agree
        // on where it ends. The position becomes the default 60, and a test that needs another
        // sets it afterwards.
        SetScore(to);
        Screen = Show(Embed<WinScreenUI>()).GetComponent<WinScreenUI>();
        Screen->ShowPvP({*this, [this] { ++Left; }}, from, to);
        return *Screen->PvPWinScreen;
    }

    static bool Sparking(const OrderedMap<int, Ref<SceneObject>>& sparks, int badge)
    {
        return sparks.GetOr(badge)->IsActiveInHierarchy();
    }

    /// The badge in front, which shows `rank`'s picture.
    static std::string FrontBadge(const PvPWinScreenUI& panel)
    {
        // ActiveBadge is the index of the badge in front and changes during a rank-up, so it is
        // read anew on each call. A hidden badge gives an empty string, which fails the comparison
        // with an icon's address.
        const Image& front = *panel.RankIcons[static_cast<std::size_t>(panel.ActiveBadge)].Rank;
        return front.GetObject().IsActive() ? front.GetSprite().GetAddress() : "";
    }

    static std::string Icon(int rank) { return GameSettingsHolder::Instance().GameSettings.PvPRankIcons[rank]; }

    std::shared_ptr<Base::PvPArenaBuilding> Arena;
    Ref<WinScreenUI> Screen;
    // How often the win screen has called back on leaving. Tests expect exactly 1, which catches
    // both a screen that stays and one that leaves twice.
    int Left = 0;
};

// Goes from 90 to 120 across the first tier's 100 points. The bar begins at 90 / 100, and after
// the rank-up it holds what is left over, 120 - 100 = 20, against the next tier's 200.
TEST_F(ArenaResults, ARankUpFillsTheBarAndBringsTheNextBadgeInFrontOfTheOldWithItsSparks)
{
    PvPWinScreenUI& panel = Victory(90, 120);
    EXPECT_FALSE(IsShown("MissionResults"));
    EXPECT_EQ(TextOf("PvPWinScreen/RankPoints"), "90 / 100");
    // Half a second in, the count has not reached the tier, so the first badge is still in front
    // with the sparks of its appearance.
    Wait(0.5f);
    EXPECT_EQ(FrontBadge(panel), Icon(0));
    EXPECT_TRUE(Sparking(panel.RankAppear, 0));

    WaitUntil([&] { return panel.ActiveBadge == 1; }, "the rank-up", 2);
    Wait(0.2f);
    SavePicture(Testing::PicturePath("arena_rank_up"));
    EXPECT_EQ(FrontBadge(panel), Icon(1));
    // A later sibling is drawn over an earlier one, so the higher index is what puts the new badge
    // in front.
    EXPECT_GT(panel.RankIcons[1].Rank->GetObject().GetSiblingIndex(),
              panel.RankIcons[0].Rank->GetObject().GetSiblingIndex());
    EXPECT_TRUE(Sparking(panel.RankUp, 1));
    EXPECT_FALSE(Sparking(panel.RankAppear, 0));
    Until("PvPWinScreen/Next");
    EXPECT_EQ(TextOf("PvPWinScreen/RankPoints"), "20 / 200");
    Shot("arena_victory_panel");

    // The tier passed is not paid yet: its reward shows first, and leaving pays it.
    Tap("PvPWinScreen/Next");
    Until("WinScreen/Claim");
    ASSERT_TRUE(Arena->GetTierReward(0));
    EXPECT_EQ(Screen->GetRewardItems().size(), Arena->GetTierReward(0)->Rewards.size());
    // Showing the reward must not count as claiming it.
    EXPECT_EQ(Arena->RankUpCount, 0);
    Tap("WinScreen/Claim");
    Step(2);
    EXPECT_EQ(Left, 1);
}

TEST_F(ArenaResults, SkippingShowsTheTierOfTheNewScoreAtOnce)
{
    struct Case {
        int To;
        int Held;
        int Shown;
        // Whether the rank-up sparks are expected on the badge shown.
        bool RankUp;
        const char* Points;
        const char* Title;
    };
    // The tier held stands where the score lies below it, as at the end of the count: never a rank-up to a lower one.
    for (const Case& row : {Case{350, 0, 2, true, "50 / 300", "Gold"}, Case{150, 1, 1, false, "50 / 200", "Silver"},
                            Case{150, 2, 2, false, "0 / 300", "Gold"}}) {
        SCOPED_TRACE(fmt::format("{} held {}", row.To, row.Held));
        // The tier held must be set before the screen opens, because the panel is shown inside
        // Victory.
        Arena->RankUpCount = row.Held;
        PvPWinScreenUI& panel = Victory(90, row.To);
        Wait(0.5f);
        Tap("WinScreen/Skip");
        Step(2);
        EXPECT_EQ(FrontBadge(panel), Icon(row.Shown));
        EXPECT_EQ(Sparking(panel.RankUp, row.Shown), row.RankUp);
        EXPECT_EQ(TextOf("PvPWinScreen/RankPoints"), row.Points);
        EXPECT_EQ(TextOf("PvPWinScreen/RankTitle"), row.Title);
        EXPECT_FALSE(IsShown("WinScreen/Skip"));
        // The limit of one second is part of the test: after a skip the button may not wait for
        // the rest of the count.
        Until("PvPWinScreen/Next", 1);
        // The screen goes before the next row, or the paths could find the old one.
        Screen->GetObject().DestroyAtOnce();
    }
}

// 20 and 40 both lie below the first tier's 100, so there is no reward to show and the first tap
// on Next leaves. The reference reads as empty once the screen is destroyed.
TEST_F(ArenaResults, TheNextButtonLeavesWhenNoTierWaits)
{
    Victory(20, 40);
    Until("PvPWinScreen/Next");
    Tap("PvPWinScreen/Next");
    Step(2);
    EXPECT_EQ(Left, 1);
    EXPECT_FALSE(Screen);
}

TEST_F(ArenaResults, PastEveryTierTheScoreCountsUpBesideTheTopBadge)
{
    // All four tiers are claimed, so no bar is left to fill.
    Arena->RankUpCount = 4;
    PvPWinScreenUI& panel = Victory(1500, 1520);
    // Victory has just put the position at 60. It is replaced while the score still counts, and
    // position 9 then reads as place 10.
    SetScore(1520, 9);
    Until("PvPWinScreen/Next");
    EXPECT_FALSE(IsShown("PvPWinScreen/RegularRank"));
    EXPECT_EQ(TextOf("PvPWinScreen/Score"), "1520");
    EXPECT_EQ(TextOf("PvPWinScreen/TopPosition"), "Place 10");
    const int badges = static_cast<int>(GameSettingsHolder::Instance().GameSettings.PvPRankIcons.Count());
    // The last icon belongs to the top badge, and taking its index from the settings keeps the
    // test right if a rank is added.
    EXPECT_EQ(FrontBadge(panel), Icon(badges - 1));
    EXPECT_TRUE(Sparking(panel.RankAppear, badges - 1));
}

TEST_F(ArenaResults, TheArenaShowsATierThatDefencesPassedAndPaysItWhenTheWinScreenCloses)
{
    // The score last shown was 90 and the board now says 130, so the tier at 100 was passed
    // without a win screen. The bar ends at 130 - 100 = 30 of 200.
    Arena->LastReportedPoints = 90;
    SetScore(130);
    Open<PvPPopup>();
    Bus::Publish(Events::LeaderboardPlayerPositionUpdated{LeaderboardTypes::PvP});
    Until("PvPWinScreen/Next");
    // The second answer comes while the win screen is still open and the tier unclaimed, which is
    // when a second screen could be opened for it.
    Bus::Publish(Events::LeaderboardPlayerPositionUpdated{LeaderboardTypes::PvP});
    Step(3);
    EXPECT_EQ(std::ranges::count_if(Drive::FindAll("WinScreen"), [](SceneObject* shown) { return shown->IsActive(); }),
              1)
        << "one win screen for one tier, however often the board answers";
    EXPECT_EQ(TextOf("PvPWinScreen/RankPoints"), "30 / 200");
    Tap("PvPWinScreen/Next");
    Until("WinScreen/Claim");
    // The count of rank-ups changes with the tap on Claim, not with the tap on Next that brings
    // the reward.
    EXPECT_EQ(Arena->RankUpCount, 0);
    Tap("WinScreen/Claim");
    Step(2);
    EXPECT_EQ(Arena->RankUpCount, 1);
    EXPECT_EQ(TextOf("PvPPopup/RankPoints"), "30 / 200");
    EXPECT_FALSE(IsShown("WinScreen"));
}

TEST_F(ArenaResults, TheArenaShowsTheTopOfTheLadderWithThePlaceOnlyNearTheTopOfTheBoard)
{
    Arena->RankUpCount = 4;
    // position on the board, place shown
    const std::pair<int, const char*> cases[] = {{9, "Place 10"}, {50, nullptr}};
    for (const auto& [position, place] : cases) {
        SetScore(1500, position);
        // Equal to the score, so nothing new has been passed and no win screen covers the popup.
        Arena->LastReportedPoints = 1500;
        const Ref<PvPPopup> arena = Open<PvPPopup>();
        EXPECT_FALSE(IsShown("PvPPopup/RegularRank"));
        EXPECT_EQ(TextOf("PvPPopup/FinalRank/Score"), "1500");
        EXPECT_EQ(IsShown("PvPPopup/TopPosition"), place != nullptr) << position;
        if (place) {
            EXPECT_EQ(TextOf("PvPPopup/TopPosition"), place);
        }
        arena->Close();
        Step(2);
    }
}

// Every screen that names the player's rank names the one that the score has earned, also while the rank-ups that it
// has earned wait to be claimed: the arena, the win screen that counts up to it (to its end, or skipped), the
// leaderboard's header and the player's own row on it. The rank claimed holds where the score has fallen below it.
TEST_F(ArenaResults, EveryScreenNamesTheRankThatTheScoreHasEarned)
{
    // Score, Position and Claimed are the input, Skip chooses how the count ends, and Title and
    // Icon are what every screen must agree on.
    struct Case {
        int Score;
        int Position;
        int Claimed;
        bool Skip;
        const char* Title;
        int Icon;
    };
    // 250 lies between 100 and 300, hence Silver. 1200 is past the last tier at 1000, where the
    // position decides: 60 gives Diamond and 9 gives Runic. 150 alone would be Silver, but two
    // claimed rank-ups keep Gold.
    for (const Case& row : {Case{250, 9, 0, false, "Silver", 1}, Case{1200, 60, 0, false, "Diamond", 4},
                            Case{1200, 9, 0, true, "Runic", 5}, Case{150, 9, 2, false, "Gold", 2}}) {
        SCOPED_TRACE(row.Title);
        Arena->RankUpCount = row.Claimed;
        Arena->LastReportedPoints = 90;
        SetScore(row.Score, row.Position);
        Services::Leaderboard board;
        for (int place = 0; place < Base::PvPArenaBuilding::TopPlayerPosition; ++place) {
            // The player's row exists only if the position lies on the board. For a position past
            // its end the list holds rivals alone, and the check of the row further down is left
            // out.
            const bool own = place == row.Position;
            board.push_back({.PlayFabId = own ? PlayfabManager::Instance().PlayerProfile->PlayfabId
                                              : fmt::format("rival {}", place),
                             .DisplayName = own ? "Me" : fmt::format("Rival {}", place),
                             .Position = place,
                             .StatValue = row.Score});
        }
        LeaderboardsManager::Instance().CachedLeaderboards[LeaderboardTypes::PvP] = board;
        // The cache stands as it is.
        Local->Backend.SetFault("GetLeaderboard");
        Local->Backend.SetFault("GetLeaderboardAroundPlayer");

        const Ref<PvPPopup> arena = Open<PvPPopup>();
        Bus::Publish(Events::LeaderboardPlayerPositionUpdated{LeaderboardTypes::PvP});
        // Only rows with nothing claimed have a tier waiting, so the win screen opens for them
        // alone. The row with two claimed goes straight to the popup.
        if (row.Claimed == 0) {
            if (row.Skip) {
                Tap("WinScreen/Skip");
            }
            // The long limit leaves time for the count from 90 to 1200, which fills all four tiers
            // on its way.
            Until("PvPWinScreen/Next", 30);
            EXPECT_EQ(TextOf("PvPWinScreen/RankTitle"), row.Title);
            if (row.Skip) {
                Shot("arena_rank_earned_win_screen_skipped");
            }
        }
        EXPECT_EQ(TextOf("PvPPopup/RankTitle"), row.Title);

        const Ref<PvPLeaderboardPopup> leaderboard = Open<PvPLeaderboardPopup>();
        Step(2);
        if (row.Skip) {
            Shot("arena_rank_earned_leaderboard");
        }
        const auto icon = [this](std::string_view path) {
            return Find(path).GetComponent<Image>()->GetSprite().GetAddress();
        };
        EXPECT_EQ(icon("PvPLeaderboardPopup/RankIcon"), Icon(row.Icon));
        if (row.Position < Base::PvPArenaBuilding::TopPlayerPosition) {
            // Positions start at zero and the rows in a path at one, so position 9 is looked up as
            // LeaderboardEntry#10.
            EXPECT_EQ(icon(fmt::format("LeaderboardEntry#{}/Rank", row.Position + 1)), Icon(row.Icon));
        }
        EXPECT_EQ(Arena->RankUpCount, row.Claimed) << "the rank-ups still wait";

        leaderboard->Close();
        arena->Close();
        // The win screen was never left, as leaving could claim the tier. It is destroyed here so
        // that the next row does not find it.
        for (SceneObject* screen : Drive::FindAll("WinScreen")) {
            screen->DestroyAtOnce();
        }
        Local->Backend.ClearFaults();
        Step(2);
    }
}

TEST_F(ArenaResults, AnOpponentsCardShowsItsHeroesThenEmptyPlaces)
{
    const auto opponent = std::make_shared<PvP::PvPPlayer>();
    // Five places with two of them null, and sefa without a level: the card has to close the gaps
    // and cope with a missing field.
    opponent->DeserializeTeamDataJson(
        R"({"Heroes":[null,{"Id":"brannoch","LvL":4},null,{"Id":"sefa"},{"Id":"oriel","LvL":9}]})");
    const Ref<PvPOpponentUI> card = Show(Embed<PvPOpponentUI>()).GetComponent<PvPOpponentUI>();
    card->Init(opponent);
    Step(2);
    const auto shown = [](std::string_view path) {
        // FindAll can also return objects that are not on screen, so those are filtered out before
        // counting.
        return std::ranges::count_if(Drive::FindAll(path), [](SceneObject* object) { return Drive::IsShown(*object); });
    };
    EXPECT_EQ(shown("Hero"), 5);
    EXPECT_EQ(shown("Hero/LevelPill"), 3);
    EXPECT_EQ(shown("Hero/Empty"), 2);
    // Heroes move up over the empty places, so brannoch comes first, and the stored level 4 reads
    // as 5 on the pill.
    EXPECT_EQ(TextOf("Hero#1/LevelPill"), "5");
    int power = 0;
    // Each entry is followed without a check, which relies on Heroes holding no null for the empty
    // places of the record.
    for (const auto& hero : opponent->Heroes) {
        power += hero->GetPower();
    }
    EXPECT_EQ(card->TotalPower, power);
}

} // namespace
} // namespace Qel::UI
