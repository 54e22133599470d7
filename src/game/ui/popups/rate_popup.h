// Asks whether the player enjoys the game, and leads to the store page or to a box for written feedback.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel {
class PushButton;
class TextField;
} // namespace Qel

namespace Qel::UI {

class RatePopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/RatePopup";
    /// The seconds that the tutorial waits before it opens this.
    static constexpr float DelayAfterTutorial = 2;

    Ref<TextField> InputField;
    Ref<PushButton> SendFeedbackButton;
    /// The second takes the place of the first.
    Ref<SceneObject> QuestionTab;
    Ref<SceneObject> ReviewTab;

    void Rate();
    void RequestReview();
    void OnTextEntered();
    void SendFeedback();

private:
    void PostFeedback() const;
};

Node BuildTemplate(RatePopup& popup);

} // namespace Qel::UI
