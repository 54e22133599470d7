#include "foundation/bus.h"
#include "foundation/json.h"
#include "game/arena/arena_fixture.h"
#include "game/events/core_events.h"
#include "game/events/social_events.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "services/backend/local_backend.h"
#include "services/local/local_services.h"
#include "support/frames.h"

namespace Qel::Testing {
namespace {

using Base::PvPArenaBuilding;

class ArenaBuilding : public ArenaFixture {
protected:
    /// The arena of a player signed in as "me", whose season ends read that player's own records on the backend.
    std::shared_ptr<PvPArenaBuilding> StandOwnArena()
    {
        SignInAs("me");
        return StandArena();
    }

    /// Moves on to the season `seed`, with the player's board entry at `position`, these read-only records on the
    /// backend and an empty mailbox.
    void BeginSeason(int seed, const Json& readOnly, int position = 60)
    {
        SetSeason(seed, SeasonStart());
        SetScore(0, position);
        Services::DeviceInfo device = Local->Device;
        device.UniqueIdentifier = "me";
        Local->Backend.ImportRecords(device, Json::Object({{"ReadOnly", readOnly}}));
        MailSystem::MailManager::Instance().CurrentMail.clear();
    }

    static std::vector<std::string> MailHeaders()
    {
        std::vector<std::string> headers;
        for (const auto& mail : MailSystem::MailManager::Instance().CurrentMail) {
            headers.push_back(mail->Content.HeaderKey);
        }
        return headers;
    }
};

TEST_F(ArenaBuilding, PlacesScoresInTiers)
{
    // The thresholds add up: 100, 300, 600 and 1000 points pass the four tiers.
    const std::tuple<int, int, int, int> cases[] = {
        // score, entries in the top list, score of its last entry, tier
        {0, 0, 0, 0},    {99, 0, 0, 0},       {100, 0, 0, 1},      {599, 0, 0, 2},      {999, 0, 0, 3},
        {1000, 0, 0, 5}, {1000, 49, 2000, 5}, {1100, 50, 1200, 4}, {1200, 50, 1200, 5}, {5000, 50, 1200, 5},
    };
    for (const auto& [score, entries, lowest, tier] : cases) {
        SetTopList(entries, lowest);
        EXPECT_EQ(PvPArenaBuilding::GetRankTierFromPoints(score), tier) << score << " with " << entries;
    }
    EXPECT_EQ(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(250, 1), 150);
    EXPECT_EQ(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(250, 2), 0);
}

TEST_F(ArenaBuilding, ShowsTheTopRankOnlyNearTheTopOfTheBoard)
{
    const auto arena = StandArena();
    arena->RankUpCount = 4;
    SetScore(1500, 49);
    EXPECT_EQ(arena->GetRank(), 5);
    EXPECT_EQ(arena->GetCurrentRankTitle(), "shared.rank.runic");
    SetScore(1500, 50);
    EXPECT_EQ(arena->GetRank(), 4);
    EXPECT_TRUE(arena->IsMaxRank());
    EXPECT_FALSE(arena->CanRankUp());
}

TEST_F(ArenaBuilding, RanksUpWithTheRewardOrMailsItWhenTheStoresAreFull)
{
    const auto arena = StandArena();
    const auto goal = WatchGoal(GoalConditionType::ArenaTierReached);
    SetScore(350);
    ASSERT_TRUE(arena->CanRankUp());
    arena->RankUp();
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Food), 100);
    EXPECT_EQ(goal->CurrentValue, 2);

    Purse().SetCurrency(CurrencyType::Food, 950);
    ASSERT_TRUE(arena->CanRankUp());
    arena->RankUp();
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Food), 950);
    EXPECT_EQ(arena->RankUpCount, 2);
    EXPECT_THAT(MailHeaders(), testing::ElementsAre("mail.arenarankheader"));
    EXPECT_FALSE(arena->CanRankUp());
}

