/*
 * Turns a player's published record into a PlayerProfile and back, and looks up where that player
 * stands on the leaderboards. The signed-in player's record is gathered from the managers and the
 * save. Another player's record is fetched, parsed, held to the tables and only then stored in the
 * profile. Callers who ask during a fetch wait in one list, which a flag guards and
 * OnPublicDataParsed empties at the end of every path. Where there is no readable record, a
 * dungeon score is looked up before the waiters are answered.
 */
#include "game/liveops/player/player_profile.h"

#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "game/arena/pvp_player.h"
#include "game/base/building_type.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_level_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <utility>

namespace Qel::Player {
namespace {

// An empty id is written as JSON null rather than as an empty text.
Json TextOrNull(const std::string& text)
{
    return text.empty() ? Json() : Json(text);
}

// Never returns null: an empty text gives a party into which nothing was read, and HasHeroes tells
// the two cases apart later.
std::shared_ptr<PvP::PvPPlayer> ParseParty(const std::string& partyJson)
{
    auto party = std::make_shared<PvP::PvPPlayer>();
    if (!partyJson.empty()) {
        party->DeserializeTeamDataJson(partyJson);
    }
    return party;
}

/// Another player wrote it: the level and its experience are held to what the level table allows (below the last level,
/// to the level's span), a position on a board to a place or none, and entries that the game does not know are dropped.
void KeepToTables(PlayerProfilePublicData& data)
{
    const int levels = static_cast<int>(GameData::Tables().PlayerLevelData.Data.size());
    // With 50 levels in the table, a level of 999 becomes 50 and a level of 0 becomes 1. The cap
    // below must be settled before the experience, which is clamped against it: at level 3 with a
    // cap of 200, 500 becomes 200.
    data.Level = Clamp(data.Level, 1, std::max(levels, 1));
    data.CurrentLevelExpCap = std::max(data.CurrentLevelExpCap, 0);
    // At the last level experience goes on gathering past the span of the level, as it does in every sound record.
    data.CurrentLevelExp = data.Level < levels ? Clamp(data.CurrentLevelExp, 0, data.CurrentLevelExpCap)
                                               : std::max(data.CurrentLevelExp, 0);
    const auto& boards = LeaderboardsManager::Instance().TopRanksSaveKeys;
    // The entries to keep go into a new map, so nothing is removed from the one being walked. A
    // key that SerializeProfilePublicDataToJson starts to write must be let through here too, or
    // it is lost on reading.
    OrderedMap<std::string, int> kept;
    for (const auto& [key, value] : data.PublicInts) {
        if (key == PlayerProfile::ArenaOwnedSaveKey || key == PlayerProfile::DungeonOwnedSaveKey) {
            kept.Set(key, value != 0 ? 1 : 0);
        } else if (std::ranges::any_of(boards, [&key](const auto& board) { return board.second == key; })) {
            kept.Set(key, std::max(value, LeaderboardsManager::NeverRanked));
        }
    }
    data.PublicInts = std::move(kept);
}

// A flag rather than a count: several constructed buildings of the type still give 1, and one
// still under construction gives 0.
int CountIfBuilt(Base::BuildingType type)
{
    return SaveData::Instance().GetFirstBuildingOfType(type, /*onlyConstructed*/ true) ? 1 : 0;
}

} // namespace

std::string PlayerProfile::SerializePlayerAvatar() const
{
    return Json::Object({{"PortraitId", TextOrNull(PortraitId)}, {"FrameId", TextOrNull(FrameId)}}).Write();
}

void PlayerProfile::DeserializePlayerAvatar(std::string_view jsonData)
{
    const PlayerAvatar avatar = ParsePlayerAvatar(jsonData);
    PortraitId = avatar.PortraitId;
    FrameId = avatar.FrameId;
}

PlayerAvatar PlayerProfile::ParsePlayerAvatar(std::string_view jsonData)
{
    // A text that fails to parse gives both defaults together, never one id from the text and one
    // from the settings.
    try {
        return ParseJson<PlayerAvatar>(jsonData);
    } catch (const JsonError&) {
        const auto& settings = GameSettingsHolder::Instance().PlayerSettings;
        return {settings.DefaultPlayerPortraitId, settings.DefaultPlayerFrameId};
    }
}

std::string PlayerProfile::SerializeProfilePublicDataToJson()
{
    const PlayerLevelManager& level = PlayerLevelManager::Instance();
    const LeaderboardsManager& boards = LeaderboardsManager::Instance();

    PlayerProfilePublicData data;
    data.Level = level.DisplayedPlayerLevel();
    data.CurrentLevelExp = level.CurrentLevelExperience();
    data.CurrentLevelExpCap = level.GetCurrentLevelExperienceCap();
    for (const auto board : {LeaderboardTypes::Dungeon, LeaderboardTypes::DungeonAllTime, LeaderboardTypes::PvP}) {
        data.PublicInts.Set(boards.TopRanksSaveKeys.at(board), boards.GetTopPosition(board));
    }
    data.PublicInts.Set(ArenaOwnedSaveKey, CountIfBuilt(Base::BuildingType::Arena));
    data.PublicInts.Set(DungeonOwnedSaveKey, CountIfBuilt(Base::BuildingType::Dungeon));
    data.ArenaAttackingPartyJson = PvP::PvPPlayer::SerializeAttackingPartyToJson();
    data.ArenaDefensivePartyJson = PvP::PvPPlayer::SerializeDefensivePartyToJson();
    return WriteJson(data);
}

void PlayerProfile::DeserializeProfilePublicDataJson(std::string_view jsonData)
{
    // All the parsing works on locals, and the members are assigned only afterwards, so a
    // JsonError leaves the earlier record and parties whole. The parties are read before the move,
    // which takes their texts away with the data.
    auto data = ParseJson<PlayerProfilePublicData>(jsonData);
    KeepToTables(data);
    const auto attackers = ParseParty(data.ArenaAttackingPartyJson);
    const auto defenders = ParseParty(data.ArenaDefensivePartyJson);

    PublicData = std::move(data);
    AttackingParty = attackers;
    DefensiveParty = defenders;
    HasAttackingParty = attackers->HasHeroes();
    HasDefensiveParty = defenders->HasHeroes();
}

void PlayerProfile::FetchPublicData(Callback<> onPublicDataParsed)
{
    // An empty callback is not queued, but the read still starts.
    if (onPublicDataParsed) {
        PublicDataWaiters.push_back(std::move(onPublicDataParsed));
    }
    // The caller is already in the list by now, so the read under way will answer it. The flag
    // stays set through the leaderboard lookup of ShowAsBeginner as well.
    if (IsFetchingPublicData) {
        return;
    }
    IsFetchingPublicData = true;
    const auto onData = [this](const Services::UserData& records) {
        if (TryReadPublicData(records.Find(SaveData::SaveDataKeyPublicProfile))) {
            OnPublicDataParsed();
        } else {
            ShowAsBeginner();
        }
    };
    // A failed request leaves PublicData as it was, but the waiters must still run and the flag
    // must still fall, or no later fetch would start.
    const auto onError = [this](const Services::BackendError& error) {
        DebugLogger::Log("GetUserData error:" + error.ErrorMessage);
        OnPublicDataParsed();
    };
    Services::Get().Backend.GetUserData({PlayfabId, {std::string(SaveData::SaveDataKeyPublicProfile)}}, {*this, onData},
                                        {*this, onError});
}

void PlayerProfile::OnPublicDataParsed()
{
    // The flag falls and the list is swapped for an empty one before the first waiter runs. A
    // waiter that fetches again thus joins the new list, not the one being walked.
    IsFetchingPublicData = false;
    // A waiter may ask again from within: that is a new read.
    for (const Callback<>& waiter : std::exchange(PublicDataWaiters, {})) {
        waiter();
    }
}

// False stands both for a missing record (null) and for one that does not parse; the caller treats
// them alike.
bool PlayerProfile::TryReadPublicData(const std::string* record)
{
    if (!record) {
        return false;
    }
    try {
        DeserializeProfilePublicDataJson(*record);
        return true;
    } catch (const JsonError& error) {
        Log::Warning("The public profile of {} cannot be read: {}", PlayfabId, error.what());
        return false;
    }
}

void PlayerProfile::ShowAsBeginner()
{
    PublicData.Level = 1;
    PublicData.CurrentLevelExpCap = GameData::Tables().PlayerLevelData.Data.at(1)->ExperienceRequirement;
    // Runs after a failed lookup too, so the waiters are answered either way.
    // FetchLeaderboardPosition stores a position only for a score above 0, which is why its mere
    // presence is the test. Only the dungeon is inferred like this, not the arena.
    const auto onPosition = [this] {
        // Whoever has a dungeon score has a dungeon.
        if (LeaderboardPositions.contains(LeaderboardTypes::Dungeon)) {
            PublicData.PublicInts.Set(DungeonOwnedSaveKey, 1);
        }
        OnPublicDataParsed();
    };
    FetchLeaderboardPosition(LeaderboardTypes::Dungeon, {*this, onPosition});
}

void PlayerProfile::FetchLeaderboardPosition(LeaderboardTypes leaderboardType, Callback<> OnLeaderboardRankUpdated)
{
    const auto onEntries = [this, leaderboardType, OnLeaderboardRankUpdated](const Services::Leaderboard& entries) {
        // A player without a score is answered with score 0 and the place after the last: no place reached.
        if (!entries.empty() && entries.front().StatValue > 0) {
            // Stored before the callback runs, so that the callback can read the new position from
            // the profile.
            SetLeaderboardPosition(leaderboardType, entries.front().Position);
        }
        OnLeaderboardRankUpdated();
    };
    const auto onError = [OnLeaderboardRankUpdated](const Services::BackendError& error) {
        DebugLogger::Log("GetLeaderboardAroundPlayer error:" + error.ErrorMessage);
        OnLeaderboardRankUpdated();
    };
    Services::Get().Backend.GetLeaderboardAroundPlayer(
        {PlayfabId, LeaderboardsManager::Instance().StatisticIds.at(leaderboardType)}, {*this, onEntries},
        {*this, onError});
}

void PlayerProfile::SetLeaderboardPosition(LeaderboardTypes leaderboardType, int position)
{
    // The current position is overwritten each time, while the best one only improves. Positions
    // count from 0 and lower is better: with 2 coming in, a best of 4 becomes 2, a best of 1
    // stays, and a missing or negative one becomes 2.
    LeaderboardPositions.Set(leaderboardType, position);
    const std::string& key = LeaderboardsManager::Instance().TopRanksSaveKeys.at(leaderboardType);
    const int* best = PublicData.PublicInts.Find(key);
    if (!best || *best < 0 || *best > position) {
        PublicData.PublicInts.Set(key, position);
    }
}

} // namespace Qel::Player
