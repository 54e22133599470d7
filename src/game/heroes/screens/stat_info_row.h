// A row of one stat now and at another level, as the hero and item screens show it.
#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Text;
struct TextStyle;
} // namespace Qel

namespace Qel::UI {

/// The stat's name and value, then an arrow and the value at the other level, in a finish that tells whether that one
/// is better. Where there is no other level, only the value shows.
class StatInfoRow : public Component {
public:
    Ref<Localization::LocalizedText> StatLabel;
    Ref<Text> CurrentStat;
    Ref<Text> NextStat;
    /// Font material names: the other level's value is better, or the same.
    std::string NextBetterFont;
    std::string NextSameFont;
    std::vector<Ref<SceneObject>> NextLvlObjects;

protected:
    void Show(std::string_view labelKey, const std::string& current, const std::optional<std::string>& next);
};

/// The look of such a row, named `name`, its label in `labelStyle`.
Node StatInfoRowLook(StatInfoRow& row, std::string name, const TextStyle& labelStyle);

} // namespace Qel::UI
