/*
 * Serves the built-in texts from one settings file, which Instance reads into a single shared
 * object. Lookups go by language code and then by key, with the default language as the fallback.
 */
#include "game/core/localization/default_localization_values.h"

#include "engine/assets/settings.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "game/core/localization/localization_manager.h"

#include <fmt/format.h>

namespace Qel::Settings {
namespace {

constexpr std::string_view SettingsName = "default_localization";

} // namespace

LaterFile DefaultLocalizationValues::SettingsFile()
{
    return ReadLater<DefaultLocalizationValues>(SettingsName);
}

const DefaultLocalizationValues& DefaultLocalizationValues::Instance()
{
    // The wrapper gives Singleton a type that reads the file as it is constructed; a plain
    // DefaultLocalizationValues would start out empty.
    struct Loaded {
        DefaultLocalizationValues Values = Read<DefaultLocalizationValues>(SettingsName);
    };
    return Singleton<Loaded>().Values;
}

void DefaultLocalizationValues::CheckRanges() const
{
    // As the texts of the tables are.
    for (const auto& [language, texts] : DefaultValues) {
        for (const auto& [key, text] : texts) {
            // The path, such as "DefaultValues/en/conflict.text", tells which text is meant.
            RequireFormat(fmt::format("DefaultValues/{}/{}", language, key), text);
        }
    }
}

const std::string* DefaultLocalizationValues::GetText(std::string_view language, std::string_view key) const
{
    // The fallback works key by key: a language that lacks one text takes only that one from the
    // default language. When the default language itself is asked for, the second round finds no
    // more than the first, and the result is null.
    for (const std::string_view code : {language, LocalizationManager::DefaultLanguage}) {
        const auto* texts = DefaultValues.Find(code);
        if (const std::string* text = texts ? texts->Find(key) : nullptr) {
            return text;
        }
    }
    return nullptr;
}

std::string DefaultLocalizationValues::GetLanguageCode(std::string_view targetLanguage) const
{
    return LanguageCodes.Item(targetLanguage, std::string(LocalizationManager::DefaultLanguage));
}

} // namespace Qel::Settings
