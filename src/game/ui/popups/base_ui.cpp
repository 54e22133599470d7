#include "game/ui/popups/base_ui.h"

#include "foundation/bus.h"
#include "game/events/ui_events.h"

namespace Qel::UI {

void BaseUI::Show()
{
    // A hide that is still playing would otherwise switch the object off again.
    OnHideTweens.StopAnimations();
    SetActive(true);
    OnShowTweens.StartAnimations();
    Bus::Publish(Events::OnUIShow{GetTypeName()});
}

bool BaseUI::Hide(bool)
{
    OnHideTweens.StartAnimations({*this, [this] { SetActive(false); }});
    return true;
}

} // namespace Qel::UI
