#include "game/arena/pvp/pvp_arena_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp_player.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/gain_type.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/events/arena_events.h"
#include "game/events/core_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Qel::Base {
namespace {

using Board = LeaderboardTypes;

DateTime Now()
{
    return PlayFab::PlayfabManager::Instance().ServerTime;
}

const GameData::EventData& Season()
{
    return GameData::Tables().PvPData.Data;
}

int Score()
{
    return LeaderboardsManager::Instance().GetScore(Board::PvP);
}

std::shared_ptr<Missions::AggregatedMissionRewardsData> MakeReward(const std::string& rowId)
{
    const auto rows = GameData::Tables().PvPRewardsData.Data.GetOr(rowId);
    if (!rows) {
        return nullptr;
    }
    return std::make_shared<Missions::AggregatedMissionRewardsData>(
        std::vector<Missions::AggregatedMissionRewardsData::Rows>{rows}, nullptr, false);
}

} // namespace

PvPArenaBuilding::PvPArenaBuilding() : AttackingParty(std::make_shared<PvP::AttackingPvPParty>()) {}

PvPArenaBuilding::~PvPArenaBuilding() = default;

void PvPArenaBuilding::Init(Origin origin)
{
    const GameData::ConfigurationData& configuration = GameData::Configuration();
    RefreshTime = configuration.ArenaRefreshTime;
    NextBattleTime = configuration.DelayBetweenPvPBattles;
    const std::array tierRows{configuration.PvPBronzeRankRewardId, configuration.PvPSilverRankRewardId,
                              configuration.PvPGoldRankRewardId, configuration.PvPPlatinumRankRewardId};
    for (int tier = 0; tier < MaxRankCount; ++tier) {
        TierRewards.Set(tier, MakeReward(tierRows[static_cast<std::size_t>(tier)]));
    }
    const std::array endRows{configuration.PvPBronzeEndRewardId, configuration.PvPSilverEndRewardId,
                             configuration.PvPGoldEndRewardId, configuration.PvPPlatinumEndRewardId,
                             configuration.PvPTop50EndRewardId};
    for (int rank = 1; rank <= MaxRankCount + 1; ++rank) {
        FinalRewards.Set(rank, MakeReward(endRows[static_cast<std::size_t>(rank - 1)]));
    }
    EventRefreshListener = Bus::Subscribe<Events::EventDataUpdated>(*this, &PvPArenaBuilding::OnEventDataUpdated);
    if (origin == Origin::Loaded) {
        // The save is still being read: the clock and the goals are not ready before the end of loading, which
        // calls CheckPvPExpiredAfterScoreUpdate.
        return;
    }
    LastRefreshTime = Season().StartTime;
    BattlesCount = configuration.PvPBattleCount;
    ArenaStart();
    ReportTier();
    if (const auto defence = GetDefensiveParty()) {
        defence->FillParty(SaveData::Instance().DataHero);
    }
    LeaderboardsManager::Instance().SubmitScore(Board::PvP, 0, /*refreshLeaderboardPositions*/ true,
                                                /*forceUpdate*/ false);
}

void PvPArenaBuilding::ForEachTime(const EachKeptTime& each)
{
    BaseBuilding::ForEachTime(each);
    each(LastRefreshTime, KeptTime::HasBeen);
    each(LastBattleTime, KeptTime::HasBeen);
}

void PvPArenaBuilding::Destroy(bool forUpgrade)
{
    RefreshListener.Dispose();
    EventRefreshListener.Dispose();
    PlayerPvPPositionUpdated.Dispose();
    BaseBuilding::Destroy(forUpgrade);
}

std::shared_ptr<PvP::DefensivePvPParty> PvPArenaBuilding::GetDefensiveParty() const
{
    return SaveData::Instance().DefensivePlayerTeam;
}

// Ranks

int PvPArenaBuilding::GetRank() const
{
    return RankOfTier(RankUpCount);
}

