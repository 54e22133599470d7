/*
 * Builds the looks of the two item cards. ItemCard makes the shared face and binds the fields
 * common to both; the small card only makes it tappable, while the workshop's card adds the
 * wearer, next level, stats, prices and a blocker with its three reasons. Much of this starts
 * hidden, and the card's Setup turns on what applies, so the initial states here and the switches
 * there have to match.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float BadgeSize = 52;
/// Of the card's width.
constexpr float IconShare = 0.66f;

} // namespace

Node ItemCard(ItemGalleryUIItem& card, float width, float height)
{
    Node portrait = Portrait(width, height).As("Ground", card.Background).As("Frame", card.Frame);
    // An item stands whole in the middle of its card, rather than filling it as a face does.
    Node face = Node(portrait.Part("Face"));
    face.With<Image>([](Image& image) { image.Fit = ImageFit::Contain; });
    // The insets leave the icon 66% of the card both ways. On a 216 by 248 card the sides take
    // 36.72 each, leaving 142.56, and the uneven vertical insets of 29.76 and 54.56 leave 163.68.
    face.Fill(width * (1 - IconShare) / 2, height * 0.12f, width * (1 - IconShare) / 2, height * 0.22f).As(card.Icon);
    Node marker = Icon("icons/arrow_up"_picture, BadgeSize).Name("CanUpgrade").Anchor(Align::BottomRight, Space::Tight);
    // The lock switches the marker it sits on, so unlocking through LevelUpWidgets shows the whole
    // arrow. It has to be added before the marker is bound to that list below, which holds
    // lockable widgets.
    marker.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) { lock.Target = marker.Get<SceneObject>(); });
    marker.Inactive();
    const Node level = Number({}, Type::SmallCounter).Name("Level").As(card.CurrentLevel);
    portrait.Children(
        Icon({}, BadgeSize).Name("Type").As(card.ItemTypeBadge).Anchor(Align::TopLeft, Space::Tight),
        Icon({}, BadgeSize * 0.8f).Name("Rarity").As(card.RankBadge).Anchor(Align::BottomLeft, Space::Tight),
        PillRow(Row(level)).Name("LevelPill").Anchor(Align::Bottom, {0, Space::Tight}), marker.As(card.LevelUpWidgets),
        NotificationDot(UINotificationType::ItemGallery, false).As(card.NewItemNotification));
    return portrait;
}

Node BuildTemplate(ItemGalleryUIItem& card)
{
    // The name given here is only the template's; Setup renames the card after its item.
    return Tappable(ItemCard(card, ItemGalleryUIItem::CardWidth, ItemGalleryUIItem::CardHeight))
        .OnClick(card, &ItemGalleryUIItem::Select)
        .Name("ItemCard")
        .With<Animations::GalleryUIItemAnimations>()
        .As(card.AnimationsController);
}

} // namespace Qel::UI

namespace Qel::UI {

namespace {

constexpr float DetailedFaceHeight = 210;
constexpr float WearerSize = 96;
constexpr float RankStarSize = 28;

// One reason for a blocked card, hidden until ShowBlockingState picks it. The label is always
// called "Text" so that a caller can reach it by path under the mark's own name.
Node Mark(std::string name, std::string_view icon, const Wording& wording, Ref<SceneObject>& field)
{
    return Column(Icon(icon, 72), Label(wording, Type::SmallName).Wrap().Name("Text"))
        .Name(std::move(name))
        .Gap(Space::Tight)
        .As(field)
        .Inactive();
}

/// The amount after its currency's icon, both of the price's text.
Node Price(std::string name, Ref<Text>& text, Ref<Localization::LocalizedText>& price)
{
    // Both references point at one node: the localized text writes the amount, and the plain text
    // takes its colour and font material.
    return Number({}, Type::Counter).Name(std::move(name)).With<LocalizedText>().As(text).As(price);
}

} // namespace

Node BuildTemplate(ItemGalleryUIItemDetailed& card)
{
    // Fetched while the template is built, so RefreshCostColor has it ready for a price that is
    // out of reach.
    card.CantAffordColor = GameSettingsHolder::Instance().ColorSettings.GetCostColors(false).NormalColor;
    // The shared face at 182.7 by 210. Its upgrade arrow comes along too, but stays hidden while
    // the card has an override, because Setup only lights it without one.
    Node face = ItemCard(card, DetailedFaceHeight * 0.87f, DetailedFaceHeight);
    // Hidden as a whole, so the empty pictures and numbers inside do not show for an item nobody
    // wears.
    const Node wearer = Box("Wearer")
                            .Size(WearerSize)
                            .Children(Picture().Name("Ground").Fill(4).As(card.HeroBackground),
                                      Picture().Name("Face").Fill(6).As(card.HeroFace),
                                      Picture().Name("Frame").Fill().As(card.HeroBorder),
                                      Number({}, Type::SmallCounter)
                                          .Name("Level")
                                          .As(card.HeroLevel)
                                          .Anchor(Align::Bottom, {0, -Space::Tight}),
                                      Row(Icon("icons/star"_picture, RankStarSize),
                                          Number({}, Type::SmallCounter).Name("Rank").As(card.HeroRank))
                                          .Name("RankRow")
                                          .Anchor(Align::Top, {0, Space::Normal}))
                            .Anchor(Align::TopRight, 0)
                            .As(card.EquippedHeroRoot)
                            .Inactive();
    const Node next =
        Row(Icon("icons/arrow_up"_picture, 44), Number({}, Type::Counter).Name("NextLevel").As(card.NextLevelText))
            .Name("NextLevelShield")
            .Gap(Space::Tight)
            .As(card.NextLevelShield);
    const Node stats = Column().Name("Stats").Gap(Space::Tight).As(card.StatInfoParent);
    // The field called Button is this row of prices, not the tappable panel. Hiding it does not
    // stop taps; the check in Select does.
    const Node prices =
        Row(Price("Materials", card.TextMat, card.PriceMat), Price("Dust", card.TextDust, card.PriceDust))
            .Name("Prices")
            .Gap(Space::Wide)
            .As(card.Button);
    // Starts hidden, so the card counts as unblocked until ShowBlockingState says otherwise. It
    // ignores the pointer, so a tap still reaches the card, where Select returns early.
    const Node blocker =
        Plate(Palette::Dim)
            .Name("Blocker")
            .Fill()
            .IgnoresPointer()
            .Child(Column(
                Mark("MaxLevel", "icons/crown"_picture, "itemupgrade.max_level", card.MaxLevel),
                Mark("HeroLevel", "icons/lock"_picture, "itemupgrade.hero_level", card.HeroLevelBlocker),
                Mark("UpgradeWorkshop", "icons/anvil"_picture, "itemupgrade.workshop_level", card.UpgradeBuilding)))
            .As(card.Blocker)
            .Inactive();
    // The path follows the names given in Mark and in the call above; renaming either one loses
    // the binding for the workshop level.
    Node(blocker).As("UpgradeWorkshop/Text", card.UggradeBuildingText);
    // Hidden until needed: EnableBlocker shows it on a blocked card, while an improvable one uses
    // its room for the stats and the price.
    const Node typeIcon = Icon({}, 56).Name("TypeIcon").Anchor(Align::BottomLeft, Space::Normal).Inactive();
    Node(typeIcon).As(card.ItemTypeIcon);
    const Node body = Column(face, NameLabel().Name("Name").As(card.ItemName), next, stats, Spacer(), prices)
                          .Gap(Space::Tight)
                          .Padding(Space::Normal);
    // The blocker is a sibling of the body rather than part of its column, so it can fill the
    // whole panel without pushing the other rows about.
    return Tappable(Panel(Stack(body, typeIcon, wearer, blocker))
                        .Size(ItemGalleryUIItemDetailed::CardWidth, ItemGalleryUIItemDetailed::CardHeight))
        .OnClick(card, &ItemGalleryUIItemDetailed::Select)
        .Name("ItemCard")
        .With<Animations::GalleryUIItemAnimations>()
        .As(card.AnimationsController);
}

} // namespace Qel::UI
