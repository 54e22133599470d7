/*
 * Shows an error bubble at full opacity, starts a timer and then fades it out; a new error cancels
 * the pending fade and timer first.
 */
#include "game/ui/widgets/error_animated_tooltip.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/timer.h"

namespace Qel::UI {

void ErrorAnimatedTooltip::ShowError(std::string_view errorLocKey, SceneObject* shakeTarget)
{
    SetActive(true);
    if (!errorLocKey.empty()) {
        ErrorText->ChangeKey(errorLocKey);
    }
    if (shakeTarget) {
        // A shake that began in the middle of another would come to rest off its place.
        Shake.Complete();
        Shake = Tweens::ShakePosition(*shakeTarget, ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness,
                                      FadeOutShake);
    }
    Tweens::Kill(*AnimationCanvasGroup);
    AnimationCanvasGroup->SetAlpha(1);
    // Without this the earlier error's timer would cut the new one short: a repeat after 1.5 of 2
    // seconds has to last until 3.5.
    ErrorHideListener.Dispose();
    ErrorHideListener = Timer::After(*this, ErrorDuration, &ErrorAnimatedTooltip::FadeOut);
}

void ErrorAnimatedTooltip::FadeOut()
{
    Tweens::Fade(*AnimationCanvasGroup, 0, FadeOutDuration).OnComplete({*this, [this] { SetActive(false); }});
}

} // namespace Qel::UI
