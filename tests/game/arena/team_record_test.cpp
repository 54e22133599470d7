/*
 * Checks how teams of other players are written, read and chosen as opponents. A party is written
 * as a JSON record of heroes and worn items, and reading it back cuts values to the limits of the
 * tables, drops what cannot be used and refuses a malformed record without touching the team
 * already held. Further tests cover the defence log, fetching a published team from the local
 * backend, the points for a win, and the choice of opponents and bots by score. Replies arrive
 * over frames, so those tests step frames before looking at the result.
 */
#include "foundation/json.h"
#include "foundation/random.h"
#include "game/arena/arena_fixture.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp_player.h"
#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/liveops/player/player_profile.h"
#include "support/frames.h"

#include <limits>
#include <set>

namespace Qel::Testing {
namespace {

using PvP::MatchmakingManager;
using PvP::PvPPlayer;

class TeamRecord : public ArenaFixture {};

TEST_F(TeamRecord, WritesOneElementForEachPositionAndTheItemsThatTheHeroesWear)
{
    // No party at all gives an empty list, while a party of empty positions gives one null for
    // each, so that the place of every hero is kept.
    EXPECT_EQ(PvPPlayer::SerializeTeamDataToJson(nullptr), R"({"Heroes":[],"Items":{}})");
    const std::vector<std::shared_ptr<BaseHero>> empty(5);
    EXPECT_EQ(PvPPlayer::SerializeTeamDataToJson(&empty), R"({"Heroes":[null,null,null,null,null],"Items":{}})");

    const auto ada = Recruit("ada", 4);
    const auto sword = Wear(*ada, ItemSlotType::Weapon, Gain("sword", 2));
    const std::vector<std::shared_ptr<BaseHero>> party{nullptr, ada, nullptr, nullptr, nullptr};
    const Json record = Json::Parse(PvPPlayer::SerializeTeamDataToJson(&party));
    // The hero names her weapon by instance id, and the item itself is written once under Items
    // with that id as its key.
    EXPECT_EQ(record.At("Heroes").Write(),
              fmt::format(R"([null,{{"Id":"ada","LvL":4,"Rank":0,"Items":{{"Weapon":{}}}}},null,null,null])",
                          sword->GetInstanceId()));

    // Read back as an opponent, the hero fights with its own item, from its own player.
    const auto opponent = std::make_shared<PvPPlayer>();
    opponent->DeserializeTeamDataJson(record.Write());
    // Empty positions are dropped on reading, so ada is the first hero here although she stood
    // second in the party.
    ASSERT_EQ(opponent->Heroes.size(), 1u);
    const auto& copy = *opponent->Heroes[0];
    EXPECT_EQ(copy.GetLevel(), 4);
    // Equal damage shows that the hero's level and the sword's own values came through the record.
    EXPECT_EQ(copy.GetDamage(), ada->GetDamage());
    EXPECT_EQ(copy.GetCurrentHealth(), static_cast<float>(copy.GetMaxHealth()));
    EXPECT_TRUE(copy.RequiresFlippingGraphic());
    EXPECT_TRUE(copy.RequiresFlippingParticles());
    // The opponent's sword is an object of its own, made from the record, and not the one the
    // player owns.
    EXPECT_NE(copy.GetItemAtSlot(ItemSlotType::Weapon), sword);
}

TEST_F(TeamRecord, RefusesARecordThatCannotBeUsedAndKeepsTheTeamItHad)
{
    const auto opponent = std::make_shared<PvPPlayer>();
    // A usable team to begin with: the null and the hero with an empty id are left out, and bo
    // remains.
    opponent->DeserializeTeamDataJson(R"({"Heroes":[null,{"Id":"bo","LvL":2,"Rank":1,"Items":{}},{"Id":""}]})");
    ASSERT_EQ(opponent->Heroes.size(), 1u);
    const std::string hostile[] = {
        "not json",
        "[]",
        R"({"Heroes": 5})",
        R"({"Heroes": ["bo"]})",
        R"({"Heroes": [{"Id": "bo", "LvL": "high"}]})",
        R"({"Heroes": [], "Items": {"x": {}}})",
    };
    // A refused record must throw before the team is replaced. The last one shows this best: its
    // empty Heroes list is valid, so a reader that took over the heroes before it met the bad item
    // key would have lost bo.
    for (const std::string& record : hostile) {
        EXPECT_THROW(opponent->DeserializeTeamDataJson(record), std::exception) << record;
        ASSERT_EQ(opponent->Heroes.size(), 1u) << record;
        EXPECT_EQ(opponent->Heroes[0]->Id, "bo");
    }
    // A level past the cap is the cap, and an item that the record lacks is not worn.
    opponent->DeserializeTeamDataJson(R"({"Heroes":[{"Id":"ada","LvL":900,"Items":{"Weapon":77}}]})");
    // Levels count from 0, so the last one is LevelCount - 1 and not LevelCount.
    EXPECT_EQ(opponent->Heroes[0]->GetLevel(), LevelCount - 1);
    EXPECT_EQ(opponent->Heroes[0]->GetItemAtSlot(ItemSlotType::Weapon), nullptr);
}

// The most that the tables give "ada" here: the last level and rank, and an epic sword of the last level at the top of
// its range, which is what any inflated record of hers comes to.
TEST_F(TeamRecord, AnotherPlayersTeamIsHeldToWhatTheTablesAllow)
{
    // Builds a whole record from its two halves. The opponent owns its heroes, so a reference to
    // one of them needs the opponent to be kept, as best is below.
    const auto read = [](std::string_view heroes, std::string_view items) {
        const auto opponent = std::make_shared<PvPPlayer>();
        opponent->DeserializeTeamDataJson(fmt::format(R"({{"Heroes":{},"Items":{}}})", heroes, items));
        return opponent;
    };
    // One sword with id 7, the id that Ada wears. The level and the first roll vary, and the
    // second roll stays at 1.
    const auto sword = [](std::string_view level, std::string_view firstRoll) {
        return fmt::format(R"({{"7":{{"l":{},"i":"sword","r":"Epic","s":{{"fr":{},"sr":1}}}}}})", level, firstRoll);
    };
    constexpr std::string_view Ada = R"([{"Id":"ada","LvL":39,"Rank":3,"Items":{"Weapon":7}}])";
    const auto best = read(Ada, sword("39", "1"));
    ASSERT_EQ(best->Heroes.size(), 1u);
    const BaseHero& strongest = *best->Heroes[0];
    // The roll has to make a difference to the damage, or the comparisons below would hold without
    // any limit on it.
    ASSERT_GT(strongest.GetDamage(), read(Ada, sword("39", "0"))->Heroes[0]->GetDamage());

    // Each record goes too far in one place: the roll, the sword's level, or the hero's own level
    // and rank. 3e38 is close to the largest float, so multiplying by it before cutting it down
    // could reach infinity.
    const std::pair<std::string, std::string> inflated[] = {
        {std::string(Ada), sword("39", "1e6")},
        {std::string(Ada), sword("39", "3e38")},
        {std::string(Ada), sword("2000000000", "1")},
        {R"([{"Id":"ada","LvL":2000000000,"Rank":99,"Items":{"Weapon":7}}])", sword("39", "1")},
    };
    for (const auto& [heroes, items] : inflated) {
        const auto opponent = read(heroes, items);
        ASSERT_EQ(opponent->Heroes.size(), 1u) << heroes << items;
        const BaseHero& hero = *opponent->Heroes[0];
        // Cut to the limits, each record must come to exactly the hero of the honest best one, in
        // damage and power as well as in level.
        EXPECT_EQ(hero.GetLevel(), strongest.GetLevel()) << heroes << items;
        EXPECT_EQ(hero.Rank, 3) << heroes << items;
        EXPECT_EQ(hero.GetDamage(), strongest.GetDamage()) << heroes << items;
        EXPECT_EQ(hero.GetPower(), strongest.GetPower()) << heroes << items;
    }
    // A roll below the range, or one never made, is the bottom of it, and nothing is rolled for it here.
    const int weakest = read(Ada, sword("39", "0"))->Heroes[0]->GetDamage();
    // The shared generator starts from seed 1, and after both reads its next bits must be the
    // first of a fresh Random(1). A single roll made while reading would have moved it on.
    Random::Shared().Seed(1);
    EXPECT_EQ(read(Ada, sword("39", "-1"))->Heroes[0]->GetDamage(), weakest);
    EXPECT_EQ(read(Ada, sword("39", "-3e38"))->Heroes[0]->GetDamage(), weakest);
    EXPECT_EQ(Random::Shared().NextBits(), Random(1).NextBits()) << "a roll was made";
    // The lower end holds as well: a rank of -4 becomes 0, and a missing level or item list does
    // not make the record unusable.
    EXPECT_EQ(read(R"([{"Id":"bo","Rank":-4}])", "{}")->Heroes[0]->Rank, 0);
}

TEST_F(TeamRecord, WhatATeamCannotHoldIsLeftOut)
{
    // Six positions, of which the last is beyond the largest party; a hero that the game does not know, one that
    // stands twice, an item of no known kind, one that nobody can wear where it is worn, one worn twice and one that
    // nobody wears.
    const auto opponent = std::make_shared<PvPPlayer>();
    opponent->DeserializeTeamDataJson(
        R"({"Heroes": [{"Id": "nobody"}, {"Id": "ada", "Items": {"Weapon": 7, "Medicine": 8, "Relic": 9}},
        {"Id": "ada"}, {"Id": "bo", "Items": {"Weapon": 7, "Defence": 7}}, {"Id": "cy"}, {"Id": "di"}],
        "Items": {"7": {"i": "sword"}, "8": {"i": "no such item"}, "9": {"i": "bun"}, "10": {"i": "bun"}}})");
    std::vector<std::string> ids;
    for (const auto& hero : opponent->Heroes) {
        ids.push_back(hero->Id);
    }
    // The limit goes by position and not by heroes kept. Nobody and the second ada are dropped but
    // still use up their places, so di in the sixth is out although just three heroes remain.
    EXPECT_THAT(ids, testing::ElementsAre("ada", "bo", "cy"));
    // Item 8 is of no known kind, 9 cannot be worn as a relic and 10 is worn by no one, so the
    // sword alone is kept.
    EXPECT_THAT(opponent->Items.Keys(), testing::ElementsAre(7));
    EXPECT_THAT(opponent->Heroes[0]->EquippedItemIds.Keys(), testing::ElementsAre(ItemSlotType::Weapon));
    EXPECT_TRUE(opponent->Heroes[1]->EquippedItemIds.empty()) << "the sword is worn, once, by the first";
}

