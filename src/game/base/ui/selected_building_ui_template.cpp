/*
 * Builds the panel for a selected building and the small cards for what an upgrade unlocks. Each
 * helper returns a piece of the tree and, while building it, binds its parts to the `Ref` fields
 * of the panel or of a block inside it, which is how the panel's own code reaches them later.
 * `BuildTemplate` sets picture and details side by side over the upgrade buttons, wraps them in a
 * dialog frame, and last gathers the info rows from the finished tree. Texts and pictures that
 * depend on the building are left blank or as bare keys here.
 */
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

namespace {

using RowInfo = BuildingUIInfoRow::BuildingRowInfoType;
using InfoDictionary = OrderedMap<RowInfo, BuildingUIInfoRow::BuildingUIInfoRowData>;

// Side of the square building picture. The stage behind it is larger by `Space::Section` in both
// directions.
constexpr float PictureSize = 440;
// Fixed width of the column beside the picture. The row of unlock cards has to fit into it, so
// change the two together.
constexpr float DetailsWidth = 760;
// A minimum only: a row whose value has a bar under it may grow taller.
constexpr float RowHeight = 72;
// Side of the card's square picture, and also how far below the card's top the caption begins.
constexpr float UnlockCardSize = 150;
/// Wider than the card's picture, so that most captions keep to one line.
constexpr float UnlockCardWidth = 172;
/// Under the picture, two lines of a caption, for a long name such as "Casa de los Faroles" at its full size.
constexpr float UnlockTitleRoom = 2 * 30;
/// A line of unlock cards with their labels.
constexpr float UnlocksHeight = UnlockCardSize + UnlockTitleRoom + Space::Tight;
/// As many whole cards as the details leave room for beside the row's arrows; more scroll into sight.
constexpr int UnlocksInSight = 4;
// Four cards take 4 * 172 = 688 of the 760 in `DetailsWidth`; three gaps and a tight margin on
// both sides come on top. A fifth card would need 860 for the cards alone.
constexpr float UnlocksWidth = UnlocksInSight * UnlockCardWidth + (UnlocksInSight - 1) * DefaultGap + 2 * Space::Tight;
constexpr float ActionWidth = 400;

/// A figure with one value.
Node Figure(Ref<Localization::LocalizedText>& field, const TextStyle& style = Type::Counter)
{
    return Label("panel.value", style).As(field);
}

// One line of icon, label, value and next level. The row starts inactive. `icons` gives a label
// key and a picture for each kind of content, for rows whose kind is known only at run time;
// `withBar` adds a fill bar under the value.
Node InfoRow(Ref<BuildingUIInfoRow>& field, std::string name, const Wording& label, InfoDictionary icons = {},
             bool withBar = false)
{
    // The callback holds the parameters by reference and moves `icons` away, so it has to run
    // once, before this function returns.
    return Embed<BuildingUIInfoRow>([&](BuildingUIInfoRow& row) {
               row.InfoDict = std::move(icons);
               // Value and bar share a column. `row.BarFill` is bound only for a row with a bar,
               // so code that fills it must allow for rows without one.
               Node value = Column(Figure(row.BarText)).Gap(2);
               if (withBar) {
                   value.Child(Bar(BarColor::Gold, 0, 14).Width(200).As("Fill", row.BarFill));
               }
               // Arrow and next value sit under one object, `ShownWithNextLevel`, so that a single
               // switch hides both.
               const Node next = Row(Icon("icons/arrow_next"_picture, 40).As(row.NextLevelArrows),
                                     Chip("panel.value").As("Label", row.NextLevelText))
                                     .Gap(Space::Tight)
                                     .As(row.ShownWithNextLevel);
               // The label grows into the free width, which pushes the figures to the right edge
               // and lines them up from row to row.
               return Inset(Row(Icon({}, 56).As(row.IconImages), Label(label).Align(Align::Left).Grow().As(row.Label),
                                value, next, Figure(row.NextLevelSameText, Type::SmallCounter).Inactive())
                                .Gap(Space::Normal))
                   .Padding(Space::Normal, Space::Tight)
                   .MinSize(0, RowHeight);
           })
        .Name(std::move(name))
        .As(field)
        .Inactive();
}

// The table for rows that can show either resource. The keys are copied into strings, since the
// row keeps the table after the views passed in may be gone.
InfoDictionary Resources(std::string_view foodKey, std::string_view materialKey)
{
    return {{RowInfo::Food, {std::string(foodKey), "icons/currency_food"_picture}},
            {RowInfo::Material, {std::string(materialKey), "icons/currency_materials"_picture}}};
}

/// The blocks of rows that differ by kind; the panel activates the one that fits.
Node Displays(SelectedBuildingUI& panel)
{
    std::vector<Node> displays;
    displays.push_back(
        Embed<GeneratorBuildingUI>([&](GeneratorBuildingUI& block) {
            // The click goes to the generator block and not to the panel, so the claim belongs to
            // the block that shows the amounts.
            const Node claim =
                Button("Claim").Label("shared.claim").As(block.ClaimButton).OnClick(block, &GeneratorBuildingUI::Claim);
            return Column(InfoRow(block.PerHourInfo, "PerHour", {},
                                  Resources("panel.food_per_hour", "panel.materials_per_hour")),
                          InfoRow(block.CapacityInfo, "Capacity", {},
                                  Resources("panel.food_held", "panel.materials_held"), true),
                          claim)
                .Gap(Space::Tight);
        })
            .As(panel.GeneratorBuildingUI)
            .Inactive());
    displays.push_back(Embed<StorageBuildingUI>([&](StorageBuildingUI& block) {
                           InfoDictionary icons = Resources("panel.food_capacity", "panel.materials_capacity");
                           // Storage can also hold heroes and items, so its single capacity row
                           // gets four entries: the two resources from `Resources` and these two.
                           icons[RowInfo::Hero] = {"panel.hero_capacity", "icons/menu_heroes"_picture};
                           icons[RowInfo::Item] = {"panel.item_capacity", "icons/menu_items"_picture};
                           return Column(InfoRow(block.CapacityInfo, "Capacity", "panel.capacity", icons));
                       })
                           .As(panel.StorageBuildingUI)
                           .Inactive());
    // Heroes and items share one block type. The first pass builds the hero block and the second
    // the crafting block; `IsForHeroes` tells them apart at run time. The conditional in `As`
    // picks the field itself, so each block lands in its own one.
    for (const bool heroes : {true, false}) {
        displays.push_back(Embed<TrainingUpgradeUI>([&](TrainingUpgradeUI& block) {
                               block.IsForHeroes = heroes;
                               return Column(InfoRow(block.LevelCapInfo, "LevelCap", {}));
                           })
                               .As(heroes ? panel.HeroTrainingUpgradeUI : panel.ItemCraftingUpgradeUI)
                               .Inactive());
    }
    // The healing row has a fixed label. The bed row is built without one, and its key goes to the
    // block as `BedInfoLabelKey` instead.
    displays.push_back(Embed<HospitalUpgradeUI>([&](HospitalUpgradeUI& block) {
                           block.BedInfoLabelKey = "panel.beds";
                           return Column(InfoRow(block.HealingInfo, "Healing", "panel.healing_time"),
                                         InfoRow(block.BedInfo, "Beds", {}))
                               .Gap(Space::Tight);
                       })
                           .As(panel.HospitalUpgradeUI)
                           .Inactive());
    displays.push_back(Embed<TeamSelectionUpgradeUI>([&](TeamSelectionUpgradeUI& block) {
                           block.TeamSizeLabelKey = "panel.party_size";
                           return Column(InfoRow(block.TeamSizeInfo, "PartySize", {}));
                       }).As(panel.TeamSelectionUpgradeUI));
    // `NextUpgradesParent` is the part "Items" inside the scrolling row, not the row itself: cards
    // put under it scroll, and the markers belong to the row around it.
    displays.push_back(Embed<CouncilBuildingUI>([&](CouncilBuildingUI& block) {
                           // Cards at their own size, so that their captions stay readable: a few whole ones in sight,
                           // and an arrow where more lie further along.
                           const Node cards = MarkedScrollRow()
                                                  .Name("Unlocks")
                                                  .Size(UnlocksWidth, UnlocksHeight)
                                                  .AlignSelf(Align::Center)
                                                  .As("Items", block.NextUpgradesParent)
                                                  .As(block.NextUpgradesMarkers);
                           // Heading and cards form one column, bound twice: as the root to show
                           // or hide, and as the object the tutorial points at. Hiding the root
                           // therefore hides the tutorial's target too.
                           return Column(Label("panel.unlocks").Align(Align::Left), cards)
                               .Name("NextUpgrades")
                               .Gap(Space::Tight)
                               .As(block.NextUpgradesRoot)
                               .As(block.TutorialFocusObject);
                       })
                           .As(panel.CouncilBuildingUI)
                           .Inactive());
    return Column(displays).Gap(Space::Tight);
}

/// Materials over time, or gems at once; or what the upgrade still waits for.
Node Upgrades(SelectedBuildingUI& panel)
{
    // These keys go to the panel as data, because the same label can need different texts: the
    // requirement label below is built blank, and there is one key for a council level and one for
    // a player level.
    panel.UpgradeCostLocKey = "panel.value";
    panel.FreeUpgradeLocKey = "shared.free";
    panel.CouncilLevelRequiredLocKey = "panel.requires_council";
    panel.PlayerLevelRequiredLocKey = "panel.requires_player";
    // The upgrade over time, and the finish at once, free in the hall's lesson and in gems after it, which the player
    // weighs it against: the guide leaves both in sight.
    const Node upgrade = Button("Upgrade")
                             .Label("shared.upgrade")
                             .Price("icons/currency_materials"_picture)
                             .As("Price", panel.UpgradePrice)
                             .As(panel.UpgradeButton)
                             .OnClick(panel, &SelectedBuildingUI::Upgrade)
                             .With<Featured>();
    Node premium = Button("UpgradePremium", Style::Premium)
                       .Label("panel.finish_now")
                       .Price("icons/currency_premium"_picture)
                       .As("Price", panel.UpgradePremiumPrice)
                       .As("PriceIcon", panel.UpgradePremiumPriceIcon)
                       .As(panel.UpgradePremiumButton)
                       .OnClick(panel, &SelectedBuildingUI::UpgradeWithPremium)
                       .With<Featured>();
    // The price is bound twice, as a plain part above and as localized text here, so it can show a
    // number or a key such as "shared.free". The part exists only once `Price` has made it, hence
    // the order.
    premium.Part("Price").With<LocalizedText>().As(panel.UpgradePremiumPriceLocalized);
    // The lock and its text replace the offer when a level is missing, so the row starts hidden.
    // It is the only requirement label, whichever level is asked for.
    const Node requirement = Row(Icon("icons/lock"_picture), Label().Wrap().As(panel.CouncilLevelRequiredText))
                                 .Name("Requirement")
                                 .Gap(Space::Normal)
                                 .As(panel.CouncilLevelRequired)
                                 .Inactive();
    // The captions hang under their buttons, and go with them when the upgrade still waits for a level.
    const auto under = [](const Node& caption) {
        // The caption's top edge is pinned `Space::Tight` below the button's bottom edge. Its
        // ground is named because it stands on the parchment, although its parent is a button.
        return OnGround(Ground::Parchment, Box().Child(caption))
            .Anchor(Align::Bottom, {0, -Space::Tight})
            .Pivot(Align::Top);
    };
    // `upgrade` is const, so a copy of the node takes the child. The copy is a handle to the same
    // button, which is why the result can be dropped.
    Node(upgrade).Child(
        under(Row(Icon("icons/time"_picture, 40), Number({}, Type::SmallCounter).As(panel.UpgradeDuration))
                  .Name("Duration")
                  .Gap(Space::Tight)));
    Node(premium).Child(under(Caption("panel.no_waiting").Name("NoWaiting")));
    // The captions hang outside the boxes of their buttons, so the row itself has to keep room for
    // them with its padding.
    const Node actions = Row(Node(upgrade).Width(ActionWidth), Node(premium).Width(ActionWidth), requirement)
                             .Name("Upgrades")
                             .Gap(Space::Section)
                             .Padding(0, 0, 0, Space::Section)
                             .As(panel.EnableOnLvlNotMaxed);
    // Actions and this chip are stacked in the same place. The chip starts hidden; whoever shows
    // it has to hide the actions too, or the two overlap.
    const Node maxed =
        Chip("panel.max_level", Palette::Gold.Shade).Name("MaxLevel").As(panel.EnableOnLvlMaxed).Inactive();
    return Stack(actions, maxed);
}

Node Details(SelectedBuildingUI& panel)
{
    // The size chips are `Verbatim`, since "1x1" and "2x2" need no translation. Both start hidden,
    // until the building's size is known.
    const Node level = Row(Label("panel.level", Type::Heading).As(panel.Level),
                           Chip(Verbatim("1x1"), Palette::Teal.Shade).Name("Small").As(panel.SmallSlot).Inactive(),
                           Chip(Verbatim("2x2"), Palette::Coral.Shade).Name("Big").As(panel.BigSlot).Inactive())
                           .Gap(Space::Normal);
    // The row as a whole is bound as well as its number, so that icon and caption disappear
    // together with the figure.
    const Node experience = Row(Icon("icons/experience"_picture, 48), Caption("panel.experience"),
                                Number({}, Type::SmallCounter).As(panel.ExperienceGainedText))
                                .Name("Experience")
                                .Gap(Space::Tight)
                                .As(panel.ExperienceGainedRow);
    // The same paragraph serves as the text to fill and as the row to show or hide.
    const Node description =
        Paragraph().Name("Description").With<Featured>().As(panel.Description).As(panel.TextInfoRow);
    return Column(level, description, experience, Displays(panel)).Gap(Space::Normal).Width(DetailsWidth);
}

} // namespace

