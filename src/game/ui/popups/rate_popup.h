// Asks whether the player enjoys the game, and leads to the store page or to a box for written feedback.
#pragma once

#include "foundation/json_fields.h"
#include "game/ui/popups/base_popup_ui.h"

#include <string>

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

    /// What the feedback desk is sent, every value a text. The "?" are what the desk shows as unknown.
    struct FeedbackObject {
        std::string PlayfabId;
        std::string CurrentPopulation = "?";
        std::string AppVersion;
        std::string Platform;
        std::string CurrentSession = "?";
        std::string ExtraInfo;
        std::string Comment;
        std::string Environment = "release";
        std::string Date;
        std::string Stars = "?";
        QEL_JSON(JsonAs("playfab_id", PlayfabId), JsonAs("current_population", CurrentPopulation),
                 JsonAs("app_version", AppVersion), JsonAs("platform", Platform),
                 JsonAs("current_session", CurrentSession), JsonAs("extra_info", ExtraInfo), JsonAs("comment", Comment),
                 JsonAs("environment", Environment), JsonAs("date", Date), JsonAs("stars", Stars))
    };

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