TEST(TeamPower, StopsAtTheLargestNumberRatherThanWrappingRound)
{
    // The sum needs no more of a fighter than GetPower, so this small type stands in for a hero
    // and can have any power.
    struct Fighter {
        int Power = 0;
        int GetPower() const { return Power; }
    };
    constexpr int Most = std::numeric_limits<int>::max();
    const std::vector<std::shared_ptr<Fighter>> team{std::make_shared<Fighter>(Most), nullptr,
                                                     std::make_shared<Fighter>(Most), std::make_shared<Fighter>(3)};
    // Two of the largest int and 3 more would come to 1 if the sum wrapped round in 32 bits. The
    // empty position adds nothing.
    EXPECT_EQ(Combat::TotalPower(team), Most);
    EXPECT_EQ(Combat::StatSum(Most, Most, 1), Most);
    EXPECT_EQ(Combat::TotalPower(std::vector<std::shared_ptr<Fighter>>{nullptr, std::make_shared<Fighter>(3)}), 3);
}

TEST_F(TeamRecord, TheDefenceLogShowsOnlyWhatAPartyCanHold)
{
    std::vector<std::string> shown;
    // Entries are id, level and rank. An unknown hero and entries with two or four parts are
    // skipped, and levels and ranks are cut to 0 to 39 and 0 to 3. Five entries are then kept, so
    // the last three are left out. Unlike in a team record, skipped entries take up no place and
    // the same hero may appear twice.
    for (const auto& hero : PvP::ReadLoggedParty("nobody:1:1,ada:2000000000:99,bo:-5:-5,cy:3,di:1:1:1,ada:4:1,"
                                                 "ed:1:0,cy:2:0,bo:1:0,di:1:0,ed:2:0")) {
        shown.push_back(fmt::format("{}:{}:{}", hero->Id, hero->GetLevel(), hero->Rank));
    }
    EXPECT_THAT(shown, testing::ElementsAre("ada:39:3", "bo:0:0", "ada:4:1", "ed:1:0", "cy:2:0"));
    EXPECT_TRUE(PvP::ReadLoggedParty("").empty());

    // The whole text has to be a plain number that is not negative and fits an int. Anything else
    // counts as 0, including 1e9, of which a laxer reader would take the 1.
    const std::pair<std::string_view, int> counts[] = {{"420", 420},    {"-2147483008", 0}, {"99999999999", 0},
                                                       {"<b>9</b>", 0}, {"1e9", 0},         {"", 0}};
    for (const auto& [text, count] : counts) {
        EXPECT_EQ(PvP::ReadLoggedCount(text), count) << text;
    }
}

