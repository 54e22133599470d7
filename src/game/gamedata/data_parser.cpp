/*
 * Takes a table from the backend's packed text to typed records: Parse unpacks it, ParseText
 * decodes the JSON, and Read has the derived class load it. Faults leave each step as a ParseError
 * that names the table.
 */
#include "game/gamedata/data_parser.h"

#include "foundation/compression.h"
#include "foundation/json.h"

namespace Qel::GameData {

// The message carries the key, while Fault keeps the cause's text alone.
ParseError::ParseError(std::string_view key, const std::exception& cause)
    : std::runtime_error(JsonError(key, cause).what()), Fault(cause.what())
{
}

void TableParser::Parse(std::string_view data)
{
    ParseText(Unpack(data));
}

std::string TableParser::Unpack(std::string_view data) const
{
    try {
        return UnpackText(data);
    } catch (const DecodeError& error) {
        throw ParseError(Key, error);
    }
}

void TableParser::ParseText(std::string_view json)
{
    Json root;
    try {
        root = Json::Parse(json);
    } catch (const std::exception& error) {
        throw ParseError(Key, error);
    }
    Read(root, json);
}

void TableParser::Read(const Json& json, std::string_view text)
{
    // Dropped before loading and set again only after success, so a text that failed is not taken
    // as held. The count rises for failed reads too.
    TextHeld.reset();
    ++ReadCount;
    try {
        if (json.IsNull()) {
            // Thrown inside the try, so it also gets the table's key.
            throw JsonError("the table is null");
        }
        Load(json);
    } catch (const std::exception& error) {
        throw ParseError(Key, error);
    }
    TextHeld = TextPrint::Of(text);
}

bool TableParser::HoldsText(std::string_view text) const
{
    // With no print held, the comparison is false.
    return TextHeld == TextPrint::Of(text);
}

TableParser::TextPrint TableParser::TextPrint::Of(std::string_view text)
{
    return {text.size(), std::hash<std::string_view>()(text)};
}

} // namespace Qel::GameData