int PvPArenaBuilding::RankOfTier(int tier)
{
    if (tier < MaxRankCount) {
        return tier;
    }
    return LeaderboardsManager::Instance().GetPosition(Board::PvP) < TopPlayerPosition ? MaxRankCount + 1 : tier;
}

int PvPArenaBuilding::GetEarnedTier() const
{
    return std::clamp(std::max(RankUpCount, GetRankTierFromPoints(Score())), 0, MaxRankCount);
}

std::string PvPArenaBuilding::GetRankTitle(int rank)
{
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    switch (rank) {
    case 0:
        return keys.BronzeRankTitle;
    case 1:
        return keys.SilverRankTitle;
    case 2:
        return keys.GoldRankTitle;
    case 3:
        return keys.PlatinumRankTitle;
    case 4:
        return keys.DianondRankTitle;
    default:
        return keys.RunicRankTitle;
    }
}

std::string PvPArenaBuilding::GetCurrentRankTitle() const
{
    return GetRankTitle(GetRank());
}

int PvPArenaBuilding::GetPointRequirementStatic(int tier)
{
    const GameData::ConfigurationData& configuration = GameData::Configuration();
    switch (tier) {
    case 0:
        return configuration.PvPBronzeRankUp;
    case 1:
        return configuration.PvPSilverRankUp;
    case 2:
        return configuration.PvPGoldRankUp;
    case 3:
        return configuration.PvPPlatinumRankUp;
    default:
        return 0;
    }
}

int PvPArenaBuilding::ConvertFromTruePointsToRankPoints(int truePoints, int rank)
{
    if (rank < 1) {
        return truePoints;
    }
    int passed = 0;
    for (int tier = 0; tier < rank; ++tier) {
        passed += GetPointRequirementStatic(tier);
    }
    return std::max(0, truePoints - passed);
}

int PvPArenaBuilding::GetCurrentPoints() const
{
    return ConvertFromTruePointsToRankPoints(Score(), RankUpCount);
}

bool PvPArenaBuilding::CanRankUp() const
{
    return GetCurrentPoints() >= GetPointRequirementStatic(RankUpCount) && RankUpCount < MaxRankCount;
}

int PvPArenaBuilding::GetRankTierFromPoints(int truePoints)
{
    int sum = 0;
    for (int tier = 0; tier < MaxRankCount; ++tier) {
        sum += GetPointRequirementStatic(tier);
        if (sum > truePoints) {
            return tier;
        }
    }
    // The top list holds at most 50 entries, so its last is the 50th best score. A shorter list has room for
    // anybody who has passed every tier.
    const LeaderboardsManager& boards = LeaderboardsManager::Instance();
    const int fiftieth = boards.GetScore(Board::PvP, TopPlayerPosition - 1);
    return truePoints >= fiftieth ? MaxRankCount + 1 : MaxRankCount;
}

std::shared_ptr<Missions::AggregatedMissionRewardsData> PvPArenaBuilding::GetTierReward(int tier) const
{
    return TierRewards.GetOr(tier);
}

std::shared_ptr<Missions::AggregatedMissionRewardsData> PvPArenaBuilding::GetSeasonEndReward(int rank) const
{
    return FinalRewards.GetOr(rank);
}

std::shared_ptr<Missions::Chapter> PvPArenaBuilding::GetArenaChapter()
{
    return Missions::MissionManager::Instance().Chapters.GetOr(ArenaChapterKey);
}

void PvPArenaBuilding::RankUp()
{
    PassTier(/*byMail*/ false);
}

