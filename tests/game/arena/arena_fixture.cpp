/*
 * Sets up the arena's configuration, rewards and season, and gives tests two ways to fill the
 * leaderboard. SetScore and SetTopList write straight into the manager's cache, while SignInAs,
 * PublishTeam and SubmitArenaScore go through the test backend and step frames so that its answers
 * arrive before they return. The backend calls act for the account signed in last, so a test signs
 * in before it publishes or submits for a rival.
 */
#include "game/arena/arena_fixture.h"

#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/services.h"
#include "support/frames.h"

namespace Qel::Testing {

ArenaFixture::ArenaFixture()
{
    Configure(R"({"PvPBattleCount": 5, "ArenaRefreshTime": 28800, "DelayBetweenPvPBattles": 120,
        "PvPDelaySkipCost": 5, "PvPWinBasePoints": 10, "MaxPvPMatchmakingRankDifference": 50, "PvPCombatDuration": 300,
        "PvPBronzeRankUp": 100, "PvPSilverRankUp": 200, "PvPGoldRankUp": 300, "PvPPlatinumRankUp": 400,
        "PvPBronzeRankRewardId": "bronze", "PvPSilverRankRewardId": "silver", "PvPGoldRankRewardId": "gold",
        "PvPPlatinumRankRewardId": "platinum", "PvPBronzeEndRewardId": "end1", "PvPSilverEndRewardId": "end2",
        "PvPGoldEndRewardId": "end3", "PvPPlatinumEndRewardId": "end4", "PvPTop50EndRewardId": "end5"})");
    Json rewards = Json::Array();
    // Each set pays a different amount, from 100 for bronze and 200 for silver up to 900 for end5,
    // so the food received tells which set was paid.
    int count = 100;
    for (const char* set : {"bronze", "silver", "gold", "platinum", "end1", "end2", "end3", "end4", "end5"}) {
        rewards.Append(Json::Object({{"SetId", set}, {"Type", "Resources"}, {"RewardId", "Food"}, {"Count", count}}));
        count += 100;
    }
    Table("pvp_rewards", rewards.Write());
    SetSeason(7, SeasonStart());
}

std::shared_ptr<Base::PvPArenaBuilding> ArenaFixture::StandArena()
{
    return Stand<Base::PvPArenaBuilding>("arena_0");
}

void ArenaFixture::SetScore(int score, int position)
{
    // The index operator makes the entry if there is none, and fields other than these two keep
    // their values.
    auto& own = LeaderboardsManager::Instance().CachedCurrentPlayer[LeaderboardTypes::PvP];
    own.StatValue = score;
    own.Position = position;
}

void ArenaFixture::SetTopList(int count, int lowest)
{
    Services::Leaderboard top;
    for (int place = 0; place < count; ++place) {
        // With a count of 3 and a lowest of 10, places 0, 1 and 2 get 12, 11 and 10: scores fall
        // by one and never tie.
        top.push_back({.PlayFabId = std::to_string(place), .Position = place, .StatValue = lowest + count - 1 - place});
    }
    LeaderboardsManager::Instance().CachedLeaderboards[LeaderboardTypes::PvP] = top;
}

void ArenaFixture::SetSeason(int seed, DateTime start)
{
    GameData::Tables().PvPData.Parse(
        Json::Object({{"Seed", seed}, {"StartTime", start.ToIsoString()}, {"EndTime", start.AddDays(10).ToIsoString()}})
            .Write());
}

std::string ArenaFixture::SignInAs(const std::string& deviceId)
{
    // A copy is changed, so the device held by Local keeps its own identifier.
    Services::DeviceInfo device = Local->Device;
    device.UniqueIdentifier = deviceId;
    std::string id;
    // The callback writes to a local variable, so the answer has to arrive during the frames
    // stepped below, before this method returns.
    Local->Backend.LoginWithDeviceId(device.Identity(), {.CreateAccount = true},
                                     {*this, [&id](const Services::LoginResult& login) { id = login.PlayFabId; }}, {});
    StepFrames(2, 0);
    // The profile takes the new id too, so the game and the backend agree on who is playing.
    PlayfabManager::Instance().PlayerProfile->PlayfabId = id;
    return id;
}

void ArenaFixture::PublishTeam(const std::string& record)
{
    Services::Get().Backend.UpdateUserData({{"PvPTeam", record}}, Services::UserDataPermission::Public, {}, {});
    StepFrames(2, 0);
}

void ArenaFixture::SubmitArenaScore(int score)
{
    LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::PvP, score, /*refreshLeaderboardPositions*/ true,
                                                /*forceUpdate*/ true);
    StepFrames(2, 0);
    // The position is asked for only after frames have passed for the submission, so that the
    // answer can take the new score into account.
    LeaderboardsManager::Instance().RefreshPositionInLeaderboard(LeaderboardTypes::PvP);
    StepFrames(3, 0);
}

} // namespace Qel::Testing
