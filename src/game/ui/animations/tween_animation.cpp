/*
 * Plays each component's tween inside a sequence of start delay, tween and loop delay, which
 * repeats as a whole. A start stores the callback, then builds a new sequence through
 * GetAnimation. For a blend that call already shows progress 0, so the start state is visible
 * during StartDelay too.
 */
#include "game/ui/animations/tween_animation.h"

#include "engine/motion/tweens.h"
#include "engine/scene/end_of_frame.h"

namespace Qel::UI::Animations {

void TweenAnimation::StartAnimation(Callback<> onAnimationCompleted)
{
    OnAnimationCompleted = std::move(onAnimationCompleted);
    OnAnimationStart();
}

void TweenAnimation::StopAnimation()
{
    Tween.Kill();
}

void TweenAnimation::CompleteAnimation()
{
    if (IsPlaying()) {
        Tween.Complete();
    } else {
        SetToFinalState();
    }
}

void TweenAnimation::ResetAnimation()
{
    if (IsPlaying()) {
        StopAnimation();
    }
}

void TweenAnimation::OnCreated()
{
    if (SettingsObject) {
        // Copies the settings part alone. Overrides call this first, so that what they read
        // afterwards is the shared value.
        static_cast<TweenSettingsObject&>(*this) = *SettingsObject;
    }
}

void TweenAnimation::OnEnabled()
{
    if (StartOnEnabled) {
        // Kept so that disabling the component before the frame ends cancels the start.
        PendingStart = AtEndOfFrame({*this, [this] { StartAnimation(); }});
    }
}

void TweenAnimation::OnDisabled()
{
    PendingStart.Dispose();
    if (ResetOnDisable) {
        ResetAnimation();
    } else if (CompleteOnDisable) {
        CompleteAnimation();
    } else {
        StopAnimation();
    }
}

void TweenAnimation::OnDestroyed()
{
    StopAnimation();
}

void TweenAnimation::OnAnimationStart()
{
    // The old tween goes before GetAnimation sets the start state, or both would write to one
    // target.
    Tween.Kill();
    Tween = Sequence(*this)
                .PrependInterval(StartDelay)
                .Append(GetAnimation())
                .AppendInterval(LoopDelay)
                .SetLoops(LoopCount, LoopType)
                .OnComplete(OnAnimationCompleted);
}

Tween TweenAnimation::Eased(Qel::Tween tween) const
{
    return UseEaseCurve && !EaseCurve.IsEmpty() ? tween.SetEase(EaseCurve) : tween.SetEase(EaseType);
}

void BlendTween::ResetAnimation()
{
    TweenAnimation::ResetAnimation();
    TryShow(0);
}

void BlendTween::OnCreated()
{
    TweenAnimation::OnCreated();
    if (StartOnEnabled) {
        TryShow(0);
    }
}

Tween BlendTween::GetAnimation()
{
    if (!HasTarget()) {
        return {};
    }
    Show(0);
    // Goes through TryShow because the target can disappear while the tween runs.
    return Eased(Tweens::Value(*this, 0, 1, Duration, [this](float progress) { TryShow(progress); }));
}

void BlendTween::TryShow(float progress)
{
    if (HasTarget()) {
        Show(progress);
    }
}

} // namespace Qel::UI::Animations