TEST_F(ArenaBuilding, RefillsOnTheSeasonsGridAndCountsTheCooldownDown)
{
    const auto arena = StandArena();
    EXPECT_EQ(arena->BattlesCount, 5);
    // A new arena has never fought: the year 1 is long ago.
    EXPECT_LE(arena->GetTimeUntilNextBattle(), 0);
    arena->BattlesCount = 1;
    arena->LastBattleTime = Now();
    EXPECT_DOUBLE_EQ(arena->GetTimeUntilNextBattle(), 120);
    arena->EndBattleWaitTime("gems");
    EXPECT_DOUBLE_EQ(arena->GetTimeUntilNextBattle(), -1);
    EXPECT_EQ(LastEvent("arena_cooldown_speed_up"), R"({"speed_up_type":"gems"})");
    Pass(2s);
    EXPECT_DOUBLE_EQ(arena->GetTimeUntilNextBattle(), -3);

    // The arena stood at noon, half way into the season's second period, which began at 8. Three and a half periods
    // after that the counter is full, and the next refill comes half a period on.
    Restart(24h);
    const auto loaded = Manager().GetArenaBuilding();
    loaded->CheckPvPExpiredAfterScoreUpdate();
    EXPECT_EQ(loaded->BattlesCount, 5);
    EXPECT_EQ(loaded->LastRefreshTime, SeasonStart() + 4 * 8h);
    EXPECT_DOUBLE_EQ(loaded->GetRefreshRemainingTime(), 4 * 3600 - 2);
}

TEST_F(ArenaBuilding, KeepsItsStateInTheBuildingsRecord)
{
    Recruit("ada");
    Recruit("bo");
    const auto arena = StandArena();
    arena->AttackingParty->AddToSlot(3, "bo");
    arena->RankUpCount = 2;
    arena->LastPvPSeed = 7;
    arena->LastReportedPoints = 340;
    const Json record = Json::Parse(Base::BaseBuilding::ToJson(SaveData::Instance().DataBuilding)).At("arena_0");
    std::vector<std::string> names;
    for (const auto& [name, value] : record.Members()) {
        names.push_back(name);
    }
    EXPECT_THAT(names,
                testing::ElementsAre("Type", "BuildTime", "Id", "Durability", "Constructed", "New", "BattlesCount",
                                     "LastRefreshTime", "LastBattleTime", "LastTimeDefenseLogChecked", "Party",
                                     "RankUpCount", "Seed", "SeasonReward", "LastReportedPoints"));
    EXPECT_EQ(record.At("Party").Write(), R"(["bo","","","",""])");
    EXPECT_EQ(record.At("LastBattleTime").AsString(), "01/01/0001 00:00:00");

    Restart();
    const auto loaded = Manager().GetArenaBuilding();
    EXPECT_EQ(loaded->AttackingParty->GetPartyIndexOf("bo"), 0);
    EXPECT_EQ(loaded->RankUpCount, 2);
    EXPECT_EQ(loaded->LastReportedPoints, 340);
    EXPECT_EQ(SaveData::Instance().DefensivePlayerTeam->GetPartyIndexOf("bo"), 1);
}

TEST_F(ArenaBuilding, MailsEachSeasonsRewardOnceAndAsksAtEveryChangeWhetherThePlayerWasAtTheTop)
{
    const auto arena = StandOwnArena();
    // The season-end rewards are 500 to 900 food for ranks 1 to 5; 0 is no mail.
    const std::tuple<int, int, int, std::optional<std::string>, int> seasons[] = {
        // seed, tiers passed, place on the board, the backend's top mark, food mailed
        {7, 0, 60, std::nullopt, 0}, // the first check of a new arena
        {8, 4, 60, "1", 900},        {9, 4, 60, "0", 800},  {10, 4, 60, std::nullopt, 800},
        {11, 2, 60, "1", 900},       {12, 4, 10, "0", 900}, {12, 3, 60, "1", 0}, // the same season again
    };
    for (const auto& [seed, tiers, position, top, food] : seasons) {
        arena->RankUpCount = tiers;
        Json readOnly = Json::Object();
        if (top) {
            readOnly.Set("WasTopRank", *top);
        }
        BeginSeason(seed, readOnly, position);
        arena->CheckPvPExpired();
        StepFrames(2, 0);
        std::vector<int> mailed;
        for (const auto& mail : MailSystem::MailManager::Instance().CurrentMail) {
            EXPECT_EQ(mail->Content.HeaderKey, "mail.arenaheader");
            mailed.push_back((*mail->Content.Rewards->Data.Find("Food"))->Count);
        }
        EXPECT_EQ(mailed, food ? std::vector{food} : std::vector<int>{}) << "season " << seed;
        EXPECT_EQ(arena->LastPvPSeed, seed);
        EXPECT_EQ(arena->LastSeasonRewardTier, 0);
    }
}

