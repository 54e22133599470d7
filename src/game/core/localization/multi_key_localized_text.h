// Shows a list of localised texts, each with one value, in a single label.
#pragma once

#include "game/core/localization/localized_label.h"

#include <string>
#include <vector>

namespace Qel::Localization {

class MultiKeyLocalizedText : public LocalizedLabel {
public:
    struct LocalizationPair {
        std::string Key;
        std::string Value;
    };

    /// Each separator stands between groups of so many elements. Where both fall due, Separator comes first.
    std::string Separator;
    int SeparatorEveryElementNumber = 1;
    std::string LineSeperator;
    int LineSeparatorEveryElementNumber = 1;

    void SetKeysAndValues(std::vector<LocalizationPair> pairs);

private:
    void OnLanguageChanged() override { SetupText(); }
    void SetupText();

    std::vector<LocalizationPair> LocalizationData;
};

} // namespace Qel::Localization

namespace Qel {
using Localization::MultiKeyLocalizedText;
}
