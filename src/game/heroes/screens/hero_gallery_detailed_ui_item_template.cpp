/*
 * Builds the node tree of the training card: the portrait on the left, the next level, stats,
 * prices and train button on the right, and a blocker over everything. The tree binds its nodes to
 * the card's fields, through which the card later fills in figures and switches parts on and off.
 * Reasons and blocker start inactive, and the stats column starts empty until the card adds its
 * rows.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_gallery_detailed_ui_item.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PortraitWidth = 232;
constexpr float PortraitHeight = 308;
/// Room for "Resistencia 12.4% → 12.6%" at full size.
constexpr float DetailsWidth = 480;
constexpr float SignSize = 96;
// With 232 for the portrait and 480 for the details, 776 leaves 64 for the gap and the two side
// paddings. Changing one of these widths or spacings means adjusting another, or the build stops
// here.
static_assert(HeroGalleryDetailedUIItem::CardWidth == PortraitWidth + Space::Normal + DetailsWidth + 2 * Space::Wide,
              "the card is the portrait and the details side by side on a panel");

/// An amount whose figure is a text key's value, so that the tutorial can say "Free" in its place.
Node Price(std::string name, std::string_view icon, Ref<Localization::LocalizedText>& price, Ref<Text>& text)
{
    Node amount = Amount(icon, {}, Type::SmallCounter.Size).Name(std::move(name));
    // The key gives the text a slot for a value, which ChangeValues fills with the cost. MakeFree
    // swaps the key itself.
    amount.Part("Value").With<Localization::LocalizedText>(
        [](Localization::LocalizedText& value) { value.Key = "panel.value"; });
    // One part is bound twice: as the localized text that sets the figure, and as the plain text
    // whose colour and font material show whether the cost can be paid.
    return amount.As("Value", price).As("Value", text);
}

// A sign above its words, bound as a whole to the field so that a single SetActive shows or hides
// both. The words wrap to stay narrower than the details column.
Node Reason(std::string name, std::string_view icon, Node caption, Ref<SceneObject>& field)
{
    return Column(Icon(icon, SignSize), caption.Name("Words").Wrap().MaxWidth(DetailsWidth - Space::Section))
        .Name(std::move(name))
        .Gap(Space::Normal)
        .Align(Align::Center)
        .As(field)
        .Inactive();
}

} // namespace

Node BuildTemplate(HeroGalleryDetailedUIItem& card)
{
    // The words go with the badge: a hero at the top level has no next level to name.
    const Node next =
        Row(Label("training.next_level"), LevelBadge({}, 64).Name("Badge").As("Level", card.NextLevelText))
            .Name("NextLevel")
            .Gap(Space::Tight)
            .As(card.NextLevelShield);
    // AddStatRows instantiates its rows under this node.
    const Node stats = Column().Name("Stats").Gap(Space::Tight / 2).As(card.StatInfoParent);
    const Node prices =
        Row(Price("Food", "icons/currency_food"_picture, card.PriceFood, card.TextFood),
            Price("Supplies", "icons/currency_training_supplies"_picture, card.PriceTraining, card.TextTraining))
            .Gap(Space::Wide);
    const Node train = Button("Train", Style::Primary)
                           .Label("training.train")
                           .Small()
                           .As(card.Button)
                           .OnClick(card, &HeroGalleryDetailedUIItem::SelectForTraining);
    // The four reasons lie in the same place, which works because Setup activates at most one. The
    // hospital words are bound apart from the base card's hospital blocker, so Setup has to switch
    // both.
    const Node reasons =
        Stack(Reason("LvlMaxed", "icons/crown"_picture, Caption("training.max_level"), card.LvlMaxed),
              Reason("BuildingLvlRequired", "icons/lock"_picture,
                     Caption("training.requires_yard").As(card.TrainingYardLevelRequired), card.BuildingLvlRequired),
              Reason("RankTooLow", "icons/star"_picture, Caption("training.rank_too_low"), card.RankTooLow),
              Reason("InHospital", "icons/hospital"_picture, Caption("training.in_hospital"), card.InHospitalReason));
    const Node blocker = Tappable(Plate(Palette::Dim).Child(reasons))
                             .Name("Blocker")
                             .Fill()
                             .OnClick(card, &HeroGalleryDetailedUIItem::OnBlockerClicked)
                             .As(card.Blocker)
                             .Inactive();
    // The spacer takes up the free height, which keeps prices and button at the bottom however
    // many stat rows there are.
    const Node details = Column(next, stats, Spacer(), prices, train)
                             .Gap(Space::Tight)
                             .Align(Align::Center)
                             .Padding(Space::Normal)
                             .Width(DetailsWidth);
    // The portrait does not take taps, as choosing goes through the train button. The blocker is a
    // child of the panel and not of the row, so that it covers portrait and details alike.
    return Panel(Row(HeroCard(card, PortraitWidth, PortraitHeight, /*tappable*/ false), details).Gap(Space::Normal))
        .Name("TrainingCard")
        .Width(HeroGalleryDetailedUIItem::CardWidth)
        .Height(HeroGalleryDetailedUIItem::CardHeight)
        .Child(blocker);
}

} // namespace Qel::UI
