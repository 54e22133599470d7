#include "game/gamedata/data_parser.h"

#include "foundation/compression.h"
#include "foundation/json.h"

namespace Qel::GameData {

ParseError::ParseError(std::string_view key, const std::exception& cause)
    : std::runtime_error(JsonError(key, cause).what())
{
}

void TableParser::Parse(std::string_view data)
{
    std::string json;
    try {
        json = UnpackText(data);
    } catch (const DecodeError& error) {
        throw ParseError(Key, error);
    }
    ParseText(json);
}

void TableParser::ParseText(std::string_view json)
{
    try {
        const Json root = Json::Parse(json);
        if (root.IsNull()) {
            throw JsonError("the table is null");
        }
        Load(root);
    } catch (const std::exception& error) {
        throw ParseError(Key, error);
    }
}

} // namespace Qel::GameData
