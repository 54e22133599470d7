/*
 * Delays the start of a gallery cell's entrance with one timer, which both resetting and
 * completing dispose before they touch the tweens, so that a pending start cannot replay the
 * entrance over the state they leave.
 */
#include "game/ui/animations/gallery_ui_item_animations.h"

#include "foundation/timer.h"

namespace Qel::UI::Animations {

void GalleryUIItemAnimations::ShowAppearAnimation(float delay)
{
    AppearAnimationDelayTimer = Timer::After(*this, delay, [this] { OnAppearTweens.StartAnimations(); });
}

void GalleryUIItemAnimations::ResetOnAppearAnimation()
{
    AppearAnimationDelayTimer.Dispose();
    OnAppearTweens.Reset();
}

void GalleryUIItemAnimations::CompleteAppearAnimation()
{
    AppearAnimationDelayTimer.Dispose();
    OnAppearTweens.CompleteAnimations();
}

void GalleryUIItemAnimations::ShowOnSelectedAnimation()
{
    OnSelectedTweens.Reset();
    OnSelectedTweens.StartAnimations();
}

} // namespace Qel::UI::Animations
