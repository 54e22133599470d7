/*
 * Draws a tree of interface objects through a world view, and finds where a part of it lands on
 * the screen by the same chain of transforms.
 */
#include "engine/ui/world_canvas.h"

#include "engine/ui/ui.h"
#include "engine/world/camera.h"

namespace Qel {

void WorldCanvas::OnCreated()
{
    GetObject().GetOrAddComponent<RectTransform>();
}

void WorldCanvas::Draw(DrawList& list, const WorldView& view) const
{
    // The inverse takes world positions back into this object's own space, which PixelsToScreen
    // then maps to the screen.
    Ui::DrawInWorld(list, GetObject().RequireComponent<RectTransform>(),
                    PixelsToScreen(view) * GetObject().GetWorldTransform().Inverse(), GetAlpha());
}

Rect WorldCanvas::GetScreenRectOf(const RectTransform& part)
{
    const Camera* camera = Camera::Main();
    if (!camera) {
        return {};
    }
    RectTransform& root = GetObject().RequireComponent<RectTransform>();
    root.FitToContent();
    root.UpdateLayout();
    const Transform toScreen = PixelsToScreen(camera->GetView()) * GetObject().GetWorldTransform().Inverse() *
                               part.GetObject().GetWorldTransform();
    return BoundsOf(part.GetRect(), toScreen);
}

} // namespace Qel
