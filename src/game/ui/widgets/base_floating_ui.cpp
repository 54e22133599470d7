/*
 * Keeps an element over a world object by projecting the object onto the canvas and adding an
 * offset that may slide. Init places it and subscribes two callbacks: Follow advances the slide
 * each frame, and the layout pass projects again without advancing it.
 */
#include "game/ui/widgets/base_floating_ui.h"

#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/camera.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

namespace Qel::UI {

void BaseFloatingUI::Init(Qel::Canvas& canvas, Camera* camera, SceneObject& focusObject)
{
    FocusPoint = focusObject;
    Canvas = canvas;
    WorldCamera = camera;
    Placed = false;
    Place(0);
    // Drops the callbacks of an earlier Init, which would otherwise run beside the new ones.
    UpdateListener.Clear();
    Timer::EveryFrame(UpdateListener, [this] { Follow(); });
    // Once more at the end of the frame, so that it does not trail a camera that has moved since.
    FrameLoop::Instance().At(FramePhase::Layout).Subscribe(UpdateListener, [this] {
        if (FocusPoint && Canvas) {
            Place(0);
        }
    });
}

void BaseFloatingUI::Follow()
{
    if (FocusPoint) {
        Place(Time::UnscaledDelta());
        OnUpdateInternal();
    } else if (DestroyCheck()) {
        DestroyObject();
    }
}

void BaseFloatingUI::Place(float seconds)
{
    const Vec2 onTarget{
        CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, FocusPoint->GetPosition(), WorldCamera)};
    const Vec2 wanted = Position(onTarget) - onTarget;
    const float distance = glm::length(wanted - Offset);
    if (!Placed || SlideSpeed <= 0 || distance <= SlideSpeed * seconds) {
        Offset = wanted;
    } else {
        // Moves by a share of the remaining way: at a speed of 300, 0.02 seconds allow 6 units, so
        // a gap of 60 closes by a tenth. A gap of zero takes the branch above, so this never
        // divides by zero.
        Offset += (wanted - Offset) * (SlideSpeed * seconds / distance);
    }
    Placed = true;
    GetRectTransform().SetAnchoredPosition(onTarget + Offset);
}

void FloatingProgressBarFillUI::UpdateFillProgress(float progress)
{
    ProgressBar->SetFillAmount(progress);
}

Node BuildTemplate(FloatingProgressBarFillUI& bar)
{
    constexpr float Width = 220;
    constexpr float Rise = 160;
    return Box().IgnoresPointer().Child(
        Kit::Bar(Kit::BarColor::Gold, 0).Width(Width).Anchor(Align::Center, Vec2(0, Rise)).As("Fill", bar.ProgressBar));
}

} // namespace Qel::UI
