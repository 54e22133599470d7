// Looks texts up in the player's language.
#pragma once

#include <string>
#include <string_view>

namespace Qel::Localization {

// TODO(localisation): only what the tables ask for is here so far.
class LocalizationManager {
public:
    static LocalizationManager& Instance();

    /// Takes a newly parsed table into use.
    void Setup();
    void ChangeLanguage(std::string_view lang) { LangKey = lang; }
    const std::string& GetLanguageKey() const { return LangKey; }
    std::string GetText(std::string_view key) const;

private:
    std::string LangKey = "en";
};

} // namespace Qel::Localization
