#include "game/core/loading/table_reply.h"

#include "foundation/json.h"
#include "foundation/log.h"
#include "game/gamedata/data_parser.h"

namespace Qel::Loading {

bool ParseTables(const Json& reply, const GameData::GameDataHolder::Parsers& parsers)
{
    if (!reply.IsObject()) {
        Log::Error("The backend's reply holds no tables");
        return false;
    }
    bool isWhole = true;
    for (const auto& [key, value] : reply.Members()) {
        try {
            if (const auto* parser = parsers.Find(key)) {
                (*parser)->Parse(value.AsString());
            }
        } catch (const std::exception& error) {
            Log::Error("The table \"{}\" cannot be read: {}", key, error.what());
            isWhole = false;
        }
    }
    return isWhole;
}

} // namespace Qel::Loading
