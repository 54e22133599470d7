/*
 * Builds the kit's controls as trees of named parts: art behind, content on its face, and a
 * reaction to presses. Button and IconButton go through Key and the tabs through TabFrom; these
 * and Medallion get their GenericButton and PressMotion from Tappable. ButtonNode's modifiers find
 * their places by the names "Content" and "Lines", which Key and Button give, so renaming a part
 * breaks them. Toggle is only a look, without a press of its own, and InputBox ties a TextField to
 * its parts.
 */
#include "game/ui/kit/buttons.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "game/core/named_content.h"
#include "game/ui/kit/motions.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::Kit {
namespace {

constexpr Vec2 LeastSmallButtonSize{160, 80};
constexpr Vec2 LeastTabSize{200, 88};
constexpr Vec2 ToggleSize{152, 72};
constexpr float ButtonIconSize = 56;
constexpr float PriceIconSize = 44;
/// The art's lower edge is a lip and a shadow, so what lies on its face sits this much above the middle.
constexpr float Lip = 12;
/// Of a square or round button, the share that its icon covers.
constexpr float IconShare = 0.64f;

/// The art, with `content` on its face.
Node Key(std::string name, Style style, Node content)
{
    // The name is what Icon looks up and what binds this node below to PressMotion's Content, the
    // CanvasGroup that fades and greys while the button is disabled.
    content.Name("Content").Alpha(1);
    Node button = Tappable(Stack(content).Name(std::move(name)).Background(ButtonSprite(style)));
    button.Get<PushButton>().SetTargetImage(button.Get<Image>(), Sprite::Load(DisabledButtonSprite));
    if (style == Style::Secondary) {
        button.Get<UI::GenericButton>().EnabledClickSfx = SfxType::SecondaryButtonClicked;
    }
    return OnGround(Ground::Dark, button.As("Content", button.Get<PressMotion>().Content).AlignSelf(Align::Center));
}

UI::GenericButtonImageData ImageDataOf(const Sprite& art)
{
    return {art, art, Sprite::Load(DisabledButtonSprite)};
}

Node TabFrom(std::string name, const Node& idle, const Node& selected, float sidePadding)
{
    const auto face = [&](const Node& content, std::string_view art) {
        return Stack(content).Padding(sidePadding, 0, sidePadding, Lip / 2).Background(art);
    };
    // Both faces fill one stack, so the tab is as large as the larger of them and keeps its size
    // when the selection changes.
    const Node tab = Stack(face(idle, "ui/tab_idle"_picture).Name("Idle"),
                           face(selected, "ui/tab_active"_picture).Name("Selected").Inactive());
    return OnGround(Ground::Dark, Tappable(tab).Name(std::move(name)));
}

Node ToggleFace(std::string name, Align knobSide, Color color)
{
    // Of the 72 units of height, the ink track takes 64 and the colour inside it 56, while the
    // knob keeps all 72 and so stands out of the track.
    constexpr float Rim = 4;
    return Box(std::move(name))
        .Children(Plate(Palette::Ink).Fill(0, Rim, 0, Rim).Child(Plate(color).Fill(Rim)),
                  Icon("ui/toggle_knob"_picture, ToggleSize.y).Anchor(knobSide));
}

} // namespace

std::string_view ButtonSprite(Style style)
{
    // In the order of Style, whose value is the index: Danger is 3 and gets "ui/button_danger". A
    // style added or moved there needs its address at the same place here.
    constexpr std::string_view Addresses[] = {"ui/button_normal"_picture,    "ui/button_primary"_picture,
                                              "ui/button_secondary"_picture, "ui/button_danger"_picture,
                                              "ui/button_premium"_picture,   "ui/button_dark"_picture};
    return Addresses[static_cast<int>(style)];
}

UI::GenericButtonImageData ButtonImageData(Style style)
{
    return ImageDataOf(Sprite::Load(ButtonSprite(style)));
}

