// The base of every screen, popup and heads-up widget.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/animations/tween_animations_list.h"

#include <functional>
#include <string_view>

namespace Qel {
class Node;
}

namespace Qel::UI {

class BaseUI : public Component {
public:
    Animations::TweenAnimationsList OnShowTweens;
    Animations::TweenAnimationsList OnHideTweens;
    /// Whether the base map may be dragged while this is the top popup or the active widget.
    bool CanMoveCamera = false;

    /// Once, after it has been made.
    virtual void Init() {}
    /// Publishes OnUIShow. It may run many times.
    virtual void Show();
    /// Deactivates the object once its hide tweens are over. False means that it refuses, which `forceClose` forbids.
    virtual bool Hide(bool forceClose);
    virtual void CleanUp() {}

    /// What a tutorial step should highlight on this screen, if anything.
    virtual SceneObject* GetObjectForTutorial(std::string_view /*stepID*/, std::string_view /*highlightID*/)
    {
        return nullptr;
    }

    /// Where it has nothing for a tutorial step to light, and says why on screen for a reason that passes with time,
    /// such as a party's fight greyed while its heroes heal, their cards showing the time left: a test of whether that
    /// reason still holds, which may be asked after the screen has gone. Empty where it gives no such reason.
    virtual std::function<bool()> GetTutorialWait(std::string_view /*stepID*/) { return {}; }

    /// Whether the base shows its top bar while this is its active widget.
    virtual bool ShowTopUI() { return true; }
};

} // namespace Qel::UI
