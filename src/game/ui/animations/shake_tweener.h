// Rattles something that was tapped while locked.
#pragma once

#include "engine/scene/component.h"
#include "foundation/signal.h"

#include <memory>

namespace Qel::UI {

class ShakeTweener : public Component {
public:
    Ref<SceneObject> Target;
    float LockShakeDuration = 0.4f;
    float LockShakeStrength = 12;
    int LockShakeVibrato = 20;

    /// The signal fires once, when the shake is over. During a shake this starts no other and gives that one's.
    std::shared_ptr<Signal<>> Shake();

private:
    std::shared_ptr<Signal<>> CurrentShake;
};

} // namespace Qel::UI
