/*
 * Finds the text for a key in the player's language, with fallbacks that end at the key itself.
 * LangKey names the language and is saved on the device whenever it is set, while LanguageData
 * points at that language's texts inside Table. Setup brings the table and ChangeLanguage moves
 * within it; both renew LanguageData before they publish LanguageChanged, so that listeners read
 * the new texts.
 */
#include "game/core/localization/localization_manager.h"

#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "game/core/localization/default_localization_values.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "services/device_info.h"
#include "services/services.h"

#include <algorithm>
#include <cctype>

namespace Qel::Localization {
namespace {

using Settings::DefaultLocalizationValues;

/// Screens can be built without the services, and then there is no device to ask.
std::string GetSystemLanguage()
{
    const auto* services = FindSingleton<Services::ServiceSet>();
    return services ? services->Device.SystemLanguage : std::string();
}

const std::string* FindIn(const LanguageTexts* texts, std::string_view key)
{
    return texts ? texts->Find(key) : nullptr;
}

} // namespace

LocalizationManager& LocalizationManager::Instance()
{
    return Singleton<LocalizationManager>();
}

LocalizationManager::LocalizationManager() : LangKey(SaveData::GetLocalString(PreferedLanguageKey))
{
    // With no language saved, the device's language decides. LanguageKey saves the outcome at
    // once, so a later change of the device's language has no effect here.
    if (LangKey.empty()) {
        LanguageKey(DefaultLocalizationValues::Instance().GetLanguageCode(GetSystemLanguage()));
    }
}

std::string LocalizationManager::GetText(std::string_view key) const
{
    // Only a view without data is refused; an empty key "" is looked up like any other, and comes
    // back as itself when it is not found.
    if (key.data() == nullptr) {
        Log::Warning("Localization key cannot be null");
        return {};
    }
    const std::string* text = FindText(key);
    return text ? *text : std::string(key);
}

std::string LocalizationManager::GetTitleInSentence(std::string_view key) const
{
    std::string text = GetText(key);
    if (std::ranges::any_of(TitleArticles, [&text](std::string_view article) { return text.starts_with(article); })) {
        // tolower is undefined for a negative char, which a byte of UTF-8 text can be, hence the
        // cast to unsigned char.
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    }
    return text;
}

const std::string* LocalizationManager::FindText(std::string_view key) const
{
    // The order matters: the table's text in the current language, then the built-in one in that
    // language or the default, and last the table's text in the default language. A built-in text
    // therefore wins over the table's default-language text for the same key.
    if (const std::string* text = FindIn(LanguageData, key)) {
        return text;
    }
    if (const std::string* builtIn = DefaultLocalizationValues::Instance().GetText(LangKey, key)) {
        return builtIn;
    }
    return FindIn(Table.Find(DefaultLanguage), key);
}

void LocalizationManager::Setup(LanguageTable table)
{
    Table = std::move(table);
    Keys = Table.Keys();
    // A saved language that the table lacks is replaced by the table's first, and that is saved in
    // its place. An empty table leaves the saved language alone.
    if (!Table.contains(LangKey) && !Keys.empty()) {
        LanguageKey(Keys.front());
    }
    // The old pointer led into the table that was just replaced, so it must be looked up again
    // before anyone asks for a text. It is null for an empty table, which FindIn allows for.
    LanguageData = Table.Find(LangKey);
    // LangKey is among the keys by now unless there are none, and then the index is 0.
    CurrentLangIndex = static_cast<std::size_t>(std::ranges::find(Keys, LangKey) - Keys.begin());
    Bus::Publish(Events::LanguageChanged{});
}

void LocalizationManager::ChangeLanguage(std::string_view lang)
{
    // A language that the table lacks changes nothing, saves nothing and publishes nothing.
    if (const LanguageTexts* texts = Table.Find(lang)) {
        LanguageData = texts;
        LanguageKey(lang);
        Bus::Publish(Events::LanguageChanged{});
    }
}

void LocalizationManager::ChangeLanguage()
{
    if (CanChangeLanguage()) {
        // Goes round: with three languages, index 2 leads to (2 + 1) % 3 = 0, the first.
        CurrentLangIndex = (CurrentLangIndex + 1) % Keys.size();
        ChangeLanguage(Keys[CurrentLangIndex]);
    }
}

void LocalizationManager::LanguageKey(std::string_view lang)
{
    LangKey = lang;
    SaveData::SetLocalString(PreferedLanguageKey, LangKey);
}

} // namespace Qel::Localization
