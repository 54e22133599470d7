// Pieces of the interface that hang over something in the world and follow it on the screen.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/ui_component.h"

namespace Qel {
class Camera;
class Canvas;
class Image;
} // namespace Qel

namespace Qel::UI {

/// FloatingUIRoot makes them. The root of its template hangs from its parent's centre, and its pivot lies on the
/// target.
class BaseFloatingUI : public UiComponent {
public:
    /// When Position moves it away from its target, or back, it slides there at no more than this, in canvas units a
    /// second, rather than jump in a frame; it follows its target at once all the same. Zero jumps.
    float SlideSpeed = 0;

    /// Without a camera, the main one.
    void Init(Qel::Canvas& canvas, Camera* camera, SceneObject& focusObject);
    /// Follows another object from the next frame on.
    void UpdatePosition(SceneObject& focusPoint) { FocusPoint = focusPoint; }

    /// An override calls this too.
    void OnDestroyed() override { UpdateListener.Dispose(); }

protected:
    /// Every frame, after it has moved.
    virtual void OnUpdateInternal() {}
    /// Asked once the target has gone. An element that says no stays where it is.
    virtual bool DestroyCheck() { return true; }
    /// Where it stands, in the canvas's units from its centre, when its target lies at `onTarget`.
    virtual Vec2 Position(Vec2 onTarget) const { return onTarget; }

    Ref<SceneObject> FocusPoint;
    Ref<Qel::Canvas> Canvas;
    Ref<Camera> WorldCamera;

private:
    void Follow();
    /// Slides for so long towards where Position puts it; it stands there at once when first placed.
    void Place(float seconds);

    DisposableGroup UpdateListener{*this};
    /// From the target to where it stands.
    Vec2 Offset{0};
    bool Placed = false;
};

/// A bare bar: how far a hold has come.
class FloatingProgressBarFillUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/FloatingProgressBarFillUI";

    Ref<Image> ProgressBar;

    /// From 0 to 1.
    void UpdateFillProgress(float progress);
};

Node BuildTemplate(FloatingProgressBarFillUI& bar);

} // namespace Qel::UI
