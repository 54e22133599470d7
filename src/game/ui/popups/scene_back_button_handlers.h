// The components through which a scene answers the back key.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class PushButton;
}

namespace Qel::UI {

class BackButtonHandler;
class DialogueUI;

class SceneBackButtonHandlerBase : public Component {
public:
    Ref<UI::DialogueUI> DialogueUI;

    void OnCreated() override { InitBackButtonListener(); }

protected:
    /// Subscribes to the scene's back message, into OnBackButtonClickListener.
    virtual void InitBackButtonListener() = 0;

    Subscription OnBackButtonClickListener;

    /// A story dialogue cannot be backed out of: while one shows, this offers to quit and returns true.
    bool CheckIfDialogueActive(BackButtonHandler& backHandler) const;
};

/// Lets the back key press the button beside it during a fight, while that button shows.
class InvokeButtonOnCombatBackClick : public Component {
public:
    void OnCreated() override;
    /// Presses the button at once if it shows and takes a press, for a back outside a fight; says whether it did.
    bool PressIfShown();

private:
    bool IsShown() const;

    Ref<PushButton> TargetButton;
};

} // namespace Qel::UI
