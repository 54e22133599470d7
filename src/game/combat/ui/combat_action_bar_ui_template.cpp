/*
 * Builds the hero's three move buttons, the panel that describes a held move, and the hint to pick
 * a target. Each node is tied to a field of its component as it is made, so the component can
 * later fill in pictures, words and markers without searching for them. ActionButton makes one
 * button and enters it in the bar's dictionary under its slot. What depends on the move or its
 * state starts empty or inactive.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/push_button.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using Combat::MoveSlot;

constexpr float ButtonSize = 150;
// The icon's part of the medallion's width: 150 * 0.72 = 108. The greyed icon uses the same share,
// so the two match in size when one takes the other's place.
constexpr float IconShare = 0.72f;
/// Markers large enough to count at a glance, on the ring's upper edge.
constexpr float PipSize = 40;
constexpr float PipGap = 2;
/// Room for a name of three words, such as "Amuleto de la suerte", at its full size.
constexpr float TitleWidth = ButtonSize + 100;

Node ActionButton(CombatActionBarUI& bar, MoveSlot slot)
{
    Node root = Column().Name(EnumName(slot)).Gap(Space::Tight).Align(Align::Center).With<CombatActionButtonUI>();
    auto& button = root.Get<CombatActionButtonUI>();
    button.Slot = slot;
    button.ActiveSprite = "ui/charge_full"_picture;
    button.InactiveSprite = "ui/charge_empty"_picture;
    // This is a recipe for one marker, not a node in the tree. The row below therefore starts with
    // no markers in it.
    button.CooldownNode = [] { return Picture("ui/charge_empty"_picture).Size(PipSize).Name("Pip"); };
    Node medallion = Medallion("Button", {}, {}, ButtonSize).As(button.ActionButton).As("Icon", button.ActiveImage);
    medallion.Part("Icon").Size(ButtonSize * IconShare);
    Node greyed = Icon({}, ButtonSize * IconShare).Name("Inactive").As(button.InactiveImage);
    greyed.Get<Image>().Effect = SpriteEffect::Grey;
    greyed.Get<Image>().SetColor(Color::Hex(0x9D99B3, 0.85f));
    const Node lock = Icon("icons/lock"_picture, 64).Name("Lock").As(button.Lock).Inactive();
    const Node pips = Row()
                          .Name("Cooldown")
                          .Gap(PipGap)
                          .With<Featured>()
                          .As(button.CooldownRoot)
                          .As(button.CooldownSpawnParent)
                          .Inactive();
    const Node turnsLeft = Number({}, Type::Damage).Name("TurnsLeft").As(button.TurnsLeft).Inactive();
    // The upward shift of half a marker, 20, sets the row's middle on the medallion's top edge;
    // with no shift the markers would hang wholly inside it.
    medallion.Children(Node(greyed).Anchor(Align::Center, {0, 4}), Node(turnsLeft).Anchor(Align::Center, {0, 4}),
                       Node(lock).Anchor(Align::Center, 0), Node(pips).Anchor(Align::Top, {0, PipSize / 2}));
    medallion.OnClick(button, &CombatActionButtonUI::Use);
    const Node title = Label({}, Type::Prose(26)).Name("Title").As(button.Title).MaxWidth(TitleWidth);
    // The move's name is part of its button: a finger aims at the word as often as at the picture.
    Node name = Pill(title).With<ButtonPart>();
    // The pill is a sibling of the medallion, not its child, so it has to be told which button it
    // belongs to.
    name.Get<ButtonPart>().Button = medallion.Get<PushButton>();
    bar.ActionButtons.Set(slot, button);
    return root.Children(medallion, name);
}

} // namespace

Node BuildTemplate(CombatActionBarUI& bar)
{
    const Node description = Panel(Row(Icon({}, 120).As(bar.SkillIcon),
                                       Column(Label({}, Type::Name).Name("SkillTitle").As(bar.SkillTitle),
                                              Paragraph().Name("SkillDescription").As(bar.SkillDescription).Width(640))
                                           .Gap(Space::Tight))
                                       .Gap(Space::Normal))
                                 .Name("SkillDescription")
                                 .With<CanvasGroup>()
                                 .As(bar.SkillDescriptionBg);
    // The panel appears while a finger is still down on a button, so it must let touches through
    // and not take the pointer for itself.
    description.Get<CanvasGroup>().BlocksPointer = false;
    return Column(Node(description).AlignSelf(Align::Right),
                  Row(ActionButton(bar, MoveSlot::Basic), ActionButton(bar, MoveSlot::Special),
                      ActionButton(bar, MoveSlot::Ultimate))
                      .Gap(Space::Normal)
                      .AlignSelf(Align::Right))
        .Gap(Space::Normal)
        .Name("ActionBar");
}

Node BuildTemplate(TargetSelectionDisplayUI& display)
{
    // Built inactive, so it must be switched on before a fade of its CanvasGroup can be seen.
    return Pill(Label({}, Type::Name).Name("Hint").As(display.Label))
        .Name("TargetSelection")
        .With<CanvasGroup>()
        .As(display.Display)
        .Inactive();
}

} // namespace Qel::UI
