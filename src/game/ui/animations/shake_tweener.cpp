#include "game/ui/animations/shake_tweener.h"

#include "engine/motion/tweens.h"

#include <utility>

namespace Qel::UI {

std::shared_ptr<Signal<>> ShakeTweener::Shake()
{
    if (!CurrentShake) {
        // The end comes from the tween itself: a shake begun before it would take a jolted place for the rest.
        Tweens::ShakePosition(*Target, LockShakeDuration, LockShakeStrength, LockShakeVibrato)
            .OnKill({*this, [this] { std::exchange(CurrentShake, nullptr)->Emit(); }});
        CurrentShake = std::make_shared<Signal<>>();
    }
    return CurrentShake;
}

} // namespace Qel::UI
