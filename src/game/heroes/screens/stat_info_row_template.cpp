#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/stat_info_row.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node StatInfoRowLook(StatInfoRow& row, std::string name, const TextStyle& labelStyle)
{
    row.NextBetterFont = Finish::Green;
    row.NextSameFont = Finish::Outlined;
    const Node arrow = Icon("icons/arrow_next"_picture, 40);
    const Node next = Number().Name("Next").As(row.NextStat);
    Node(arrow).As(row.NextLvlObjects);
    Node(next).As(row.NextLvlObjects);
    // Dark: the values are drawn for panels, not for parchment. A long name takes a second line rather than shrink.
    return Panel(Row(Label({}, labelStyle).Name("Label").As(row.StatLabel).Align(Align::Left).Wrap().Grow(),
                     Number().Name("Current").As(row.CurrentStat), arrow, next)
                     .Gap(Space::Tight))
        .Padding(Space::Normal, Space::Tight + Space::Tight / 2)
        .Name(std::move(name));
}

} // namespace Qel::UI
