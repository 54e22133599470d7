#include "game/ui/widgets/tabs.h"

#include "game/core/named_content.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/widgets/gallery_tabs.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

void TabUIBase::SetActive(bool active)
{
    if (!IsDisabled) {
        Active->SetActive(active);
        Inactive->SetActive(!active);
    }
}

void TabUIBase::SetDisabled(bool disabled)
{
    IsDisabled = disabled;
    Active->SetActive(false);
    Inactive->SetActive(!disabled);
}

Node WireTab(TabUIBase& tab, Node look, bool isSelected)
{
    look.As("Selected", tab.Active).As("Idle", tab.Inactive).OnClick(tab, &TabUIBase::Select);
    look.Get<GenericButton>().EnabledClickSfx = SfxType::SwitchTab;
    tab.TabUIBase::SetActive(isSelected);
    return look;
}

Node AddSortArrow(const Node& look)
{
    using namespace Kit;
    constexpr float ArrowSize = 36;
    constexpr float ArrowRoom = ArrowSize + Space::Wide;

    // Both looks leave room for it, so that the strip does not shift with the selection.
    look.Part("Idle").Padding(ArrowRoom / 2 + Space::Normal, 0, ArrowRoom / 2 + Space::Normal, Space::Tight);
    // A gallery starts out reversed, with the best first, and that should point down.
    const Node arrow = Box("Arrow").Size(ArrowSize).Child(Icon("icons/sort_down"_picture, ArrowSize).Rotation(180));
    look.Part("Selected")
        .Padding(Space::Wide, 0, ArrowRoom + Space::Tight, Space::Tight)
        .Child(Node(arrow).Anchor(Align::Right, Space::Wide).Pivot(Align::Right));
    return arrow;
}

} // namespace Qel::UI
