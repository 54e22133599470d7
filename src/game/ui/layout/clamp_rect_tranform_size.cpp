/*
 * Widens the offsets of a rectangle on the chosen axes where it falls short of its minimum; an
 * axis that is large enough keeps its offsets.
 */
#include "game/ui/layout/clamp_rect_tranform_size.h"

#include "engine/ui/ui.h"
#include "foundation/log.h"

namespace Qel {

void ClampRectTranformSize::Start()
{
    if (Type != RectType::Stretched) {
        Log::Warning("Undefined type: {0}", static_cast<int>(Type));
        return;
    }
    // The sizes read below come from the layout, which must have run first.
    Ui::ForceLayout();
    RectTransform& rect = GetRectTransform();
    Vec2 min = rect.GetOffsetMin();
    Vec2 max = rect.GetOffsetMax();
    for (const auto& [axis, flag] :
         {std::pair(Horizontal, ClampType::Horizontal), std::pair(Vertical, ClampType::Vertical)}) {
        const float lacking = MinSize[axis] - rect.GetSize()[axis];
        if ((ClampingType == flag || ClampingType == ClampType::Both) && lacking > 0) {
            // From offsets of zero, a size of 260 and a minimum of 300 give -20 and 20.
            min[axis] = -lacking / 2;
            max[axis] = lacking / 2;
        }
    }
    rect.SetOffsets(min, max);
}

} // namespace Qel
