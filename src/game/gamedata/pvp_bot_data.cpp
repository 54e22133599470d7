/*
 * Reads the arena's bots, then builds a team for each from its embedded JSON once the reply
 * finishes.
 */
#include "game/gamedata/pvp_bot_data.h"

#include "game/arena/pvp_player.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void PvPBotDataParser::Load(const Json& json)
{
    DataList<PvPBotData> bots;
    ForEachRow(json, [&](const Json& row) { ReadExactly(row, *bots.emplace_back(std::make_shared<PvPBotData>())); });
    SetData(std::move(bots));
}

void PvPBotDataParser::FinishReply()
{
    for (const auto& bot : Data) {
        bot->Team = std::make_shared<PvP::PvPPlayer>();
        bot->Team->BotData = bot;
        // TeamJson is parsed apart from the table, so the bot's name is what locates an error in
        // it.
        InEntry(bot->Name, [&] { bot->Team->DeserializeTeamDataJson(bot->TeamJson); });
    }
}

} // namespace Qel::GameData
