/*
 * Fills a stat row with its label, its present value and, if there is one, the value at the other
 * level.
 */
#include "game/heroes/screens/stat_info_row.h"

#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"

namespace Qel::UI {

void StatInfoRow::Show(std::string_view labelKey, const std::string& current, const std::optional<std::string>& next)
{
    StatLabel->ChangeKey(labelKey);
    CurrentStat->SetText(current);
    for (const Ref<SceneObject>& object : NextLvlObjects) {
        object->SetActive(next.has_value());
    }
    if (!next) {
        return;
    }
    NextStat->SetText(*next);
    // The finish goes by the texts alone: "120" beside "120" takes the same finish, "120" beside
    // "135" the better one.
    NextStat->SetFontMaterial(*next == current ? NextSameFont : NextBetterFont);
}

} // namespace Qel::UI
