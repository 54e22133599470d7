// The arena's computer opponents.
#pragma once

#include "game/gamedata/data_parser.h"

namespace Qel::PvP {
class PvPPlayer;
}

namespace Qel::GameData {

struct PvPBotData {
    std::string Name;
    /// A text that holds JSON, in the form of a player's public team.
    std::string TeamJson;
    int RankPoints = 0;
    /// How the bot shows on its card, in the form of a player's avatar record.
    std::string Avatar;
    QEL_JSON(Name, TeamJson, RankPoints, Avatar)

    std::shared_ptr<PvP::PvPPlayer> Team;
};

class PvPBotDataParser : public DataParser<DataList<PvPBotData>> {
public:
    using DataParser::DataParser;

    /// Builds the teams, whose heroes and items need many other tables.
    void FinishReply() override;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
