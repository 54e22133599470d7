// The game's confirmation dialog: a question and two answers.
#pragma once

#include "game/ui/popups/generic_popup.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel {
class PushButton;
class RectTransform;
} // namespace Qel

namespace Qel::UI {

/// Either button runs its action, which may be empty, and then closes the popup. An action that must run after its
/// giver has closed is owned by AppOwner() and captures only values.
class GenericTwoButtonPopup : public GenericPopup {
public:
    using OnCreate = PopupInit<GenericTwoButtonPopup>;

    static constexpr std::string_view Address = "UI/Popups/GenericTwoButtonPopup";

    Ref<LocalizedText> Btn1Title;
    Ref<LocalizedText> Btn2Title;
    Ref<PushButton> Button1;
    Ref<PushButton> Button2;
    /// Keeps the pointer from what lies behind.
    Ref<RectTransform> Background;
    /// May be absent.
    Ref<SceneObject> CloseButton;
    /// How an answer looks: the one to take, the other, and one that loses something.
    GenericButtonImageData TakeLook;
    GenericButtonImageData OtherLook;
    GenericButtonImageData LosingLook;

    Callback<> Btn1Action;
    Callback<> Btn2Action;

    static void Create(const GenericTwoButtonPopupSettings& settings, Callback<> btn1Action, Callback<> btn2Action,
                       OnCreate onCreate = {}, bool isParentHidden = false,
                       Localization::TextValues descriptionParams = {});

    /// Over everything, and unknown to the stack: no sound, no dimming, and neither Init() nor Show().
    static void CreateWithoutPopupRoot(const GenericTwoButtonPopupSettings& settings, Callback<> btn1Action,
                                       Callback<> btn2Action, OnCreate onCreate = {},
                                       Localization::TextValues descriptionParams = {});

    using GenericPopup::Init;
    void Init(const GenericTwoButtonPopupSettings& settings, const Localization::TextValues& descriptionParams = {});

    /// Shows or hides the close button, where the popup has one. Written, never read.
    void IsCloseButtonShown(bool shown);
    void HandleButton1Click() { Answer(Btn1Action); }
    void HandleButton2Click() { Answer(Btn2Action); }

private:
    struct Request;

    void OnPopupLoaded(const Request& request, bool belongsToPopupRoot);
    void StyleAnswers(LosingAnswer loses);
    void Answer(const Callback<>& action);

    bool BelongsToPopupRoot = true;
};

Node BuildTemplate(GenericTwoButtonPopup& popup);

} // namespace Qel::UI