// The handlers keep a reference to `panel`, so it has to live at least as long as the frame.
Node BuildTemplate(SelectedBuildingUI& panel)
{
    const Node info = IconButton("LongDescription", "icons/info"_picture, Style::Secondary, 72)
                          .Anchor(Align::TopRight, -Space::Normal)
                          .OnClick(panel, &SelectedBuildingUI::ToogleLongDescription);
    // The long text lies over the picture in a padded stack. `As` finds the label by the name
    // "LongText", so that name must stay the same in both places.
    const Node picture = Showcase("backdrops/building_stage"_picture,
                                  Stack(Picture().Size(PictureSize).AlignSelf(Align::Center).As(panel.BuildingImage),
                                        Stack(Label({}, Type::Prose(Type::SmallName.Size)).Wrap().Name("LongText"))
                                            .Padding(Space::Wide)
                                            .As("LongText", panel.LongDescription)))
                             .Size(PictureSize + Space::Section, PictureSize + Space::Section)
                             .Name("BuildingPicture")
                             .With<Featured>()
                             .Child(info);
    const Node content =
        Column(Row(picture, Details(panel)).Gap(Space::Wide).Align(Align::Top), Upgrades(panel)).Gap(Space::Wide);
    // The frame gets no title of its own; the panel writes it through the part at "Ribbon/Title".
    // The whole frame starts inactive.
    Node frame = DialogFrame({}, content, {panel, [&panel] { panel.Close(); }})
                     .Name("SelectedBuildingUI")
                     .As("Ribbon/Title", panel.Title)
                     .As(panel.Root)
                     .Inactive();
    // This runs last, when the tree is complete. `true` takes in inactive rows; `InfoRow` builds
    // them all inactive, so without it the list would stay empty. Eight rows are found: two each
    // for generator, training pair and hospital, one each for storage and party size. They are
    // appended, so a second build on the same panel would list them again.
    for (const auto& row : frame.GetObject().GetComponentsInChildren<BuildingUIInfoRow>(true)) {
        panel.AllInfoRows.emplace_back(*row);
    }
    return frame;
}

