// The texts that are built into the game, for the screens that show before the localisation table has arrived.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"

#include <string>
#include <string_view>

namespace Qel::Settings {

struct LaterFile;

struct DefaultLocalizationValues {
    using DefaultLocalizationValuesDictionary =
        SerializableDictionary<std::string, SerializableDictionary<std::string, std::string>>;
    using LocalizationLanguageCodes = SerializableDictionary<std::string, std::string>;

    /// settings/default_localization.json.
    static const DefaultLocalizationValues& Instance();
    /// How that file is read, where the first built-in text is needed.
    static LaterFile SettingsFile();

    /// The text in that language, else in English, else null.
    const std::string* GetText(std::string_view language, std::string_view key) const;
    /// The code that a device's language selects; English for one that the game does not speak.
    std::string GetLanguageCode(std::string_view targetLanguage) const;

    /// Language code to key to text.
    DefaultLocalizationValuesDictionary DefaultValues;
    LocalizationLanguageCodes LanguageCodes;

    QEL_JSON(DefaultValues, LanguageCodes)
    void CheckRanges() const;
};

} // namespace Qel::Settings
