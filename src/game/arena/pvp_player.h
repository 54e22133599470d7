// An opponent in the arena, with the team that defends it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Qel::GameData {
struct PvPBotData;
}

namespace Qel::PvP {

// TODO(arena): only what the tables and the profile ask for is here so far.
class PvPPlayer {
public:
    /// The signed-in player's teams.
    static std::string SerializeAttackingPartyToJson() { return R"({"Heroes":[],"Items":{}})"; }
    static std::string SerializeDefensivePartyToJson() { return SerializeAttackingPartyToJson(); }

    void DeserializeTeamDataJson(std::string_view /*json*/) {}
    bool HasHeroes() const { return false; }

    /// Set for a bot, whose record owns this.
    std::weak_ptr<GameData::PvPBotData> BotData;
};

} // namespace Qel::PvP
