#include "game/base/map/render_and_disable_camera.h"

#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/world/camera.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/events/base_events.h"
#include "game/ui/layers.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"

namespace Qel::Base {
namespace {

/// The bubbles and panels over the buildings belong to the still too, so they go while it stands: under the screen
/// they could not be reached, and their bobbing would have the whole screen drawn again each frame.
void ShowFloatingInterface(bool shown)
{
    if (UI::FloatingUIRoot* floating = UI::FloatingUIRoot::Find(); floating && floating->Canvas) {
        floating->Canvas->SetActive(shown);
    }
}

} // namespace

void RenderAndDisableCamera::OnCreated()
{
    Bus::Subscribe<Events::SetWorldCameraActive>(*this, [this](const Events::SetWorldCameraActive& message) {
        CoveredBySheet = !message.IsActive;
        Apply();
    });
    if (UI::PopupRoot* popups = UI::PopupRoot::Find()) {
        popups->WorldCamera = *this;
    }
    BaseImage->SetActive(false);
}

void RenderAndDisableCamera::OnDestroyed()
{
    PendingDisable.Dispose();
}

void RenderAndDisableCamera::Enable()
{
    CoveredByPopups = false;
    Apply();
}

void RenderAndDisableCamera::Disable()
{
    CoveredByPopups = true;
    Apply();
}

void RenderAndDisableCamera::Apply()
{
    PendingDisable.Dispose();
    if (!IsFrozen()) {
        TargetCamera->SetEnabled(true);
        BaseImage->SetActive(false);
        ShowFloatingInterface(true);
        return;
    }
    // The still is taken on the next frame, once the screen that covers the map has been laid out over it.
    PendingDisable = Timer::NextFrame(*this, [this] {
        BaseImage->SetTexture(TargetCamera->TakeSnapshot());
        BaseImage->SetActive(true);
        TargetCamera->SetEnabled(false);
        ShowFloatingInterface(false);
    });
}

Node BuildTemplate(RenderAndDisableCamera& freezer)
{
    return ScreenCanvas("FrozenBase", UI::Layer::Floating - 1)
        .Child(Picture().Fill().IgnoresPointer().As(freezer.BaseImage));
}

} // namespace Qel::Base
