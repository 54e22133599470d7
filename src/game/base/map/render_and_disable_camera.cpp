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
        if (message.IsActive) {
            Enable();
        } else {
            Disable();
        }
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

void RenderAndDisableCamera::Disable()
{
    PendingDisable.Dispose();
    Frozen = true;
    // The still is taken on the next frame, once the screen that covers the map has been laid out over it.
    PendingDisable = Timer::NextFrame(*this, [this] {
        BaseImage->SetTexture(TargetCamera->TakeSnapshot());
        BaseImage->SetActive(true);
        TargetCamera->SetEnabled(false);
        ShowFloatingInterface(false);
    });
}

void RenderAndDisableCamera::Enable()
{
    PendingDisable.Dispose();
    Frozen = false;
    TargetCamera->SetEnabled(true);
    BaseImage->SetActive(false);
    ShowFloatingInterface(true);
}

Node BuildTemplate(RenderAndDisableCamera& freezer)
{
    return ScreenCanvas("FrozenBase", UI::Layer::Floating - 1)
        .Child(Picture().Fill().IgnoresPointer().As(freezer.BaseImage));
}

} // namespace Qel::Base