TEST_F(TeamRecord, AFetchedTeamThatCannotBeUsedIsAFailedFetch)
{
    // The record that the other player published, and whether the fetch should succeed. A team
    // without a single hero fails like a broken one, and nullopt stands for a player who has
    // published nothing.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {R"({"Heroes":[{"Id":"ada"}],"Items":{}})", true},
        {R"({"Heroes":[{"Id":"<script>"}]})", false},
        {R"({"Heroes":[null,null]})", false},
        {"{", false},
        {std::nullopt, false},
    };
    int other = 0;
    for (const auto& [record, usable] : cases) {
        // A new account for each case, so that no record of an earlier case is still there to be
        // fetched.
        const std::string id = SignInAs(fmt::format("other {}", ++other));
        if (record) {
            PublishTeam(*record);
        }
        // Publishing goes to the account signed in, so the test changes back to its own player
        // before it fetches.
        SignInAs("me");
        const auto opponent = std::make_shared<PvPPlayer>(Services::PlayerLeaderboardEntry{.PlayFabId = id});
        // Starts without a value, so a callback that did not come within the frames fails the
        // check, even where false is expected.
        std::optional<bool> fetched;
        opponent->FetchTeamData({*this, [&](bool success, std::shared_ptr<PvPPlayer>) { fetched = success; }});
        StepFrames(3, 0);
        EXPECT_EQ(fetched, usable) << record.value_or("none");
        EXPECT_EQ(opponent->HasHeroes(), usable);
    }
}

