// A short notice that rises and fades once.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "foundation/owner.h"
#include "foundation/pool.h"
#include "game/core/localization/localized_text.h"

#include <memory>
#include <string_view>

namespace Qel {
class CanvasGroup;
}

namespace Qel::UI {

class GenericFloatingText : public Component {
public:
    static constexpr std::string_view Address = "UI/GenericFloatingText";

    /// A text is active while it is rented.
    class Pool : public Qel::Pool<Ref<GenericFloatingText>> {
    public:
        Pool(Template<GenericFloatingText> textTemplate, Ref<SceneObject> spawnRoot);
    };

    Ref<LocalizedTextGroup> Text;
    Ref<CanvasGroup> FadeGroup;
    float DefaultDuration = 1.5f;

    /// The positions are local. `onDone` runs when the time has passed, as long as its own owner is there.
    void Show(std::string_view key, Vec3 startPosition, Vec3 finalPosition, Callback<> onDone = {});
    void Show(std::string_view key, Vec3 startPosition, Vec3 finalPosition, float duration, Callback<> onDone = {});

    void OnDestroyed() override { CompleteTweens(); }

private:
    void CompleteTweens();

    Tween FadeTween;
    Tween MoveTween;
};

Node BuildTemplate(GenericFloatingText& text);

/// One notice at a time over a widget: a new one hides the last, and each goes back to the pool once it has faded.
class FloatingNotice {
public:
    /// `owner` holds this notice, so a notice that ends after it is gone reaches nothing. The pool is made under
    /// `root` the first time.
    void Show(Owner& owner, const Ref<SceneObject>& root, std::string_view key, Vec3 target);

private:
    std::unique_ptr<GenericFloatingText::Pool> FloatingTextPool;
    /// The text showing now, which a new one replaces.
    Ref<GenericFloatingText> FloatingText;
};

} // namespace Qel::UI
