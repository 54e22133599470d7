/*
 * Reveals the text from a per-frame timer in place of the base class's tween, which is why
 * stopping and IsPlaying are overridden to look at that timer.
 */
#include "game/ui/animations/text_appear_tween.h"

#include "engine/ui/text.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"

namespace Qel::UI::Animations {

void TextAppearTween::CompleteAnimation()
{
    // A timer left running would overwrite the full text on its next tick.
    StopAnimation();
    SetToFinalState();
}

void TextAppearTween::ResetAnimation()
{
    StopAnimation();
    ShowCharacters(0);
}

void TextAppearTween::OnCreated()
{
    TweenAnimation::OnCreated();
    ShowCharacters(0);
}

void TextAppearTween::SetToFinalState()
{
    ShowCharacters(Text::AllCharacters);
}

void TextAppearTween::OnAnimationStart()
{
    ResetAnimation();
    if (!Target) {
        return;
    }
    // Measured once, so a text changed midway is still revealed by the old length.
    const auto length = static_cast<float>(Target->GetCharacterCount());
    TextAppearListener = Timer::While(*this, [this, length, elapsed = 0.0f]() mutable {
        elapsed += Time::Delta();
        // With 40 characters and a Duration of 2, half a second shows 10. A Duration of 0 takes
        // the other branch and is not divided by.
        ShowCharacters(TruncateToInt(elapsed < Duration ? length * elapsed / Duration : length));
        return elapsed <= Duration;
    });
}

void TextAppearTween::ShowCharacters(int count)
{
    if (Target) {
        Target->SetVisibleCharacters(count);
    }
}

} // namespace Qel::UI::Animations