TEST_F(TeamRecord, AWinIsWorthTheBaseAndHalfOfTheOpponentsLead)
{
    SetScore(100);
    // The base is 10, and half of the lead is rounded to the nearest whole, with an exact half
    // going to the even one. A lead of 3 gives 1.5, so 2 and 12 points; 5 gives 2.5, also 2; 7
    // gives 3.5, so 4 and 14. A weaker opponent, as at 40, is still worth the base.
    const std::pair<int, int> cases[] = {{40, 10}, {100, 10}, {103, 12}, {104, 12}, {105, 12}, {106, 13}, {107, 14}};
    for (const auto& [points, worth] : cases) {
        PvPPlayer opponent(Services::PlayerLeaderboardEntry{.StatValue = points});
        EXPECT_EQ(MatchmakingManager::GetRankPointsGained(opponent), worth) << points;
    }
}

TEST_F(TeamRecord, OpponentsAreNearTheTopOfThePlayersReachAndBotsAreNeverWeaker)
{
    // Others' scores, and whether they qualify against a player of 100: from above by at most 50, from below only
    // with the same score.
    const std::tuple<const char*, int, bool> others[] = {
        {"far", 151, false}, {"near", 150, true}, {"same", 100, true}, {"below", 90, false}};
    OrderedMap<std::string, std::string> ids;
    constexpr std::string_view Avatar = R"({"PortraitId":"portrait_pim","FrameId":"frame_gold"})";
    // Each opponent signs in on a device of its own and submits its score and avatar, since both
    // belong to the account signed in at that moment.
    for (const auto& [device, score, qualifies] : others) {
        ids.Set(device, SignInAs(device));
        SubmitArenaScore(score);
        Local->Backend.UpdateAvatarUrl(std::string(Avatar), {}, {});
    }
    SignInAs("me");
    SubmitArenaScore(100);
    MatchmakingManager& matchmaking = MatchmakingManager::Instance();
    // Already in the cache before the refresh, with no score yet. The refresh has to fill in this
    // same object and not put a new one in its place, as the checks on kept show.
    const auto kept = std::make_shared<PvPPlayer>(Services::PlayerLeaderboardEntry{.PlayFabId = ids.at("near")});
    matchmaking.CachedOponents.Set(ids.at("near"), kept);

    std::optional<bool> refreshed;
    matchmaking.RefreshOponents({*this, [&](bool success) { refreshed = success; }});
    // Asked for while the first refresh is still waiting for its reply. It is dropped and its
    // callback does not run.
    matchmaking.RefreshOponents({*this, [&](bool) { ADD_FAILURE() << "a second refresh ran"; }});
    StepFrames(3, 0);
    EXPECT_EQ(refreshed, true);
    for (const auto& [device, score, qualifies] : others) {
        EXPECT_EQ(matchmaking.CachedOponents.contains(ids.at(device)), qualifies) << device;
    }
    EXPECT_EQ(matchmaking.CachedOponents.size(), 2u);
    EXPECT_EQ(matchmaking.CachedOponents.GetOr(ids.at("near")), kept);
    EXPECT_EQ(kept->GetPoints(), 150);
    EXPECT_EQ(matchmaking.GetRandomOponents(2).size(), 2u);
    const auto same = matchmaking.CachedOponents.GetOr(ids.at("same"));
    EXPECT_EQ(same->GetAvatar(), Avatar);
    // The list names the opponents to pass over. With kept out of the way only same is left, and
    // with both named there is no one, which gives null.
    EXPECT_EQ(matchmaking.GetRandomOponent({kept}), same);
    EXPECT_EQ(matchmaking.GetRandomOponent({kept, same}), nullptr);

    // A failed request is reported as false and leaves the cached opponents in place. The variable
    // still holds true from before, so false can come only from this second reply.
    Local->Backend.SetFault("GetLeaderboardAroundPlayer");
    matchmaking.RefreshOponents({*this, [&](bool success) { refreshed = success; }});
    StepFrames(3, 0);
    EXPECT_EQ(refreshed, false);
    EXPECT_EQ(matchmaking.CachedOponents.size(), 2u);

    // One point either side of the reach of a player of 100: 99 is weaker, 150 is the highest
    // allowed and 151 is too high.
    Table("pvp_bots", R"([{"Name": "Low", "RankPoints": 99, "TeamJson": "{}"},
                          {"Name": "Near", "RankPoints": 150, "TeamJson": "{}"},
                          {"Name": "Far", "RankPoints": 151, "TeamJson": "{}"}])");
    GameData::Tables().PvPBotsData.FinishReply();
    // The choice is random, so it is made several times; a bot that should not be offered would
    // probably turn up in one of them.
    for (int draw = 0; draw < 5; ++draw) {
        const auto bot = MatchmakingManager::GetBotOpponentForRank(100);
        ASSERT_TRUE(bot);
        EXPECT_EQ(bot->GetName(), "Near");
    }
    // A bot with exactly the player's score still qualifies.
    ASSERT_TRUE(MatchmakingManager::GetBotOpponentForRank(151));
    EXPECT_EQ(MatchmakingManager::GetBotOpponentForRank(151)->GetName(), "Far");
    // Past the strongest bot, the strongest stand in, whatever the score.
    for (const int past : {152, 202, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}) {
        // For these scores the choice is measured from the strongest bot, so Near, 1 below it,
        // stands in and Low, 52 below, does not. The two largest scores would overflow an int if
        // the reach were simply added to them.
        for (int draw = 0; draw < 5; ++draw) {
            const auto bot = MatchmakingManager::GetBotOpponentForRank(past);
            ASSERT_TRUE(bot) << past;
            EXPECT_THAT(bot->GetName(), testing::AnyOf("Near", "Far")) << past;
        }
    }
}

