// A bubble that says for a moment why something was refused, and shakes what was tapped.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "game/core/localization/localized_text.h"

namespace Qel {
class CanvasGroup;
}

namespace Qel::UI {

class ErrorAnimatedTooltip : public Component {
public:
    Ref<LocalizedText> ErrorText;
    Ref<CanvasGroup> AnimationCanvasGroup;

    /// In seconds.
    float ErrorDuration = 2;
    float FadeOutDuration = 0.25f;
    float ShakeDuration = 0.4f;

    float ShakeStrength = 10;
    int ShakeVibrato = 10;
    /// At 0, the shake runs along one line.
    float ShakeRandomness = 0;
    bool FadeOutShake = true;

    /// An empty key keeps the last text. Showing it again restarts its time.
    void ShowError(std::string_view errorLocKey, SceneObject* shakeTarget = nullptr);

    void OnCreated() override { SetActive(false); }

private:
    void FadeOut();

    /// The pending hide.
    Subscription ErrorHideListener;
    Tween Shake;
};

/// It hangs above its parent.
Node BuildTemplate(ErrorAnimatedTooltip& bubble);

} // namespace Qel::UI
