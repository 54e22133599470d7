/*
 * Sets one scale for x and y from the camera's right edge, and leaves z alone.
 */
#include "game/ui/layout/fit_width.h"

#include "engine/world/camera.h"
#include "foundation/log.h"
#include "foundation/numbers.h"

namespace Qel {

void FitWidth::OnCreated()
{
    if (!MainCam) {
        Log::Warning("Cant update scale while camera is not set");
        return;
    }
    // An edge at 8 gives a scale of 16, one at 12 counts as 10.5 and gives 21.
    const float scale = Clamp(MainCam->ViewportToWorldPoint({1, 1}).x, 0, MaxWidth) * WidthMultiplier;
    GetObject().SetLocalScale({scale, scale, GetObject().GetLocalScale().z});
}

} // namespace Qel