// Records the sprite and texts that the button has at this moment, so a part added later is not
// restyled. A missing part is skipped without a gap: with no price, the label is the first of
// ChildTexts. A second call would add the same entries again.
ButtonNode& ButtonNode::Restylable()
{
    auto& button = Get<UI::GenericButton>();
    button.UseCustomTransition = true;
    UI::GenericButtonImage& art = button.ChildImages.emplace_back();
    art.ImageComponent = Get<Image>();
    art.ImageData = ImageDataOf(art.ImageComponent->GetSprite());
    for (const std::string_view name : {"Price", "Label"}) {
        if (const SceneObject* part = GetObject().Find(name)) {
            button.ChildTexts.emplace_back().TextComponent = part->RequireComponent<Text>();
        }
    }
    return *this;
}

ButtonNode& ButtonNode::Label(const Wording& wording)
{
    const Node label = Kit::Label(wording, Type::Button).Name("Label");
    Part("Lines").Child(label);
    // Put first, so that the label stands over the price even when Price was called before it.
    label.GetObject().SetAsFirstSibling();
    return *this;
}

ButtonNode& ButtonNode::Icon(std::string_view address)
{
    const Node icon = Kit::Icon(address, ButtonIconSize).Name("Icon");
    Part("Content").Child(icon);
    icon.GetObject().SetAsFirstSibling();
    return *this;
}

ButtonNode& ButtonNode::Price(std::string_view icon, std::string_view amount)
{
    Part("Lines").Child(Row(Kit::Icon(icon, PriceIconSize).Name("PriceIcon"),
                            Number(amount, Type::Figures(Type::Button.Size)).Name("Price"))
                            .Name("Cost")
                            .Gap(Space::Tight));
    return *this;
}

ButtonNode& ButtonNode::Small()
{
    // Resizes only the texts already there, the inactive ones too, so Label and Price come before
    // this call. The sizes and padding set below replace those from Button: at least 160 by 80
    // instead of 260 by 104.
    for (Text* text : GetObject().GetComponentsInChildren<Text>(true)) {
        text->SetFontSize(Type::SmallName.Size);
    }
    MinSize(LeastSmallButtonSize.x, LeastSmallButtonSize.y)
        .Padding(Space::Wide, Space::Tight, Space::Wide, Space::Tight + Lip);
    return *this;
}

ButtonNode Button(std::string name, Style style)
{
    constexpr float SidePadding = 32;
    const Node content = Row(Column().Name("Lines").Gap(0).Justify(Align::Center)).Gap(Space::Tight);
    return ButtonNode(Key(std::move(name), style, content)
                          .MinSize(LeastButtonSize.x, LeastButtonSize.y)
                          .Padding(SidePadding, Space::Normal, SidePadding, Space::Normal + Lip));
}

Node IconButton(std::string name, std::string_view icon, Style style, float size)
{
    // Below Space::Touch the lip and the art's border shrink with the button: at half that size
    // the lip is 6 and the border is drawn at half scale. Larger buttons keep both whole.
    const float lip = Lip * std::min(1.f, size / Space::Touch);
    return Key(std::move(name), style, Stack(Icon(icon, size * IconShare).Name("Icon")))
        .Size(size)
        .Padding(0, 0, 0, lip)
        .With<Image>([size](Image& art) { art.BorderScale = std::min(1.f, size / Space::Touch); });
}

Node CloseButton()
{
    return IconButton(std::string(CloseButtonName), "icons/close"_picture, Style::Danger, LeastButtonSize.y);
}

Node BackButton()
{
    return IconButton("BackButton", "icons/back"_picture, Style::Secondary).Width(Space::Touch + Space::Normal);
}