Node BuildTemplate(NextUpgradeUI& card)
{
    // Three grounds for the card to choose from at run time; `Background` itself is built without
    // a picture.
    card.NewBackground = "ui/card_ground_rare"_picture;
    card.AnotherBackground = "ui/card_ground_common"_picture;
    card.UpgradeBackground = "ui/card_ground_epic"_picture;
    // The box is 172 wide and 150 + 60 = 210 high: the square picture at the top, and two lines of
    // caption below it. The plate with the kind is anchored to the top edge and takes its size
    // from its text and padding.
    return Box("UnlockCard")
        .Size(UnlockCardWidth, UnlockCardSize + UnlockTitleRoom)
        .Children(Picture().Size(UnlockCardSize).Anchor(Align::Top).As(card.Background),
                  Picture().Size(UnlockCardSize - Space::Wide).Anchor(Align::Top, Space::Tight).As(card.Icon),
                  // It hangs from the picture's foot, so that a name on two lines never climbs onto the picture.
                  Label({}, Type::Caption)
                      .Wrap()
                      .Anchor(Align::Top, {0, -UnlockCardSize})
                      .MaxWidth(UnlockCardWidth)
                      .As(card.Title),
                  OnGround(Ground::Dark, Plate(Palette::Night.Base))
                      .With<StackLayout>()
                      .Child(Label({}, Type::Prose(24)).Name("Kind").MaxWidth(UnlockCardWidth - Space::Normal))
                      .Padding(Space::Tight, 2)
                      .Anchor(Align::Top, {0, 0})
                      .As("Kind", card.UpgradeTypeText));
}

} // namespace Qel::UI
