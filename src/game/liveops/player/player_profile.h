// A player as others see them: id, name, avatar, and the record that every player publishes about themselves.
#pragma once

#include "foundation/callback.h"
#include "foundation/json_fields.h"
#include "foundation/ordered_map.h"
#include "game/core/backend/leaderboard_types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::PvP {
class PvPPlayer;
}

namespace Qel::Player {

struct PlayerProfilePublicData {
    /// As players see it, from 1.
    int Level = 0;
    int CurrentLevelExp = 0;
    int CurrentLevelExpCap = 0;
    /// The best position on each leaderboard, and whether the arena and the dungeon stand. Any may be missing.
    OrderedMap<std::string, int> PublicInts;
    std::string ArenaAttackingPartyJson;
    std::string ArenaDefensivePartyJson;
    QEL_JSON(Level, CurrentLevelExp, CurrentLevelExpCap, PublicInts, ArenaAttackingPartyJson, ArenaDefensivePartyJson)
};

struct PlayerAvatar {
    std::string PortraitId;
    std::string FrameId;
    QEL_JSON(PortraitId, FrameId)
};

/// A fetch calls back whether or not it worked, for as long as the profile lives.
class PlayerProfile : public Owner {
public:
    static constexpr std::string_view ArenaOwnedSaveKey = "arena";
    static constexpr std::string_view DungeonOwnedSaveKey = "dung";

    /// The text that the backend keeps as the player's avatar address.
    std::string SerializePlayerAvatar() const;
    /// For these two, a text that is no avatar gives the default one.
    void DeserializePlayerAvatar(std::string_view jsonData);
    static PlayerAvatar ParsePlayerAvatar(std::string_view jsonData);

    /// The signed-in player's record, from the game as it stands.
    static std::string SerializeProfilePublicDataToJson();
    /// Throws for a record that cannot be read, and then changes nothing.
    void DeserializeProfilePublicDataJson(std::string_view jsonData);

    /// A player without a readable record shows as a beginner. A second fetch takes over the first one's answer.
    void FetchPublicData(Callback<> onPublicDataParsed);
    /// Also improves the best position in PublicData.
    void FetchLeaderboardPosition(LeaderboardTypes leaderboardType, Callback<> OnLeaderboardRankUpdated);

    std::string PlayfabId;
    std::string DisplayName;
    std::string PortraitId;
    std::string FrameId;

    PlayerProfilePublicData PublicData;
    /// From 0; only the boards that were fetched, and on which the player has a score.
    OrderedMap<LeaderboardTypes, int> LeaderboardPositions;
    /// Null until a record has been read.
    std::shared_ptr<PvP::PvPPlayer> AttackingParty;
    std::shared_ptr<PvP::PvPPlayer> DefensiveParty;
    bool HasAttackingParty = false;
    bool HasDefensiveParty = false;

private:
    bool TryReadPublicData(const std::string* record);
    void ShowAsBeginner();
    void SetLeaderboardPosition(LeaderboardTypes leaderboardType, int position);

    void OnPublicDataParsed();

    /// Everyone who asked while the record was being read; one read answers them all.
    std::vector<Callback<>> PublicDataWaiters;
    bool IsFetchingPublicData = false;
};

} // namespace Qel::Player