Node Medallion(std::string name, std::string_view icon, const Wording& wording, float size)
{
    Node medallion = Stack(Icon(icon, size * IconShare).Name("Icon").Alpha(1)).Padding(0, 0, 0, Lip / 3).Size(size);
    medallion = Tappable(medallion.Name(std::move(name)).Background("ui/medallion"_picture));
    medallion.Get<PushButton>().SetTargetImage(medallion.Get<Image>());
    // Only the picture fades when the medallion is disabled; the label is no part of PressMotion's
    // Content. The dip, which scales the whole medallion, moves both.
    medallion.As("Icon", medallion.Get<PressMotion>().Content);
    // Without a wording there is no part "Label" to be found.
    if (!wording.IsEmpty()) {
        const float width = size + Space::Section;
        // The name under the medallion is part of it: a finger aims at the word as often as at the picture.
        medallion.Child(Label(wording, Type::SmallName)
                            .Name("Label")
                            .MaxWidth(width)
                            .Anchor(Align::Bottom, {0, Lip})
                            .Pivot(Align::Top)
                            .BlocksPointer());
    }
    return OnGround(Ground::Dark, medallion);
}

Node Tappable(Node node)
{
    // PressMotion comes last because its OnCreated requires a PushButton on the same object, which
    // GenericButton provides.
    return node.With<RectTransform>().With<UI::GenericButton>().With<PressMotion>();
}

Node Tab(std::string name, const Wording& wording)
{
    TextStyle onGold = Type::Name;
    onGold.Tint = Palette::Ink;
    onGold.Material = Finish::Plain;
    return TabFrom(std::move(name), NameLabel(wording).Name("Label"), Label(wording, onGold).Name("Label"), Space::Wide)
        .MinSize(LeastTabSize.x, 0)
        .Height(LeastTabSize.y);
}

Node IconTab(std::string name, std::string_view icon)
{
    // Called once for each face, since each needs an icon node of its own.
    const auto picture = [icon] { return Icon(icon, LeastTabSize.y * IconShare).Name("Icon"); };
    return TabFrom(std::move(name), picture(), picture(), 0).Size(Space::Touch, LeastTabSize.y);
}

Node Toggle(std::string name)
{
    // Show one face at a time: the knobs sit at opposite ends and are higher than the track, so
    // "On" would not hide the knob of "Off".
    return Stack(ToggleFace("Off", Align::Left, Palette::Grey.Shade),
                 ToggleFace("On", Align::Right, Palette::Green.Base).Inactive())
        .Name(std::move(name))
        .Size(ToggleSize.x, ToggleSize.y);
}

Node InputBox(std::string name, const Wording& placeholder, int lines)
{
    constexpr float LeastWidth = 480;
    constexpr float LineHeight = 40;
    constexpr float Rim = 6;
    // Placeholder and value share wrapping, alignment and insets, so that typed words start just
    // where the hint stood.
    const auto inField = [lines](Node text) {
        text.Get<Text>().SetWrap(lines > 1);
        return text.Align(lines > 1 ? Align::TopLeft : Align::Left)
            .Fill(Space::Wide, Space::Normal, Space::Wide, Space::Normal);
    };
    // Room for the lines and the space over and under them: three lines take 120 units plus twice
    // Space::Wide. The height is fixed, so longer text does not make the box grow.
    Node box = Box(std::move(name))
                   .MinSize(LeastWidth, 0)
                   .Height(static_cast<float>(lines) * LineHeight + 2 * Space::Wide)
                   .Children(ColorBox(Palette::Plaster.Light).Fill(Rim), Picture("ui/frame_picture"_picture).Fill(),
                             inField(Label(placeholder).Tint(Palette::Plaster.Shade)).Name("Placeholder"),
                             inField(Label(Verbatim(""))).Name("Value").Child(ColorBox(Palette::Ink).Name("Caret")));
    // The field reaches its texts and caret only through these bindings, so the names must match
    // those given above.
    TextField& field = box.With<TextField>().Get<TextField>();
    return OnGround(Ground::Parchment,
                    box.As("Value", field.Label).As("Placeholder", field.Placeholder).As("Caret", field.Caret));
}

} // namespace Qel::Kit