// Whether the player was at the top is not known when its read fails: the season waits and asks again rather than
// mail a lesser reward for good.
TEST_F(ArenaBuilding, ASeasonWhoseTopPlaceCannotBeReadWaitsForItsRewardUntilItCanBe)
{
    const auto arena = StandOwnArena();
    const int before = arena->LastPvPSeed;
    arena->RankUpCount = 4;
    BeginSeason(8, Json::Object({{"WasTopRank", "1"}}));
    Local->Backend.SetFault("GetUserReadOnlyData", {.Times = 1});
    arena->CheckPvPExpired();
    StepFrames(2, 0);
    EXPECT_TRUE(MailSystem::MailManager::Instance().CurrentMail.empty());
    EXPECT_EQ(arena->LastPvPSeed, before);

    // The next position on the board asks again.
    Bus::Publish(Events::LeaderboardPlayerPositionUpdated{.leaderboardType = PlayFab::LeaderboardTypes::PvP});
    StepFrames(2, 0);
    ASSERT_EQ(MailSystem::MailManager::Instance().CurrentMail.size(), 1u);
    EXPECT_EQ((*MailSystem::MailManager::Instance().CurrentMail[0]->Content.Rewards->Data.Find("Food"))->Count, 900);
    EXPECT_EQ(arena->LastPvPSeed, 8);
}

// The score that a season ended with has passed tiers that the player never claimed, by defences held while the arena
// stayed closed: the season's end mails their rewards, and then the season's reward of the rank that they reach. The
// backend keeps that score with the season's seed; the score of another season, none, or one that cannot be read pays
// the season's reward of the tiers claimed alone, as before.
TEST_F(ArenaBuilding, ASeasonsEndPaysTheRankUpsThatItsLastScoreEarnedAndThenTheRewardOfTheirRank)
{
    const auto arena = StandOwnArena();
    // Tiers pass at 100, 300, 600 and 1000 points; their rewards are 100 to 400 food, and a season's end at ranks 1
    // to 5 gives 500 to 900.
    const std::tuple<std::optional<std::string>, int, std::vector<std::string>> seasons[] = {
        // the backend's record of the season's end, tiers claimed, mails in order with their food
        {R"({"Seed":8,"Score":350})", 0, {"rank 100", "rank 200", "season 600"}},
        {R"({"Seed":8,"Score":350})", 1, {"rank 200", "season 600"}},
        {R"({"Seed":8,"Score":350})", 2, {"season 600"}},
        {R"({"Seed":8,"Score":5000})", 0, {"rank 100", "rank 200", "rank 300", "rank 400", "season 800"}},
        {R"({"Seed":8,"Score":99})", 0, {}},
        {R"({"Seed":7,"Score":350})", 1, {"season 500"}}, // a season that ended before this one began
        {std::nullopt, 1, {"season 500"}},
        {R"({"Seed":8)", 1, {"season 500"}},
        {R"({"Seed":8,"Score":"many"})", 1, {"season 500"}},
    };
    for (const auto& [record, claimed, expected] : seasons) {
        SCOPED_TRACE(record.value_or("no record"));
        arena->LastPvPSeed = 8;
        arena->RankUpCount = claimed;
        Json readOnly = Json::Object();
        if (record) {
            readOnly.Set("PvPSeasonEnded", *record);
        }
        BeginSeason(9, readOnly);
        // What each mail's upload carries of the arena: a rank-up's holds the tier that it passes, and the season's
        // holds the new season whole, so that a game killed after either pays nothing twice.
        std::vector<std::string> mailed;
        Subscription watch = Bus::Subscribe<Events::OnMailReceived>(*this, [&](const Events::OnMailReceived& received) {
            const auto& content = received.newMail->Content;
            const int food = (*content.Rewards->Data.Find("Food"))->Count;
            if (content.HeaderKey == "mail.arenarankheader") {
                EXPECT_EQ(content.DescriptionKey, "mail.arenaseasonrankbody");
                EXPECT_EQ(arena->RankUpCount, food / 100) << "the tier goes up with its reward";
                EXPECT_EQ(arena->LastPvPSeed, 8);
                mailed.push_back(fmt::format("rank {}", food));
            } else {
                EXPECT_EQ(content.HeaderKey, "mail.arenaheader");
                EXPECT_EQ(arena->LastPvPSeed, 9);
                EXPECT_EQ(arena->LastSeasonRewardTier, 0);
                EXPECT_EQ(arena->RankUpCount, 0) << "the new season's tier goes up with the season's reward";
                mailed.push_back(fmt::format("season {}", food));
            }
        });
        arena->CheckPvPExpired();
        StepFrames(2, 0);
        watch.Dispose();
        EXPECT_EQ(mailed, expected);
        EXPECT_EQ(arena->LastPvPSeed, 9);
        EXPECT_EQ(arena->RankUpCount, 0);
    }
}

