// Knows the player's language, and gives the text of any key in it.
#pragma once

#include "foundation/ordered_map.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Localization {

/// The articles, each with the space after it, that a title may begin with in the game's languages: "The Unlit Spire",
/// "La Hondonada de las Setas".
inline constexpr std::array<std::string_view, 5> TitleArticles{"The ", "El ", "La ", "Los ", "Las "};

/// Key to text.
using LanguageTexts = OrderedMap<std::string, std::string>;
/// Language code to texts, the languages in the order of their first appearance.
using LanguageTable = OrderedMap<std::string, LanguageTexts>;

/// Every change of language or table publishes LanguageChanged.
class LocalizationManager {
public:
    static constexpr std::string_view DefaultLanguage = "en";
    static constexpr std::string_view PreferedLanguageKey = "Pref_Lang";

    static LocalizationManager& Instance();

    /// Takes the stored language, or on a device's first start that of the system.
    LocalizationManager();

    /// The table's text; failing that the built-in one, the table's English one, and at last the key itself.
    std::string GetText(std::string_view key) const;
    /// The text of a title as it stands inside a sentence, its leading article in lower case: "Complete the Unlit
    /// Spire", "Completa la Hondonada de las Setas", where the title's own capital would read as a sentence's start.
    std::string GetTitleInSentence(std::string_view key) const;
    /// The same, but null in place of the key. Good until the next Setup.
    const std::string* FindText(std::string_view key) const;

    const std::string& LanguageKey() const { return LangKey; }

    /// Takes a freshly parsed table into use.
    void Setup(LanguageTable table);

    /// Does nothing for a language that the table lacks.
    void ChangeLanguage(std::string_view lang);
    /// Goes on to the table's next language.
    void ChangeLanguage();
    bool CanChangeLanguage() const { return Keys.size() > 1; }

private:
    void LanguageKey(std::string_view lang);

    LanguageTable Table;
    /// The current language's entry of the table, if any.
    const LanguageTexts* LanguageData = nullptr;
    std::vector<std::string> Keys;
    std::string LangKey;
    std::size_t CurrentLangIndex = 0;
};

} // namespace Qel::Localization

namespace Qel {
using Localization::LocalizationManager;
}
