/*
 * Joins the texts of all pairs into one string, built anew from the stored pairs whenever they or
 * the language change.
 */
#include "game/core/localization/multi_key_localized_text.h"

#include "engine/ui/text.h"
#include "foundation/format.h"
#include "game/core/localization/localization_manager.h"

namespace Qel::Localization {

void MultiKeyLocalizedText::SetKeysAndValues(std::vector<LocalizationPair> pairs)
{
    LocalizationData = std::move(pairs);
    SetupText();
}

void MultiKeyLocalizedText::SetupText()
{
    std::string text;
    const auto separate = [&text](const std::string& separator, int groupSize, int& inGroup) {
        // With a groupSize of 2 the counts found are 0, 1, 2: the third element puts the separator
        // before itself and restarts at 1, so none trails the last.
        if (inGroup >= groupSize) {
            text += separator;
            inGroup = 0;
        }
        ++inGroup;
    };

    int sinceSeparator = 0;
    int sinceLineSeparator = 0;
    for (const auto& [key, value] : LocalizationData) {
        separate(Separator, SeparatorEveryElementNumber, sinceSeparator);
        separate(LineSeperator, LineSeparatorEveryElementNumber, sinceLineSeparator);
        text += Format(LocalizationManager::Instance().GetText(key), value);
    }
    GetLabel().SetText(text);
}

} // namespace Qel::Localization
