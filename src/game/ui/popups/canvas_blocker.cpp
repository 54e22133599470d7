/*
 * Lays one picture that takes the pointer over the whole screen, on a canvas at
 * Layer::InputBlocker, and switches it with each UpdataCanvasBlocker message.
 */
#include "game/ui/popups/canvas_blocker.h"

#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "foundation/bus.h"
#include "game/events/liveops_events.h"
#include "game/ui/layers.h"

namespace Qel::UI {

void CanvasBlocker::OnCreated()
{
    Blocker->SetEnabled(true);
    // Only the picture is switched, never this component or its object, so a later message can
    // block again.
    Bus::Subscribe<Events::UpdataCanvasBlocker>(
        *this, [this](const Events::UpdataCanvasBlocker& message) { Blocker->SetEnabled(message.Block); });
}

Node BuildTemplate(CanvasBlocker& blocker)
{
    return ScreenCanvas("CanvasBlocker", Layer::InputBlocker)
        .Child(Picture().Name("Blocker").Fill().BlocksPointer().As(blocker.Blocker));
}

} // namespace Qel::UI
