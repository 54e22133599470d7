// Dresses an image in an outlined material while one of that material's colours changes.
#pragma once

#include "game/ui/animations/material_image.h"
#include "game/ui/animations/tween_animation.h"

namespace Qel::UI::Animations {

/// It keeps a tween's default ease, whatever its settings say.
class MaterialColorTween : public BlendTween {
public:
    std::optional<ImageMaterial> NormalMaterial;
    std::optional<ImageMaterial> OutlinedMaterial;
    std::string ColorName = ImageMaterial::OutlineName;
    Ref<MaterialImage> Image;
    Color StartColor;
    Color EndColor;

    void StartAnimation(Callback<> onAnimationCompleted = {}) override;
    void StopAnimation() override;
    void OnCreated() override;

private:
    bool HasTarget() const override { return Image; }
    void Show(float progress) override;
    Qel::Tween GetAnimation() override { return BlendTween::GetAnimation().SetEase(Ease::OutQuad); }
};

} // namespace Qel::UI::Animations