void PvPArenaBuilding::PassTier(bool byMail)
{
    if (RankUpCount > MaxRankCount - 1) {
        return;
    }
    const int tier = RankUpCount;
    // Passed before it pays: a mail uploads at once, and with it must go the tier, or a game killed before the next
    // upload would pay the tier again.
    ++RankUpCount;
    ReportTier();
    const auto reward = GetTierReward(tier);
    if (!reward) {
        return;
    }
    if (!byMail &&
        UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForAggregatedReward(*reward)->IsSpaceAvailable()) {
        reward->ApplyInFull(Currency::GainType::MissionFinished);
        return;
    }
    // Nothing is lost to full stores, or to a season that ended first: the reward waits in the mailbox.
    MailSystem::MailManager::Instance().SendMail(
        {.HeaderKey = "mail.arenarankheader",
         .DescriptionKey = byMail ? "mail.arenaseasonrankbody" : "mail.arenarankbody",
         .DescriptionArgs = Json::Array({GetRankTitle(tier)}),
         .Type = MailSystem::MailTypes::Message,
         .Rewards = reward->ToRewardSet()});
}

void PvPArenaBuilding::ReportTier() const
{
    Goals::GoalsManager::Instance().SetGoalProgress(GameData::GoalConditionType::ArenaTierReached, RankUpCount + 1);
}

// Battles

void PvPArenaBuilding::ArenaStart()
{
    if (GetRefreshRemainingTime() <= 0) {
        Refresh(true);
        return;
    }
    RefreshListener.Dispose();
    RefreshListener = Timer::Every(*this, TickTime, [this] { OnTick(); }, TimeMode::Unscaled);
}

void PvPArenaBuilding::OnTick()
{
    if (GetRefreshRemainingTime() <= 0) {
        Refresh(false);
    }
}

void PvPArenaBuilding::Refresh(bool calculateRefreshTime)
{
    IsNew.Set(true);
    BattlesCount = GameData::Configuration().PvPBattleCount;
    RefreshListener.Dispose();
    if (calculateRefreshTime && RefreshTime > 0) {
        // Whole periods since the last refill, counted in 64 bits: a building that has never refilled starts in the
        // year 1.
        const auto elapsed = static_cast<std::int64_t>((Now() - LastRefreshTime).TotalSeconds());
        const std::int64_t periods = std::max<std::int64_t>(1, elapsed / RefreshTime);
        LastRefreshTime += TimeSpan::FromSeconds(static_cast<double>(periods) * RefreshTime);
    } else {
        LastRefreshTime = Now();
    }
    RefreshListener = Timer::Every(*this, TickTime, [this] { OnTick(); }, TimeMode::Unscaled);
}

double PvPArenaBuilding::GetRefreshRemainingTime() const
{
    return TimeLeft(LastRefreshTime, TimeSpan::FromSeconds(RefreshTime), Now()).TotalSeconds();
}

double PvPArenaBuilding::GetTimeUntilNextBattle() const
{
    return TimeLeft(LastBattleTime, TimeSpan::FromSeconds(NextBattleTime), Now()).TotalSeconds();
}

void PvPArenaBuilding::EndBattleWaitTime(const std::string& speedUpType)
{
    LastBattleTime = Now().AddSeconds(-(NextBattleTime + 1));
    if (!speedUpType.empty()) {
        DevToDevManager::SendCustomEvent("arena_cooldown_speed_up", {{"speed_up_type", speedUpType}});
    }
}

// Seasons

void PvPArenaBuilding::CheckPvPExpiredAfterScoreUpdate()
{
    // Loading is over: the clock runs and the goals are there.
    ArenaStart();
    ReportTier();
    WaitForPosition();
}

void PvPArenaBuilding::OnEventDataUpdated()
{
    WaitForPosition();
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    boards.RefreshPositionInLeaderboard(Board::PvP);
    boards.RefreshLeaderboard(Board::PvP);
    PvP::MatchmakingManager::Instance().ClearCachedOpponents();
}

void PvPArenaBuilding::WaitForPosition()
{
    PlayerPvPPositionUpdated.Dispose();
    PlayerPvPPositionUpdated = Bus::Subscribe<Events::LeaderboardPlayerPositionUpdated>(
        *this, &PvPArenaBuilding::OnLeaderboardPositionUpdated);
}

