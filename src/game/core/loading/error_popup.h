// Tells the player that something failed, and offers one or two ways on.
#pragma once

#include "game/core/loading/start_up_popup.h"

#include <string>

namespace Qel {
class Text;
}

namespace Qel::UI {

struct ErrorButtonAction {
    Callback<> Action;
    std::string Text;
};

/// Its words are not localised: it must work when the texts are what failed to load.
class ErrorPopup : public StartUpPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/ErrorPopup";

    using ButtonAction = ErrorButtonAction;

    struct ButtonAndText {
        Ref<SceneObject> Button;
        Ref<Qel::Text> Text;
    };

    Ref<Text> Header;
    Ref<Text> Description;
    ButtonAndText Button0;
    ButtonAndText Button1;

    /// Over the present popup, which is hidden meanwhile unless `isParentHidden` is false; not at all while the player
    /// is told that another device plays the account (PersistentGameState::IsPlayedElsewhere). The second button shows
    /// only when it has an action. `onOpened` is handed the popup once it is set up; with no popup root there is none,
    /// and it is not called.
    static void Open(std::string title, std::string description, ButtonAction action0, ButtonAction action1 = {},
                     Callback<ErrorPopup&> onOpened = {}, bool isParentHidden = true);

    using StartUpPopup::Init;
    void Init(const std::string& title, const std::string& description, const ButtonAction& action0,
              const ButtonAction& action1);

    void Button0Click() { Answer(Action0); }
    void Button1Click() { Answer(Action1); }

private:
    Callback<> Action0;
    Callback<> Action1;
};

Node BuildTemplate(ErrorPopup& popup);

} // namespace Qel::UI
