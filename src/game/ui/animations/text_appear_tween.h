// Reveals a text letter by letter.
#pragma once

#include "game/ui/animations/tween_animation.h"

namespace Qel {
class Text;
}

namespace Qel::UI::Animations {

/// Set the text before starting it. Of the timing settings only Duration applies, and it never calls back, so it does
/// not belong in a list whose end is awaited.
class TextAppearTween : public TweenAnimation {
public:
    Ref<Text> Target;

    void StopAnimation() override { TextAppearListener.Dispose(); }
    void CompleteAnimation() override;
    void ResetAnimation() override;
    bool IsPlaying() const override { return TextAppearListener.IsActive(); }
    void OnCreated() override;

private:
    Qel::Tween GetAnimation() override { return {}; }
    void SetToFinalState() override;
    void OnAnimationStart() override;

    void ShowCharacters(int count);

    Subscription TextAppearListener;
};

} // namespace Qel::UI::Animations
