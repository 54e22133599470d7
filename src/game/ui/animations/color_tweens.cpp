/*
 * Applies a tween's progress to its target as a blend between start and end values; the alpha is
 * clamped because an ease such as OutBack overshoots.
 */
#include "game/ui/animations/color_tweens.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/numbers.h"

namespace Qel::UI::Animations {

void FadeCanvasGroupTween::Show(float progress)
{
    Target->SetAlpha(Clamp01(Tweens::Blend(StartAlpha, EndAlpha, progress)));
}

void FadeTween::Show(float progress)
{
    // One of the two must be set, as HasTarget requires.
    Graphic& graphic = Target ? *Target : *TargetText;
    graphic.SetAlpha(Clamp01(Tweens::Blend(StartAlpha, EndAlpha, progress)));
}

void ImageColorTween::Show(float progress)
{
    Target->SetColor(Tweens::Blend(StartColor, EndColor, progress));
}

} // namespace Qel::UI::Animations
