// The small movements that make the kit's pieces feel alive. All run in unscaled time.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/push_button.h"

#include "foundation/color.h"

namespace Qel {
class CanvasGroup;
class Text;
} // namespace Qel

namespace Qel::Kit {

/// Dips the button beside it while it is pressed.
class PressMotion : public UiComponent {
public:
    /// Faded and greyed while the button is disabled. May be absent.
    Ref<CanvasGroup> Content;

    void OnCreated() override;

private:
    void Show(PushButton::State state, bool instant);

    float GoalScale = 1;
    Tween Dip;
};

/// Springs its object up to full size whenever it is enabled.
class PopIn : public UiComponent {
public:
    void OnEnabled() override;
};

/// Fades its object in whenever it is enabled.
class FadeIn : public UiComponent {
public:
    void OnEnabled() override;
};

/// Changes the colour of the words to `lit` over `seconds`, and then back and forth between `lit` and `resting` for
/// ever, each change as long, until their tweens are killed: a hint that invites a tap.
void Blink(Text& words, Color resting, Color lit, float seconds);

} // namespace Qel::Kit