void PvPArenaBuilding::OnLeaderboardPositionUpdated(const Events::LeaderboardPlayerPositionUpdated& eventData)
{
    if (eventData.leaderboardType != Board::PvP) {
        return;
    }
    PlayerPvPPositionUpdated.Dispose();
    CheckPvPExpired();
}

void PvPArenaBuilding::CheckPvPExpired()
{
    if (LastPvPSeed == Season().Seed) {
        return;
    }
    // A read that fails says nothing of the top place or of the score that the season ended with, and the season's
    // reward is mailed once only: the season waits for the next position to come and asks again.
    PlayFab::PlayfabManager::Instance().RetrieveReadOnlyRecords({std::string(TopRankKey), std::string(SeasonEndKey)},
                                                                {*this, &PvPArenaBuilding::OnSeasonEndRead},
                                                                {*this, &PvPArenaBuilding::WaitForPosition});
}

void PvPArenaBuilding::OnSeasonEndRead(const OrderedMap<std::string, std::string>& records)
{
    // Every read decides, so that one season's top place does not carry over into the next.
    const std::string* top = records.Find(std::string(TopRankKey));
    WasTopRanked = top && *top == "1";
    // Two reads may have crossed while the season changed.
    if (LastPvPSeed == Season().Seed) {
        return;
    }
    const std::vector<EndedSeason> seasons = SeasonsToPay(records.Find(std::string(SeasonEndKey)));
    for (std::size_t each = 0; each < seasons.size(); ++each) {
        StartNewPvP(seasons[each], each + 1 < seasons.size() ? std::optional(seasons[each + 1].Seed) : std::nullopt);
    }
    Bus::Publish(Events::PvPRestarted{.HideOppnenets = false});
}

std::vector<PvPArenaBuilding::EndedSeason> PvPArenaBuilding::SeasonsToPay(const std::string* record) const
{
    // Whatever the backend kept, the season that the building was set up for ends, with the tiers claimed in it.
    std::vector<EndedSeason> seasons{{.Seed = LastPvPSeed}};
    if (!record) {
        return seasons;
    }
    try {
        const Json latest = Json::Parse(*record);
        std::vector<Json> kept = latest["Earlier"].Items();
        kept.push_back(latest);
        // A record of none but other seasons: those that ended before this building was set up for its own (a new
        // building's seed, 0, is no season's), or after it while the game was away longer than the backend keeps.
        const auto own =
            std::ranges::find_if(kept, [this](const Json& season) { return season.At("Seed").AsInt() == LastPvPSeed; });
        if (own == kept.end()) {
            seasons.front().Top = false;
            return seasons;
        }
        seasons.clear();
        for (auto each = own; each != kept.end(); ++each) {
            EndedSeason& ended = seasons.emplace_back(
                EndedSeason{.Seed = each->At("Seed").AsInt(), .Score = std::max(0, each->At("Score").AsInt())});
            // An older backend kept the top place of the last season's end alone.
            if (!(*each)["Top"].IsNull() || std::next(each) != kept.end()) {
                ended.Top = (*each)["Top"].IsNull() ? false : (*each)["Top"].AsBool();
            }
        }
    } catch (const JsonError& error) {
        Log::Warning("The arena scores that the last seasons ended with cannot be read: {}", error.what());
        seasons = {{.Seed = LastPvPSeed}};
    }
    return seasons;
}

