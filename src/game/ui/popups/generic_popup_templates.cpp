/*
 * Lays out the one-button and the two-button dialog and ties their parts to the fields that the
 * popup classes fill in later. Texts that depend on the opener stay blank here; only the OK button
 * has a fixed one.
 */
#include "game/ui/kit/kit.h"
#include "game/ui/popups/generic_two_button_popup.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(GenericPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    return Dialog(popup, {},
                  Column(Message().As(popup.Description),
                         Button("Ok").Label("common.ok").OnClick(popup, &GenericPopup::Close)))
        .As("Ribbon/Title", popup.Title);
}

Node BuildTemplate(GenericTwoButtonPopup& popup)
{
    using Popup = GenericTwoButtonPopup;
    // StyleAnswers picks from these three once the settings are known, so both buttons are made
    // restylable and the styles given to them below are only a start.
    popup.TakeLook = ButtonImageData(Style::Normal);
    popup.OtherLook = ButtonImageData(Style::Secondary);
    popup.LosingLook = ButtonImageData(Style::Danger);
    const Node first = Button("Button1", Style::Secondary)
                           .Label()
                           .Restylable()
                           .As("Label", popup.Btn1Title)
                           .As(popup.Button1)
                           .OnClick(popup, &Popup::HandleButton1Click);
    const Node second = Button("Button2")
                            .Label()
                            .Restylable()
                            .As("Label", popup.Btn2Title)
                            .As(popup.Button2)
                            .OnClick(popup, &Popup::HandleButton2Click);
    const Node dialog = Dialog(popup, {}, Column(Message().As(popup.Description), Choices(first, second)))
                            .As("Ribbon/Title", popup.Title)
                            .As("CloseButton", popup.CloseButton);
    // Fully transparent yet still blocking the pointer. It comes before the dialog so that it lies
    // beneath the buttons, and an opener outside the popup root can colour it to dim the screen.
    return Box().Fill().Children(ColorBox(Palette::Dim.WithAlpha(0)).Fill().BlocksPointer().As(popup.Background),
                                 dialog);
}

} // namespace Qel::UI