// A game away across several seasons' ends pays each of them in turn, once: the rank-ups that its score passed, then
// its reward, with the top place of that season alone. Each mail goes up with the season that it pays, or, for a
// season's reward, with the next one, so that a game killed between two goes on from where it stopped.
TEST_F(ArenaBuilding, SeasonsThatEndedWhileTheGameWasAwayArePaidInTurnEachWithItsOwnTopPlace)
{
    const auto arena = StandOwnArena();
    // Tiers pass at 100, 300, 600 and 1000 points; their rewards are 100 to 400 food, and a season's end at ranks 1
    // to 5 gives 500 to 900. The current season is 10.
    const struct {
        const char* Name;
        int SetUpFor;
        int Claimed;
        std::optional<std::string> MarkedTop;
        std::string Record;
        std::vector<std::string> Mailed; // the seed that each mail goes up with, and what it pays
    } rows[] = {
        {"two seasons, scored in both",
         8,
         0,
         std::nullopt,
         R"({"Seed":9,"Score":120,"Top":false,"Earlier":[{"Seed":8,"Score":350,"Top":false}]})",
         {"8 rank 100", "8 rank 200", "9 season 600", "9 rank 100", "10 season 500"}},
        {"the earlier at the top",
         8,
         1,
         std::nullopt,
         R"({"Seed":9,"Score":120,"Top":false,"Earlier":[{"Seed":8,"Score":350,"Top":true}]})",
         {"8 rank 200", "9 season 900", "9 rank 100", "10 season 500"}},
        {"the later at the top",
         8,
         0,
         "1",
         R"({"Seed":9,"Score":120,"Top":true,"Earlier":[{"Seed":8,"Score":350,"Top":false}]})",
         {"8 rank 100", "8 rank 200", "9 season 600", "9 rank 100", "10 season 900"}},
        {"one before its own, paid already",
         8,
         2,
         std::nullopt,
         R"({"Seed":9,"Score":0,"Top":false,"Earlier":[{"Seed":7,"Score":5000,"Top":true},{"Seed":8,"Score":350,"Top":false}]})",
         {"9 season 600"}},
        {"killed between the two",
         9,
         0,
         std::nullopt,
         R"({"Seed":9,"Score":120,"Top":false,"Earlier":[{"Seed":8,"Score":350,"Top":false}]})",
         {"9 rank 100", "10 season 500"}},
        {"its own longer ago than kept",
         8,
         1,
         "1",
         R"({"Seed":9,"Score":120,"Top":true,"Earlier":[{"Seed":7,"Score":350,"Top":true}]})",
         {"10 season 500"}},
        {"an older backend's, with the mark apart",
         8,
         0,
         "1",
         R"({"Seed":8,"Score":350})",
         {"8 rank 100", "8 rank 200", "10 season 900"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        arena->LastPvPSeed = row.SetUpFor;
        arena->RankUpCount = row.Claimed;
        Json readOnly = Json::Object({{"PvPSeasonEnded", row.Record}});
        if (row.MarkedTop) {
            readOnly.Set("WasTopRank", *row.MarkedTop);
        }
        BeginSeason(10, readOnly);
        std::vector<std::string> mailed;
        Subscription watch = Bus::Subscribe<Events::OnMailReceived>(*this, [&](const Events::OnMailReceived& received) {
            const auto& content = received.newMail->Content;
            mailed.push_back(fmt::format("{} {} {}", arena->LastPvPSeed,
                                         content.HeaderKey == "mail.arenaheader" ? "season" : "rank",
                                         (*content.Rewards->Data.Find("Food"))->Count));
        });
        arena->CheckPvPExpired();
        StepFrames(2, 0);
        watch.Dispose();
        EXPECT_EQ(mailed, row.Mailed);
        EXPECT_EQ(arena->LastPvPSeed, 10);
        EXPECT_EQ(arena->RankUpCount, 0);
        EXPECT_EQ(arena->LastSeasonRewardTier, 0);
    }
}

class ArenaParties : public ArenaFixture {
protected:
    ArenaParties()
    {
        for (const char* id : {"ada", "bo", "cy"}) {
            Recruit(id);
        }
    }
};

TEST_F(ArenaParties, FillTheFirstFreePositionAndTellWhetherTheyCanFight)
{
    PvP::AttackingPvPParty attack;
    attack.AddToSlot(3, "ada");
    attack.AddToSlot(0, "nobody");
    attack.AddToSlot(0, "bo");
    EXPECT_EQ(attack.PartyToJson().Write(), R"(["ada","bo","","",""])");
    EXPECT_EQ(LastEvent("team_action"), R"({"action":"add_hero_pvp_attack","missions_finished":0})");

    using enum PartyAvailabilityState;
    const std::tuple<bool, bool, float, PartyAvailabilityState> cases[] = {
        // training, in hospital, health, availability
        {false, false, 1, Available},
        {false, false, 0, Available},
        {true, false, 1, Training},
        {false, true, 1, Healing},
    };
    const auto& ada = Heroes().GetHeroInstance("ada");
    PvP::DefensivePvPParty defence;
    defence.AddToSlot(0, "ada");
    for (const auto& [training, hospital, health, state] : cases) {
        ada->IsInTraining = training;
        ada->IsInHospital = hospital;
        ada->CurrentHealth = health;
        EXPECT_EQ(attack.GetPartyAvailability(), state);
        EXPECT_EQ(defence.GetPartyAvailability(), Available);
    }
    Heroes().GetHeroInstance("bo")->IsInTraining = true;
    EXPECT_EQ(attack.GetPartyAvailability(), GenericError);
    attack.ClearParty();
    EXPECT_EQ(attack.GetPartyAvailability(), Empty);
}

TEST_F(ArenaParties, ReadTheDefenceFromThePublicTeam)
{
    PvP::DefensivePvPParty defence;
    defence.Parse(Json::Parse(R"([null, {"Id": "bo", "LvL": 3}, {"Id": "gone"}, 7, {"Id": "cy"}, {"Id": "ada"}])"));
    EXPECT_EQ(defence.PartyToJson().Write(), R"(["","bo","","","cy"])");
    defence.Parse(Json::Parse(R"({"not": "a list"})"));
    EXPECT_EQ(defence.GetHeroesAmountInParty(), 0);
}

} // namespace
} // namespace Qel::Testing
