// Activates and deactivates its object with an animation each way.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/animations/tween_animations_list.h"

#include <optional>

namespace Qel::UI::Animations {

class EnableObjectWithTween : public Component {
public:
    TweenAnimationsList OnShowTweens;
    TweenAnimationsList OnHideTweens;

    /// Shows or hides the object, in place of the component's own switch. Asking for the same again does nothing.
    void SetEnabled(bool isEnabled);

private:
    /// Unknown until the first call.
    std::optional<bool> IsEnabled;
};

} // namespace Qel::UI::Animations
