// The base of the components that animate one property of a screen's piece.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

#include <memory>

namespace Qel::UI::Animations {

/// How a tween component plays. Each has its own, and several can share one as their SettingsObject.
struct TweenSettingsObject {
    /// Starts by itself, at the end of the frame, each time the component is enabled.
    bool StartOnEnabled = true;
    bool ResetOnDisable = false;
    /// Yields to ResetOnDisable.
    bool CompleteOnDisable = false;

    /// Both delays are part of every loop.
    float StartDelay = 0;
    float LoopDelay = 0;
    float Duration = 0;
    /// 0 and 1 both play it once; Tween::Forever never ends.
    int LoopCount = 0;
    Qel::LoopType LoopType = Qel::LoopType::Yoyo;

    /// Also used while EaseCurve is empty.
    Ease EaseType = Ease::OutBack;
    bool UseEaseCurve = true;
    AnimationCurve EaseCurve;
};

class TweenAnimation : public Component, public TweenSettingsObject {
public:
    /// When set, it replaces the component's own settings on creation.
    std::shared_ptr<const TweenSettingsObject> SettingsObject;

    /// From the start state, also when it is running. The callback follows the last loop; a stop drops it.
    virtual void StartAnimation(Callback<> onAnimationCompleted = {});
    virtual void StopAnimation();
    /// Jumps to the end state. Only a running animation calls back.
    virtual void CompleteAnimation();
    /// Stops, and goes back to the start state.
    virtual void ResetAnimation();

    virtual bool IsPlaying() const { return Tween.IsActive(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    /// Puts the target in its start state and makes its tween; an inactive one when there is no target.
    virtual Qel::Tween GetAnimation() = 0;
    virtual void SetToFinalState() = 0;
    virtual void OnAnimationStart();

    Qel::Tween Eased(Qel::Tween tween) const;

private:
    Qel::Tween Tween;
    Callback<> OnAnimationCompleted;
    Subscription PendingStart;
};

/// A tween animation whose target passes from a start state to an end state.
class BlendTween : public TweenAnimation {
public:
    void ResetAnimation() override;
    void OnCreated() override;

protected:
    virtual bool HasTarget() const = 0;
    /// 0 is the start state and 1 the end state. Only called while there is a target.
    virtual void Show(float progress) = 0;

    Qel::Tween GetAnimation() override;
    void SetToFinalState() override { TryShow(1); }
    void TryShow(float progress);
};

} // namespace Qel::UI::Animations
