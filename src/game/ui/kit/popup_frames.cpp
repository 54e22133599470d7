/*
 * Builds the frames of popups by handing a title and content to the kit's general frames, with the
 * popup's own Close as what the close or back button calls. Some builders also set a flag on the
 * popup, so calling them changes the popup as well as making its nodes. The remaining functions
 * make pieces to put in a frame's content.
 */
#include "game/ui/kit/popup_frames.h"

#include "game/ui/kit/widgets.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::Kit {

Node Dialog(UI::BasePopupUI& popup, const Wording& title, const Node& content)
{
    return DialogFrame(title, content, {popup, &UI::BasePopupUI::Close});
}

Node DialogBeside(UI::BasePopupUI& popup, const Wording& title, const Node& content)
{
    popup.LeavesWhatIsBeneathInReach = true;
    return DialogFrameBeside(title, content, {popup, &UI::BasePopupUI::Close});
}

Node Prompt(UI::BasePopupUI& popup, const Wording& title, const Node& content)
{
    // A question that must be answered offers no way round it.
    popup.ShowNavigationButtons = false;
    // With no callback passed, `onClose` stays empty and DialogFrame makes no "CloseButton", so
    // `content` must bring the buttons that end the popup.
    return DialogFrame(title, content);
}

Node Screen(UI::BasePopupUI& popup, const Wording& title, const Node& content)
{
    return ScreenFrame(title, content, {popup, &UI::BasePopupUI::Close});
}

Node Emblem(std::string_view address)
{
    constexpr float Size = 144;
    return Icon(address, Size).Name("Emblem").AlignSelf(Align::Center);
}

Node Message(const Wording& wording)
{
    constexpr float FontSize = 36;
    constexpr float LongestLine = 860;
    // A one-line message still takes 120 in height, while the least width of 0 leaves short text
    // narrower than LongestLine.
    constexpr float LeastHeight = 120;
    return Paragraph(wording)
        .Name("Message")
        .FontSize(FontSize)
        .MaxWidth(LongestLine)
        .MinSize(0, LeastHeight)
        .AlignSelf(Align::Center);
}

Node ChoiceRow(const std::vector<Node>& buttons)
{
    // What answers the dialog stays in sight of a player whom the guide speaks to.
    for (Node button : buttons) {
        // `button` is a copy, yet the row below is built from `buttons`: this relies on copies of
        // a Node sharing what they describe.
        button.Grow().With<Featured>();
    }
    return Row(buttons).Gap(Space::Wide);
}

} // namespace Qel::Kit
