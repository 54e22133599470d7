/*
 * Builds the node trees of the hero popup's equipment slot, of an entry in its choice of items,
 * and of an item's stat row. Each BuildTemplate wires the nodes it makes into the widget's Ref
 * fields, which the widget's own code then works through. Whatever depends on the state of the
 * item (rims, lock, icons, overlays, sparkles) starts inactive and is left for that code to switch
 * on. The slot and the entry are wrapped as tappable, and a tap calls their Select.
 */
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/enum_names.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float SlotSize = 148;
constexpr float EntryWidth = 176;
constexpr float EntryHeight = 204;
// Wider than the slot, so that the glow shows around it: 148 * 1.7 = 251.6, which is 51.8 past
// each edge when centred.
constexpr float SparkleSize = SlotSize * 1.7f;

/// A rim of one colour around the whole of its parent.
Node Rim(std::string name, Color color)
{
    // The negative inset makes the plate larger than its parent by half a tight space on each
    // side.
    return Plate(color).Name(std::move(name)).Fill(-Space::Tight / 2).IgnoresPointer().Inactive();
}

} // namespace

Node BuildTemplate(ItemWidget& widget)
{
    widget.defaultBackground = "ui/card_ground_common"_picture;
    std::vector<Node> sparkles;
    // One glow for each listed rarity, tinted here once and stored under that rarity, so that
    // showing one needs no recolouring.
    for (const GameData::RarityType rarity : GameData::Rarities) {
        Node sparkle = Picture("effects/glow"_picture)
                           .Name("Sparkle" + std::string(EnumName(rarity)))
                           .Size(SparkleSize)
                           .Anchor(Align::Center)
                           .IgnoresPointer()
                           .Inactive();
        sparkle.Get<Image>().SetColor(Palette::OfRarity(rarity));
        widget.RarityParticleSystems[rarity] = sparkle.Get<SceneObject>();
        sparkles.push_back(sparkle);
    }
    Node slot = Box().Size(SlotSize).Children(
        Rim("Available", Palette::Green.Base).As(widget.availableBorder),
        Rim("Selected", Palette::Gold.Base).As(widget.selectedBorder),
        Picture().Name("Ground").Fill(Space::Tight).As(widget.background),
        Picture().Name("Placeholder").Fill(Space::Wide).As(widget.iconPlaceholder).Inactive(),
        Picture().Name("Icon").Fill(Space::Normal).As(widget.icon).Inactive(),
        Picture("ui/card_frame_common"_picture).Name("Frame").Fill().As(widget.frame),
        Icon("icons/lock"_picture, 64).Name("Lock").Anchor(Align::Center).As(widget.lockedIcon).Inactive(),
        Number({}, Type::Counter).Name("Level").As(widget.itemLevel).Anchor(Align::BottomRight, Space::Tight),
        sparkles);
    // Part finds a child by its name, so these two strings must match the names given above.
    // Contain keeps the proportions of the picture whatever its shape.
    slot.Part("Icon").With<Image>([](Image& image) { image.Fit = ImageFit::Contain; });
    slot.Part("Placeholder").With<Image>([](Image& image) { image.Fit = ImageFit::Contain; });
    return Tappable(slot).OnClick(widget, &ItemWidget::Select).Name("ItemSlot").As(widget.ItemButton);
}

Node BuildTemplate(ItemSelectionUI& entry)
{
    Node card = ItemCard(entry, EntryWidth, EntryHeight);
    // Both overlays let the pointer through, so a tap on a marked or too high entry still reaches
    // Select, and the refusal is decided there rather than by the layout.
    const Node selected = Plate(Color::Hex(0x16123A, 0.45f))
                              .Name("Selected")
                              .Fill()
                              .IgnoresPointer()
                              .Child(Icon("icons/check"_picture, 88))
                              .As(entry.selectedOverlay)
                              .Inactive();
    const Node tooHigh =
        Plate(Palette::Dim)
            .Name("LevelTooHigh")
            .Fill()
            .IgnoresPointer()
            .Child(Column(Icon("icons/lock"_picture, 56), Label("itempicker.required_level", Type::SmallName)
                                                              .Name("RequiredLevel")
                                                              .As(entry.levelRequirementText))
                       .Gap(Space::Tight))
            .As(entry.levelRequirementFailOverlay)
            .Inactive();
    // Added to the card after ItemCard has built it, with the level overlay following the selected
    // one.
    card.Children(selected, tooHigh);
    return Tappable(card).OnClick(entry, &ItemSelectionUI::Select).Name("ItemChoice");
}

// The shared row look does the wiring; just the node's name and the label's style are chosen here.
Node BuildTemplate(ItemStatInfo& row)
{
    return StatInfoRowLook(row, "ItemStat", Type::Caption);
}

} // namespace Qel::UI
