/*
 * Switches an object on or off with tweens, ignoring repeated requests; hiding deactivates it only
 * in the callback given to the hide tweens, so they can be seen.
 */
#include "game/ui/animations/enable_object_with_tween.h"

namespace Qel::UI::Animations {

void EnableObjectWithTween::SetEnabled(bool isEnabled)
{
    if (IsEnabled == isEnabled) {
        return;
    }
    IsEnabled = isEnabled;
    if (isEnabled) {
        OnHideTweens.StopAnimations();
        SetActive(true);
        OnShowTweens.StartAnimations();
    } else {
        OnShowTweens.StopAnimations();
        OnHideTweens.StartAnimations({*this, [this] { SetActive(false); }});
    }
}

} // namespace Qel::UI::Animations
