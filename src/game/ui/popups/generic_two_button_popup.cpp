/*
 * Opens the question either on the popup stack or on its own above everything, and carries the
 * opener's texts and actions to the popup once it has loaded. Both ways pack them into a Request
 * and end in OnPopupLoaded, which also notes whether the stack owns the popup. Answer relies on
 * that note to choose how the popup goes away.
 */
#include "game/ui/popups/generic_two_button_popup.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/push_button.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

// Holds copies of the settings and callbacks, so the opener's own need not outlive the call while
// the popup loads.
struct GenericTwoButtonPopup::Request {
    GenericTwoButtonPopupSettings Settings;
    Callback<> Btn1Action;
    Callback<> Btn2Action;
    OnCreate Created;
    Localization::TextValues DescriptionParams;
};

void GenericTwoButtonPopup::Create(const GenericTwoButtonPopupSettings& settings, Callback<> btn1Action,
                                   Callback<> btn2Action, OnCreate onCreate, bool isParentHidden,
                                   Localization::TextValues descriptionParams)
{
    const Request request{settings, btn1Action, btn2Action, onCreate, descriptionParams};
    PopupRoot::Instance().Open<GenericTwoButtonPopup>({&GenericTwoButtonPopup::OnPopupLoaded, request, true},
                                                      isParentHidden, settings.CustomPopupAddress);
}

void GenericTwoButtonPopup::CreateWithoutPopupRoot(const GenericTwoButtonPopupSettings& settings, Callback<> btn1Action,
                                                   Callback<> btn2Action, OnCreate onCreate,
                                                   Localization::TextValues descriptionParams)
{
    const Request request{settings, btn1Action, btn2Action, onCreate, descriptionParams};
    const auto onLoaded = [request](Ref<GenericTwoButtonPopup> popup) {
        // No popup root sorts this one, so it needs a canvas of its own to be drawn on top.
        popup->GetObject().GetOrAddComponent<Canvas>().SortingOrder = Layer::Topmost;
        popup->OnPopupLoaded(request, false);
    };
    const std::string_view custom = settings.CustomPopupAddress;
    AddressableLoader::GetInstance<GenericTwoButtonPopup>(custom.empty() ? Address : custom, nullptr,
                                                          {AppOwner(), onLoaded});
}

void GenericTwoButtonPopup::OnPopupLoaded(const Request& request, bool belongsToPopupRoot)
{
    Init(request.Settings, request.DescriptionParams);
    Btn1Action = request.Btn1Action;
    Btn2Action = request.Btn2Action;
    // Comes after the texts and actions are set, so the opener's function can still change them.
    request.Created(*this);
    BelongsToPopupRoot = belongsToPopupRoot;
}

void GenericTwoButtonPopup::Init(const GenericTwoButtonPopupSettings& settings,
                                 const Localization::TextValues& descriptionParams)
{
    Init(settings.Title, settings.Description, descriptionParams);
    Btn1Title->ChangeKey(settings.Btn1Title);
    Btn2Title->ChangeKey(settings.Btn2Title);
    StyleAnswers(settings.Loses);
    if (Background) {
        RectTransformExtensions::FillParent(*Background);
    }
}

// With Loses at Second, as in the quit question, button 1 gets TakeLook and button 2 LosingLook.
// At First they get LosingLook and TakeLook, and otherwise OtherLook and TakeLook.
void GenericTwoButtonPopup::StyleAnswers(LosingAnswer loses)
{
    const auto style = [](const Ref<PushButton>& button, const GenericButtonImageData& look) {
        // A popup of its own look may keep its buttons as they are.
        if (auto* art = button ? button->GetObject().GetComponent<GenericButton>() : nullptr) {
            art->UpdateImageStyle(look);
        }
    };
    style(Button1, loses == LosingAnswer::First ? LosingLook : loses == LosingAnswer::Second ? TakeLook : OtherLook);
    style(Button2, loses == LosingAnswer::Second ? LosingLook : TakeLook);
}

void GenericTwoButtonPopup::IsCloseButtonShown(bool shown)
{
    if (CloseButton) {
        CloseButton->SetActive(shown);
    }
}

// The action runs while the popup still exists; closing comes after it.
void GenericTwoButtonPopup::Answer(const Callback<>& action)
{
    action();
    if (BelongsToPopupRoot) {
        Close();
    } else {
        // The stack doesn't know this popup, and Close could take down whatever is on top there
        // instead.
        DestroyObject();
    }
}

} // namespace Qel::UI
