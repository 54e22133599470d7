/*
 * Moves the kit's pieces with tweens of their drawn scale, alpha or tint. PressMotion follows its
 * button's states, PopIn and FadeIn start afresh at each enabling, and Blink starts itself again
 * whenever a change ends.
 */
#include "game/ui/kit/motions.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/kit/theme.h"

namespace Qel::Kit {
namespace {

constexpr float PressedScale = 0.94f;
constexpr float DisabledAlpha = 0.8f;
constexpr float PopInScale = 0.85f;

Tween TweenDrawScale(UiComponent& owner, float from, float to, float seconds)
{
    RectTransform& rect = owner.GetRectTransform();
    // Set at once, so that nothing is drawn at the old scale before the tween's first step.
    rect.DrawScale = from;
    return Tweens::Value(owner, from, to, seconds, [&rect](float scale) { rect.DrawScale = scale; }).SetUnscaled();
}

} // namespace

void PressMotion::OnCreated()
{
    GetObject().RequireComponent<PushButton>().StateChanged.Subscribe(*this, &PressMotion::Show);
}

void PressMotion::Show(PushButton::State state, bool instant)
{
    // What lies on the face of a button that cannot be used loses its colours with the button's art: an icon left in
    // colour would still say "tap me".
    if (Content) {
        const bool disabled = state == PushButton::State::Disabled;
        Content->SetAlpha(disabled ? DisabledAlpha : 1);
        Content->SetGreyed(disabled);
    }

    const bool pressed = state == PushButton::State::Pressed;
    const float goal = pressed ? PressedScale : 1;
    // Only a new goal restarts the dip, from the scale reached so far: a button let go at 0.97
    // grows from there, without a jump.
    if (std::exchange(GoalScale, goal) != goal) {
        Dip.Kill();
        Dip = TweenDrawScale(*this, GetRectTransform().DrawScale, goal, pressed ? Timing::Press : Timing::Release);
    }
    if (instant) {
        Dip.Complete();
    }
}

void PopIn::OnEnabled()
{
    Tweens::Kill(*this);
    TweenDrawScale(*this, PopInScale, 1, Timing::DialogIn).SetEase(Ease::OutBack);
}

void FadeIn::OnEnabled()
{
    // The fade belongs to the group, so that is what Kill must name to stop an unfinished one.
    auto& group = GetObject().GetOrAddComponent<CanvasGroup>();
    Tweens::Kill(group);
    group.SetAlpha(0);
    Tweens::Fade(group, 1, Timing::ScreenFade).SetUnscaled();
}

void Blink(Text& words, Color resting, Color lit, float seconds)
{
    // The colours swap places in each round, so the next change leads back.
    Tweens::Tint(words, lit, seconds).OnComplete({words, [&words, resting, lit, seconds] {
                                                      Blink(words, lit, resting, seconds);
                                                  }});
}

} // namespace Qel::Kit
