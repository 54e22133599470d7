#include "game/gamedata/localization_data.h"

#include "foundation/json_convert.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

OrderedMap<std::string, TextsByKey> LocalizationDataParser::ReadTexts(const Json& json)
{
    OrderedMap<std::string, TextsByKey> languages;
    ForEachEntry(json, [&](const std::string& key, const Json& texts) {
        for (const auto& [language, text] : texts.Members()) {
            // Whatever values the game gives a text, one with a stray brace cannot take them.
            RequireFormat(language, text.AsString());
            languages[language].Set(key, text.AsString());
        }
    });
    return languages;
}

void LocalizationDataParser::Load(const Json& json)
{
    SetData(ReadTexts(json));
    Localization::LocalizationManager::Instance().Setup(Data);
}

} // namespace Qel::GameData
