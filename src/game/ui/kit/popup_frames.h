// The frames of popups, and the pieces that most dialogs are made of.
#pragma once

#include "game/ui/kit/panels.h"
#include "game/ui/layers.h"

namespace Qel::UI {
class BasePopupUI;
}

namespace Qel::Kit {

/// A DialogFrame whose close button closes the popup. The home and back buttons show over it, so that home closes it
/// and whatever screens it was opened from at once.
Node Dialog(UI::BasePopupUI& popup, const Wording& title, const Node& content);
/// A DialogFrameBeside whose close button closes the popup, which leaves the scene beside it bare and in reach
/// (BasePopupUI::LeavesWhatIsBeneathInReach).
Node DialogBeside(UI::BasePopupUI& popup, const Wording& title, const Node& content);
/// A Dialog without the close button, for a question that its own buttons must answer; without the home and back
/// buttons too.
Node Prompt(UI::BasePopupUI& popup, const Wording& title, const Node& content);
/// A ScreenFrame whose back button closes the popup. The home and back buttons show over it as over a dialog, and its
/// own back gives way to them, so that home leaves a stack of screens at once.
Node Screen(UI::BasePopupUI& popup, const Wording& title, const Node& content);

/// The large picture at the head of a short dialog.
Node Emblem(std::string_view address = {});
/// What a dialog has to say: a paragraph with air around it and lines of a length that reads well.
Node Message(const Wording& wording = {});

/// A row of equally wide buttons, each Featured. The one that goes ahead comes last.
Node ChoiceRow(const std::vector<Node>& buttons);
template <class... Buttons>
Node Choices(const Buttons&... buttons)
{
    return ChoiceRow({Node(buttons)...});
}

} // namespace Qel::Kit
