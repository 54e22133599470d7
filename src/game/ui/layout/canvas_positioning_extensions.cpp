#include "game/ui/layout/canvas_positioning_extensions.h"

#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"

namespace Qel::CanvasPositioningExtensions {

Vec3 ViewportToCanvasPosition(const Canvas& canvas, Vec2 viewportPoint)
{
    // The size rather than the size delta, which is zero for a canvas that is stretched within another.
    return {(viewportPoint - 0.5f) * canvas.GetRectTransform().GetSize(), 0};
}

Vec3 WorldToCanvasPosition(const Canvas& canvas, Vec3 worldPoint, const Camera* camera)
{
    const Ref<const Camera> eye = camera ? camera : Camera::Main();
    return ViewportToCanvasPosition(canvas, eye->WorldToViewportPoint(worldPoint));
}

Vec3 ScreenToCanvasPosition(const Canvas& canvas, Vec2 screenPoint)
{
    return ViewportToCanvasPosition(canvas, screenPoint / Display::Instance().GetSize());
}

} // namespace Qel::CanvasPositioningExtensions