void PvPArenaBuilding::StartNewPvP(const EndedSeason& season, std::optional<int> nextSeed)
{
    // The score of the season that ends has earned rank-ups that the player did not claim in it, from defences held
    // while the arena stayed closed: they are paid now, by mail as the season's reward comes, and count towards it.
    // Each mail is uploaded with the tier that it passes, before the season changes, so that a game killed between
    // two goes on from where it stopped.
    while (season.Score && RankUpCount < MaxRankCount &&
           ConvertFromTruePointsToRankPoints(*season.Score, RankUpCount) >= GetPointRequirement(RankUpCount)) {
        PassTier(/*byMail*/ true);
    }
    // Of a season whose top place the backend kept with it, the board's place now is of another season.
    const int rank = season.Top.has_value() ? RankUpCount : GetRank();
    WasTopRanked = season.Top.value_or(WasTopRanked);
    LastSeasonRewardTier = rank <= MaxRankCount && WasTopRanked ? MaxRankCount + 1 : rank;
    const std::string rankTitle = GetRankTitle(rank);
    if (nextSeed) {
        // A season that ended while the game was away began with no tier passed, the board zeroed: its tiers are
        // those of its own score, paid next.
        LastPvPSeed = *nextSeed;
        RankUpCount = 0;
        // Last, since the mail uploads at once: the move to the next season goes up whole with it.
        ClaimLastSeasonReward(rankTitle);
        return;
    }
    LastPvPSeed = Season().Seed;
    const int truePoints = Score();
    RankUpCount = std::clamp(GetRankTierFromPoints(truePoints), 0, MaxRankCount);
    LastRefreshTime = Season().StartTime;
    BattlesCount = GameData::Configuration().PvPBattleCount;
    LastReportedPoints = truePoints;
    ArenaStart();
    EndBattleWaitTime("");
    ReportTier();
    IsNew.Set(true);
    // Last, since the mail uploads at once: the season's change goes up whole with it.
    ClaimLastSeasonReward(rankTitle);
}

void PvPArenaBuilding::ClaimLastSeasonReward(const std::string& rankTitle)
{
    const int rank = std::exchange(LastSeasonRewardTier, 0);
    if (const auto reward = rank >= 1 ? GetSeasonEndReward(rank) : nullptr) {
        MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.arenaheader",
                                                      .DescriptionKey = "mail.arenabody",
                                                      .DescriptionArgs = Json::Array({rankTitle}),
                                                      .Type = MailSystem::MailTypes::Message,
                                                      .Rewards = reward->ToRewardSet()});
    }
}

// Saving

void PvPArenaBuilding::AddDataToJson(Json& record) const
{
    record.Set("BattlesCount", BattlesCount);
    record.Set("LastRefreshTime", LastRefreshTime.ToString());
    record.Set("LastBattleTime", LastBattleTime.ToString());
    record.Set("LastTimeDefenseLogChecked", LastTimeDefenseLogChecked.ToString());
    record.Set("Party", AttackingParty->PartyToJson());
    record.Set("RankUpCount", RankUpCount);
    record.Set("Seed", LastPvPSeed);
    record.Set("SeasonReward", LastSeasonRewardTier);
    record.Set("LastReportedPoints", LastReportedPoints);
}

void PvPArenaBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == "BattlesCount") {
        BattlesCount = value.AsInt();
    } else if (name == "RankUpCount") {
        RankUpCount = std::clamp(value.AsInt(), 0, MaxRankCount);
    } else if (name == "Seed") {
        LastPvPSeed = value.AsInt();
    } else if (name == "SeasonReward") {
        LastSeasonRewardTier = value.AsInt();
    } else if (name == "LastReportedPoints") {
        LastReportedPoints = value.AsInt();
    } else if (name == "LastRefreshTime") {
        LastRefreshTime = DateTime::Parse(value.AsString());
    } else if (name == "LastBattleTime") {
        LastBattleTime = DateTime::Parse(value.AsString());
    } else if (name == "LastTimeDefenseLogChecked") {
        LastTimeDefenseLogChecked = DateTime::Parse(value.AsString());
    } else if (name == "Party") {
        AttackingParty->ParseParty(value);
    } else {
        LogUnknownProperty(name);
    }
}

} // namespace Qel::Base
