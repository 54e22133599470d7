// Plays tween components one after another.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Qel::UI::Animations {

class TweenAnimation;

class TweenSequence : public Component {
public:
    struct SequenceEntry {
        Ref<TweenAnimation> Tween;
        /// Puts it in its start state when the sequence is created.
        bool ResetOnAwake = false;
    };

    bool StartOnEnable = false;
    std::vector<SequenceEntry> Animations;

    void StartSequence();
    /// Stops where it stands: the step that plays and those after it.
    void StopSequence();
    void CompleteSequence();

    void OnCreated() override;
    void OnEnabled() override;

private:
    void StartNextInSequence();
    void ForEachFrom(int first, void (TweenAnimation::*action)()) const;

    int CurrentIndex = 0;
};

} // namespace Qel::UI::Animations
