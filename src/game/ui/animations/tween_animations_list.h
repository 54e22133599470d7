// Several tween components that play together, such as all that show a screen.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/callback.h"

#include <vector>

namespace Qel::UI::Animations {

class TweenAnimation;

class TweenAnimationsList : public Owner {
public:
    std::vector<Ref<TweenAnimation>> Animations;

    /// For templates: the list takes over starting the animation.
    void Add(TweenAnimation& animation);

    /// Calls back when the last one has completed; at once when there are none.
    void StartAnimations(Callback<> onAnimationsCompleted = {});
    void Reset();
    void StopAnimations();
    void CompleteAnimations();

private:
    void ForEach(void (TweenAnimation::*action)()) const;
    void OnOneCompleted();

    int CompletedAnimationsCount = 0;
    Callback<> OnAnimationsCompleted;
};

} // namespace Qel::UI::Animations
