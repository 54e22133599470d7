#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/localization/localized_text.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(MissionsPopup& popup)
{
    popup.ShowNavigationButtons = false;
    const Node map = Box("Content").As(popup.ContentRoot);
    Node progress = PillRow(Row(Icon("icons/fight", 48), Label({}, Type::Counter).As(popup.ChapterProgressLabel),
                                Icon("icons/star", 48), Label({}, Type::Counter).As(popup.ChapterStarProgressLabel))
                                .Gap(Space::Tight));
    return Screen(popup, {},
                  Stack(Scroll(map, ScrollDirection::Horizontal).Name("Map").As(popup.ContentRect).Fill(),
                        Box("FocusTarget").Size(10).As(popup.MissionFocusTarget).IgnoresPointer(),
                        progress.Anchor(Align::Bottom, Space::Wide)))
        .As("Header/Title", popup.ChapterTitle);
}

} // namespace Qel::UI
