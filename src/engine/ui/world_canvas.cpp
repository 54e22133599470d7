#include "engine/ui/world_canvas.h"

#include "engine/ui/ui.h"

namespace Qel {

void WorldCanvas::OnCreated()
{
    GetObject().GetOrAddComponent<RectTransform>();
}

void WorldCanvas::Draw(DrawList& list, const WorldView& view) const
{
    Ui::DrawInWorld(list, GetObject().RequireComponent<RectTransform>(),
                    PixelsToScreen(view) * GetObject().GetWorldTransform().Inverse(), GetAlpha());
}

} // namespace Qel
