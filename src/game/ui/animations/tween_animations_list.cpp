/*
 * Starts a group of animations together and counts their completions to report one common end.
 * Each start gives every animation OnOneCompleted as its callback, and the call that brings the
 * count up to the list's size fires the list's own callback.
 */
#include "game/ui/animations/tween_animations_list.h"

#include "game/ui/animations/tween_animation.h"

namespace Qel::UI::Animations {

void TweenAnimationsList::Add(TweenAnimation& animation)
{
    animation.StartOnEnabled = false;
    Animations.push_back(animation);
}

void TweenAnimationsList::StartAnimations(Callback<> onAnimationsCompleted)
{
    // One whose object was destroyed would never complete.
    std::erase(Animations, nullptr);
    if (Animations.empty()) {
        onAnimationsCompleted();
        return;
    }
    // The callback and the count are set before the first start, so that they are ready however
    // soon an animation completes.
    OnAnimationsCompleted = std::move(onAnimationsCompleted);
    CompletedAnimationsCount = 0;
    for (const Ref<TweenAnimation>& animation : Animations) {
        animation->StartAnimation({*this, &TweenAnimationsList::OnOneCompleted});
    }
}

void TweenAnimationsList::Reset()
{
    ForEach(&TweenAnimation::ResetAnimation);
}

void TweenAnimationsList::StopAnimations()
{
    ForEach(&TweenAnimation::StopAnimation);
}

void TweenAnimationsList::CompleteAnimations()
{
    ForEach(&TweenAnimation::CompleteAnimation);
}

void TweenAnimationsList::ForEach(void (TweenAnimation::*action)()) const
{
    // Walks a copy, since completing an animation can call out to code that changes the list.
    for (TweenAnimation* animation : std::vector(Animations)) {
        if (animation) {
            (animation->*action)();
        }
    }
}

void TweenAnimationsList::OnOneCompleted()
{
    if (++CompletedAnimationsCount >= std::ssize(Animations)) {
        OnAnimationsCompleted();
    }
}

} // namespace Qel::UI::Animations
