// Shows the text of a localisation key, with values in its placeholders, and follows the language.
#pragma once

#include "foundation/format.h"
#include "game/core/localization/localized_label.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Localization {

using TextValues = std::vector<FormatArg>;

/// Sits beside a Text. Values are texts or numbers: `title.ChangeKeyAndValues("hero.level", name, 3)`. A text that asks
/// for more values than were given throws FormatError, and the label stays as it was.
class LocalizedText : public LocalizedLabel {
public:
    /// While it is empty, neither the start nor a change of language touches the label.
    std::string Key;
    bool SetOnStart = true;

    void ChangeKey(std::string_view key);
    void ChangeValues(TextValues values);
    void ChangeKeyAndValues(std::string_view key, TextValues values);

    template <std::convertible_to<FormatArg>... Values>
    void ChangeValues(const Values&... values)
    {
        ChangeValues(TextValues{FormatArg(values)...});
    }

    template <std::convertible_to<FormatArg>... Values>
    void ChangeKeyAndValues(std::string_view key, const Values&... values)
    {
        ChangeKeyAndValues(key, TextValues{FormatArg(values)...});
    }

    /// Writes straight into the label. The key stays, and comes back with the next change of language.
    void SetText(std::string_view text);
    virtual void SetupText();

    void Start() override;

protected:
    void OnLanguageChanged() override;

    /// Without any, the key's text is shown as it stands, braces included.
    std::optional<TextValues> LatestArgs;
};

/// A LocalizedText whose values may be keys themselves.
class CompositeLocalizedText : public LocalizedText {
public:
    void SetupText() override;
};

/// Gives several labels the same key or values.
class LocalizedTextGroup : public Component {
public:
    std::vector<Ref<LocalizedText>> SubTexts;

    void ChangeKey(std::string_view key);

    template <class... Values>
    void ChangeValues(const Values&... values)
    {
        for (const Ref<LocalizedText>& text : SubTexts) {
            text->ChangeValues(values...);
        }
    }

    template <class... Values>
    void ChangeKeyAndValues(std::string_view key, const Values&... values)
    {
        for (const Ref<LocalizedText>& text : SubTexts) {
            text->ChangeKeyAndValues(key, values...);
        }
    }
};

} // namespace Qel::Localization

namespace Qel {
using Localization::CompositeLocalizedText;
using Localization::LocalizedText;
using Localization::LocalizedTextGroup;
} // namespace Qel
