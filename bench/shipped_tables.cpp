/*
 * Feeds each registered parser the text of its table from the content folder, after BeginReply has
 * opened the reply on the holder.
 */
#include "shipped_tables.h"

#include "engine/assets/content.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/game_data_holder.h"
#include "services/backend/title_content.h"

namespace Qel::Bench {

void LoadShippedTables()
{
    Services::Server::TitleContent content(Content::GetRoot());
    GameData::GameDataHolder& tables = GameData::Tables();
    tables.BeginReply();
    for (const auto& [key, parser] : tables.GetDataParsers()) {
        // A table without text is passed over.
        if (const auto text = content.ReadTableText(key)) {
            parser->ParseText(*text);
        }
    }
}

} // namespace Qel::Bench
