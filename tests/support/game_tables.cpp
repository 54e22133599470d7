/*
 * Reads table texts from the content folder and feeds them to the game's parsers, with one begin
 * and one finish round the whole set.
 */
#include "support/game_tables.h"

#include "engine/assets/content.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/game_data_holder.h"
#include "services/backend/title_content.h"

namespace Qel::Testing {

TableTexts ReadGameTables()
{
    const Services::Server::TitleContent content(Content::GetRoot());
    TableTexts texts;
    // The parsers' keys decide what is read, so a file without a parser is passed over.
    for (const std::string& key : GameData::Tables().GetDataParsers().Keys()) {
        texts.Add(key, content.ReadTableText(key).value());
    }
    return texts;
}

void LoadGameTables(const TableTexts& texts)
{
    GameData::GameDataHolder& tables = GameData::Tables();
    tables.BeginReply();
    for (const auto& [key, text] : texts) {
        tables.GetDataParsers().at(key)->ParseText(text);
    }
    tables.FinishReply();
}

} // namespace Qel::Testing
