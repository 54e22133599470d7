// The entrance of a gallery cell, and its answer to being selected.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/animations/tween_animations_list.h"

namespace Qel::UI::Animations {

class GalleryUIItemAnimations : public Component {
public:
    TweenAnimationsList OnAppearTweens;
    TweenAnimationsList OnSelectedTweens;

    void ShowAppearAnimation(float delay);
    /// These two also cancel an appearance that is still waiting for its delay.
    void ResetOnAppearAnimation();
    void CompleteAppearAnimation();
    void ShowOnSelectedAnimation();

private:
    Subscription AppearAnimationDelayTimer;
};

} // namespace Qel::UI::Animations
