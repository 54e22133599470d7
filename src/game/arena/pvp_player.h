// An opponent in the arena, with the team that defends it.
#pragma once

#include <memory>
#include <string_view>

namespace Qel::GameData {
struct PvPBotData;
}

namespace Qel::PvP {

// TODO(arena): only what the tables ask for is here so far.
class PvPPlayer {
public:
    void DeserializeTeamDataJson(std::string_view /*json*/) {}

    /// Set for a bot, whose record owns this.
    std::weak_ptr<GameData::PvPBotData> BotData;
};

} // namespace Qel::PvP
