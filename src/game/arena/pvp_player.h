// An opponent in the arena, with the team that defends it, and the form of the public team record "PvPTeam".
//
// The record: {"Heroes": [null | {"Id", "LvL", "Rank", "Items": {slot name: item instance id}}, ...],
//              "Items": {instance id: item as the "Items" record holds it}}, one element of "Heroes" per position.
#pragma once

#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "game/core/save/item_data_provider.h"
#include "game/heroes/hero/base_hero.h"
#include "services/backend_types.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct PvPBotData;
}

namespace Qel::PvP {

class PvPPlayer;

/// An opponent's hero as a fighter: it stands on the other side, so its look and its particles are mirrored.
class BasePvPEnemy : public Hero::BaseHero {
public:
    /// From a hero object of a team record. Throws JsonError for one that names no hero of the tables, or a rank
    /// that the hero does not have.
    /// Items that do not fit their slot, or that a hero read before already wears, are left off.
    BasePvPEnemy(const Json& heroData, PvPPlayer& player, std::span<const std::shared_ptr<BasePvPEnemy>> readBefore);

    bool RequiresFlippingGraphic() const override { return true; }
};

class PvPPlayer : public IItemDataProvider, public Owner, public std::enable_shared_from_this<PvPPlayer> {
public:
    using OnTeamFetched = Callback<bool, std::shared_ptr<PvPPlayer>>;

    /// A bot, or a team seen in someone's profile.
    PvPPlayer() = default;
    explicit PvPPlayer(Services::PlayerLeaderboardEntry entry) : LeaderboardEntry(std::move(entry)) {}

    /// The records of the signed-in player's teams; that of no party when there is no arena.
    static std::string SerializeAttackingPartyToJson();
    static std::string SerializeDefensivePartyToJson();
    /// Null positions are empty ones; no party at all gives the empty record.
    static std::string SerializeTeamDataToJson(const std::vector<std::shared_ptr<Hero::BaseHero>>* party);

    /// Replaces the team with that of a record, which another player wrote: what the tables do not know (heroes,
    /// items) is left out, a hero that stands twice or beyond the largest party too, and ranks, levels and rolls are
    /// kept to what the tables allow. Throws JsonError, and keeps the team it had, for a record that is not one.
    void DeserializeTeamDataJson(std::string_view json);
    /// Reads the opponent's public team, and answers false for a record that is missing or cannot be used.
    void FetchTeamData(OnTeamFetched onDone);

    /// The bot's, or the leaderboard's.
    std::string GetName() const;
    /// The arena score.
    int GetPoints() const;
    /// Empty for a bot.
    std::string GetPlayerId() const { return LeaderboardEntry ? LeaderboardEntry->PlayFabId : std::string(); }
    /// The avatar record; empty for a bot.
    /// The avatar record of the player, or the bot's own.
    std::string GetAvatar() const;
    bool IsBot() const { return !LeaderboardEntry; }
    bool HasHeroes() const { return !Heroes.empty(); }

    std::shared_ptr<Item::BaseItem> GetItem(int id) const override { return Items.GetOr(id); }
    bool AllowItemEquip() const override { return false; }

    /// Set for a real player.
    std::optional<Services::PlayerLeaderboardEntry> LeaderboardEntry;
    /// In the order of the record, without the empty positions.
    std::vector<std::shared_ptr<BasePvPEnemy>> Heroes;
    OrderedMap<int, std::shared_ptr<Item::BaseItem>> Items;
    /// Set for a bot, whose record owns this.
    std::weak_ptr<GameData::PvPBotData> BotData;

private:
    /// Needs the items in place.
    std::vector<std::shared_ptr<BasePvPEnemy>> ReadTeam(const Json& record);
    void OnTeamRecord(const Services::UserData& records, const OnTeamFetched& onDone);
};

/// The attackers of a row of the defence log, "id:level:rank" for each hero joined by ",", which the attacker wrote:
/// no more than a party holds, only heroes that this game knows, at levels and ranks that the tables allow.
std::vector<std::shared_ptr<Hero::BaseHero>> ReadLoggedParty(std::string_view party);
/// A number that another player wrote as text, such as a logged party's power: 0 for a text that is not a whole
/// number, and never below 0.
int ReadLoggedCount(std::string_view text);

} // namespace Qel::PvP
