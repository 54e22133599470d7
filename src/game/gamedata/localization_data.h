// Every text of the game in every language.
#pragma once

#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

using TextsByKey = OrderedMap<std::string, std::string>;

/// By language code, in order of first appearance. The table itself is by key first.
class LocalizationDataParser : public DataParser<OrderedMap<std::string, TextsByKey>> {
public:
    using DataParser::DataParser;

    /// The texts of the table or of a file of it, by language, as the table is read; the game's language is left as
    /// it is. Throws a JsonError that names the key.
    static OrderedMap<std::string, TextsByKey> ReadTexts(const Json& json);

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