// The strongest bots stand in only past the top of the table. A gap in the middle of it, wider than matchmaking looks
// above a score, offers no bot rather than weaker ones.
TEST_F(TeamRecord, OnlyPastTheStrongestBotAreWeakerBotsOffered)
{
    const int band = GameData::Configuration().MaxPvPMatchmakingRankDifference;
    // The scores are set by the configured reach. With a reach of 50 the bots stand at 100, 130,
    // 280 and 300, which leaves a gap in the middle that no single reach can span.
    Table("pvp_bots", fmt::format(R"([{{"Name": "Low", "RankPoints": 100, "TeamJson": "{{}}"}},
                                      {{"Name": "Below", "RankPoints": 130, "TeamJson": "{{}}"}},
                                      {{"Name": "Above", "RankPoints": {}, "TeamJson": "{{}}"}},
                                      {{"Name": "Top", "RankPoints": {}, "TeamJson": "{{}}"}}])",
                                  130 + 3 * band, 150 + 3 * band));
    GameData::Tables().PvPBotsData.FinishReply();
    // score, the bots that it may meet
    const std::pair<int, std::vector<std::string>> cases[] = {
        {100, {"Low", "Below"}},
        {131, {}},
        {130 + 2 * band, {"Above"}},
        {150 + 3 * band, {"Top"}},
        {151 + 3 * band, {"Above", "Top"}},
        {std::numeric_limits<int>::max(), {"Above", "Top"}},
    };
    // With a reach of 50, the score 131 looks as far as 181 and finds no one, 230 just reaches 280
    // but not 300, and 301 is past the top, so the bots near the strongest stand in.
    for (const auto& [score, names] : cases) {
        std::set<std::string> met;
        // The sets have to match exactly, so every allowed bot must turn up at least once. With
        // two bots equally likely, twenty draws miss one of them about once in half a million
        // runs.
        for (int draw = 0; draw < 20; ++draw) {
            if (const auto bot = MatchmakingManager::GetBotOpponentForRank(score)) {
                met.insert(bot->GetName());
            }
        }
        EXPECT_EQ(met, std::set<std::string>(names.begin(), names.end())) << score;
    }
}

TEST_F(TeamRecord, ABotOnOfferOrJustFoughtIsPassedOverWhileAnotherIsNear)
{
    Table("pvp_bots", R"([{"Name": "One", "RankPoints": 100, "TeamJson": "{}"},
                          {"Name": "Two", "RankPoints": 120, "TeamJson": "{}"},
                          {"Name": "Three", "RankPoints": 150, "TeamJson": "{}"}])");
    GameData::Tables().PvPBotsData.FinishReply();
    const auto& bots = GameData::Tables().PvPBotsData.Data;
    for (int draw = 0; draw < 5; ++draw) {
        // All three bots are within reach of 100, and bots to pass over are named by their team
        // and not by their name. With One and Three out, each draw must give Two.
        const auto bot = MatchmakingManager::GetBotOpponentForRank(100, {bots[0]->Team, bots[2]->Team});
        ASSERT_TRUE(bot);
        EXPECT_EQ(bot->GetName(), "Two");
    }
    // When every bot in reach is passed over, none is offered; the list is not set aside to fill
    // the place.
    EXPECT_EQ(MatchmakingManager::GetBotOpponentForRank(100, {bots[0]->Team, bots[1]->Team, bots[2]->Team}), nullptr);
}

} // namespace
} // namespace Qel::Testing
