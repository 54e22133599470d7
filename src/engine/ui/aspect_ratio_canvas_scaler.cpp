/*
 * Places the screen's width-to-height ratio between two reference shapes, bends the result through
 * a curve and hands it as the match to the CanvasScaler on the same object, at the start and on
 * each resolution signal.
 */
#include "engine/ui/aspect_ratio_canvas_scaler.h"

#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_change.h"
#include "foundation/numbers.h"

namespace Qel {

void AspectRatioCanvasScaler::Refresh()
{
    const auto aspectOf = [](Vec2 size) { return size.x / size.y; };
    const float wideness = InverseLerp(aspectOf(MinReferenceResolution), aspectOf(MaxReferenceResolution),
                                       aspectOf(Display::Instance().GetSize()));
    // With the default minimum of 0.6, a curve value of 0.5 gives a match of 0.8.
    const float match = Lerp(MinWidthOrHeightValue, 1.0f, ScaleCurve.Evaluate(wideness));
    GetObject().RequireComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
}

void AspectRatioCanvasScaler::Start()
{
    Refresh();
    NotchHandling::DeviceChange::OnResolutionChange().Subscribe(*this, &AspectRatioCanvasScaler::Refresh);
}

} // namespace Qel
