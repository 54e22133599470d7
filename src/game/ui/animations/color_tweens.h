// The tween components that fade and colour things.
#pragma once

#include "foundation/color.h"
#include "game/ui/animations/tween_animation.h"

namespace Qel {
class CanvasGroup;
class Graphic;
class Text;
} // namespace Qel

namespace Qel::UI::Animations {

class FadeCanvasGroupTween : public BlendTween {
public:
    Ref<CanvasGroup> Target;
    float StartAlpha = 0;
    float EndAlpha = 1;

private:
    bool HasTarget() const override { return Target; }
    void Show(float progress) override;
};

/// Fades the image, or the text when there is no image.
class FadeTween : public BlendTween {
public:
    Ref<Graphic> Target;
    Ref<Text> TargetText;
    float StartAlpha = 0;
    float EndAlpha = 1;

private:
    bool HasTarget() const override { return Target || TargetText; }
    void Show(float progress) override;
};

class ImageColorTween : public BlendTween {
public:
    Ref<Graphic> Target;
    Color StartColor;
    Color EndColor;

private:
    bool HasTarget() const override { return Target; }
    void Show(float progress) override;
};

} // namespace Qel::UI::Animations
