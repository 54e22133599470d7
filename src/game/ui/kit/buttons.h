// The kit's controls. Each takes the name by which tests and the tutorial find it.
#pragma once

#include "game/core/named_content.h"
#include "game/ui/kit/texts.h"

namespace Qel::UI {
struct GenericButtonImageData;
}

namespace Qel::Kit {

/// Green to confirm, amber for the main call, blue to go back or aside, coral to destroy, rose for gems, and night.
enum class Style { Normal, Primary, Secondary, Danger, Premium, Dark };

/// For screens that restyle a button while it is shown.
std::string_view ButtonSprite(Style style);
UI::GenericButtonImageData ButtonImageData(Style style);
constexpr std::string_view DisabledButtonSprite = "ui/button_disabled"_picture;

/// A button under construction. Its own modifiers come first, and each adds a part of its name.
class ButtonNode : public Node {
public:
    explicit ButtonNode(const Node& node) : Node(node) {}

    ButtonNode& Label(const Wording& wording = {});
    /// Before the label.
    ButtonNode& Icon(std::string_view address = {});
    /// Under the label, or alone: the parts "PriceIcon" and "Price", together in "Cost".
    ButtonNode& Price(std::string_view icon = {}, std::string_view amount = {});
    /// For rows of a list and for cards: lower, and no wider than its content.
    ButtonNode& Small();
    /// After the others, for GenericButton's Update calls: its image is the art, and its texts the price, then the
    /// label.
    ButtonNode& Restylable();
};

/// The least size of a Button: its height, unless its content is taller.
constexpr Vec2 LeastButtonSize{260, 104};

/// It keeps its own size; Grow it along a row, or Stretch it across a column.
ButtonNode Button(std::string name, Style style = Style::Normal);

/// A square button with the part "Icon".
Node IconButton(std::string name, std::string_view icon, Style style = Style::Dark, float size = Space::Touch);
/// A dialog's way out, named CloseButtonName. The picture check looks for it as it does for a ribbon: a dialog over
/// another hides both of the other's, or leaves both whole.
inline constexpr std::string_view CloseButtonName = "CloseButton";
Node CloseButton();
Node BackButton();

/// The round gold-rimmed button of the base's menus, with the parts "Icon" and, when it has a wording, "Label".
Node Medallion(std::string name, std::string_view icon, const Wording& wording = {}, float size = 112);

/// Makes anything a GenericButton that dips when pressed: a card, a row, a picture. OnClick comes after it.
Node Tappable(Node node);

/// A button with the parts "Idle" and "Selected", each with its own "Label" or "Icon". The gold "Selected" covers the
/// other and starts inactive.
Node Tab(std::string name, const Wording& wording);
Node IconTab(std::string name, std::string_view icon);

/// The look of an on/off switch: the parts "Off" and, inactive at first, "On".
Node Toggle(std::string name);

/// A TextField. With more than one line it wraps.
Node InputBox(std::string name, const Wording& placeholder = {}, int lines = 1);

} // namespace Qel::Kit
