/*
 * Chains animations by giving each one StartNextInSequence as its completion callback.
 * CurrentIndex is the step that plays, and equals the number of steps once the last has completed.
 */
#include "game/ui/animations/tween_sequence.h"

#include "game/ui/animations/tween_animation.h"

#include <algorithm>

namespace Qel::UI::Animations {

void TweenSequence::StartSequence()
{
    // StartNextInSequence counts up first, so -1 leads to step 0.
    CurrentIndex = -1;
    // Stopping drops the callback of a step still running, which would otherwise advance the new
    // run.
    ForEachFrom(0, &TweenAnimation::StopAnimation);
    StartNextInSequence();
}

void TweenSequence::StopSequence()
{
    // After the end of three steps the index is 3, and nothing is stopped.
    ForEachFrom(std::max(CurrentIndex, 0), &TweenAnimation::StopAnimation);
}

void TweenSequence::CompleteSequence()
{
    // Completing one starts the next, which is then completed in its turn.
    ForEachFrom(CurrentIndex, &TweenAnimation::CompleteAnimation);
}

void TweenSequence::OnCreated()
{
    for (const SequenceEntry& entry : Animations) {
        if (entry.ResetOnAwake) {
            entry.Tween->ResetAnimation();
        }
    }
}

void TweenSequence::OnEnabled()
{
    if (StartOnEnable) {
        StartSequence();
    }
}

void TweenSequence::StartNextInSequence()
{
    if (++CurrentIndex < std::ssize(Animations)) {
        Animations[CurrentIndex].Tween->StartAnimation({*this, &TweenSequence::StartNextInSequence});
    }
}

void TweenSequence::ForEachFrom(int first, void (TweenAnimation::*action)()) const
{
    for (int i = first; i < std::ssize(Animations); ++i) {
        (*Animations[i].Tween.*action)();
    }
}

} // namespace Qel::UI::Animations
