/*
 * Keeps the key and the values of a label and draws them through the virtual SetupText, so that a
 * change of language can build the same text anew. Every change of key or values is stored before
 * it is drawn.
 */
#include "game/core/localization/localized_text.h"

#include "engine/ui/text.h"
#include "game/core/localization/localization_manager.h"

namespace Qel::Localization {

void LocalizedText::ChangeKey(std::string_view key)
{
    Key = key;
    SetupText();
}

void LocalizedText::ChangeValues(TextValues values)
{
    LatestArgs = std::move(values);
    SetupText();
}

void LocalizedText::ChangeKeyAndValues(std::string_view key, TextValues values)
{
    Key = key;
    // Key is already the new one here, so the single redraw never puts the new values into the old
    // key's text.
    ChangeValues(std::move(values));
}

void LocalizedText::SetText(std::string_view text)
{
    GetLabel().SetText(text);
}

void LocalizedText::SetupText()
{
    const std::string text = LocalizationManager::Instance().GetText(Key);
    SetText(LatestArgs ? FormatList(text, *LatestArgs) : text);
}

void LocalizedText::Start()
{
    if (SetOnStart && !Key.empty()) {
        SetupText();
    }
}

void LocalizedText::OnLanguageChanged()
{
    if (!Key.empty()) {
        SetupText();
    }
}

void CompositeLocalizedText::SetupText()
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    const std::string format = texts.GetText(Key);
    SetText(format);
    if (LatestArgs) {
        // Filled in on a copy: LatestArgs keeps the keys, which the next language looks up again.
        TextValues values = *LatestArgs;
        for (FormatArg& value : values) {
            if (const std::string* text = texts.FindText(value.ToString())) {
                value = *text;
            }
        }
        SetText(FormatList(format, values));
    }
}

void LocalizedTextGroup::ChangeKey(std::string_view key)
{
    for (const Ref<LocalizedText>& text : SubTexts) {
        text->ChangeKey(key);
    }
}

} // namespace Qel::Localization
