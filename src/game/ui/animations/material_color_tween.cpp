/*
 * Swaps the image's material around the base class's start and stop, and blends one named colour
 * in whichever material is worn.
 */
#include "game/ui/animations/material_color_tween.h"

#include "engine/motion/tweens.h"

namespace Qel::UI::Animations {

void MaterialColorTween::StartAnimation(Callback<> onAnimationCompleted)
{
    if (Image) {
        Image->Material = OutlinedMaterial;
    }
    // The material must be on by now, because the base start shows progress 0 at once and writes
    // into it.
    TweenAnimation::StartAnimation(std::move(onAnimationCompleted));
}

void MaterialColorTween::StopAnimation()
{
    if (Image) {
        Image->Material = NormalMaterial;
    }
    TweenAnimation::StopAnimation();
}

void MaterialColorTween::OnCreated()
{
    TweenAnimation::OnCreated();
    // BlendTween's own version, passed over here, would do this only with StartOnEnabled set.
    TryShow(0);
}

void MaterialColorTween::Show(float progress)
{
    if (Image->Material) {
        Image->Material->Colors.Set(ColorName, Tweens::Blend(StartColor, EndColor, progress));
    }
}

} // namespace Qel::UI::Animations
