/*
 * Builds the full screen around a set of timed slots, and the card for one slot. The functions
 * take the popup or card component and bind the built parts to its `Ref` fields, which its methods
 * later fill; the click callbacks come from the caller. `TimedActionScreen` wraps content that the
 * caller has already built, so the cards are made first, optionally set in a row with `FewPlaces`.
 * Parts left out by a flag leave their fields unbound.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/ui/timed_action_pieces.h"
#include "game/base/ui/timed_action_popup.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// Of the picture's width.
constexpr float PortraitShape = 200.0f / 248.0f;
constexpr float BadgeSize = 56;
constexpr float StarSize = 30;
constexpr float BarHeight = 40;
constexpr float ActionWidth = 560;
/// The value of a price that a text key shows, so that "Free" can take its place.
constexpr std::string_view PriceKey = "panel.value";

// Adds localized text to the price that the button already has, so `Price` must have been called
// on it before. The key is copied into the component's own string.
Node LocalizedPrice(Node button, std::string_view key)
{
    button.Part("Price").With<LocalizedText>([key](LocalizedText& text) { text.Key = std::string(key); });
    return button;
}

} // namespace

Node TimedActionScreen(TimedActionPopup& popup, const Wording& title, bool withHeader, const Node& content,
                       const TimedActionButtons& buttons)
{
    // Without the header no level cap is built and `popup.HeaderText` stays unset, so a screen
    // without one must not write to it.
    Node description = Row(Paragraph().Name("Description").Grow().As(popup.DescriptionText)).Gap(Space::Wide);
    if (withHeader) {
        description.Child(Chip("timed.level_cap", Palette::Teal.Shade).Name("LevelCap").As("Label", popup.HeaderText));
    }
    const Node ad = Button("AdSkip", Style::Secondary)
                        .Label(buttons.AdLabelKey)
                        .Icon("icons/advert"_picture)
                        .Restylable()
                        .As("Label", popup.AdSkipText)
                        .As(popup.AdSkipButton)
                        .OnClick(buttons.AdSkip)
                        .Width(ActionWidth);
    // The price gets its text key before the binding below, because `PremiumText` refers to the
    // localized text that `LocalizedPrice` adds. That key is what gives way to "Free" and later
    // returns.
    Node premium = LocalizedPrice(Button("FinishAll", Style::Premium)
                                      .Label("timed.finish_all")
                                      .Price("icons/currency_premium"_picture)
                                      .Restylable(),
                                  PriceKey);
    // The discount badge is a child of the button, hung at its corner, so it moves with it. "-0%"
    // only holds the place until `ShowDiscount` writes the real figure.
    premium.As("Price", popup.PremiumText)
        .As("PriceIcon", popup.PremiumSkipPriceIcon)
        .As(popup.PremiumSkipButton)
        .OnClick(buttons.PremiumSkip)
        .Width(ActionWidth)
        .Child(Chip(Verbatim("-0%"), Palette::Coral.Base)
                   .Name("Discount")
                   .As("Label", popup.PremiumHeaderText)
                   .As(popup.DiscountBadge)
                   .Anchor(Align::TopRight, {Space::Normal, -Space::Normal}));
    // Both buttons have the same fixed width; the content above them grows into the height that
    // description and buttons leave.
    const Node actions = Row(ad, premium).Name("Actions").Gap(Space::Section);
    return Screen(popup, title,
                  Column(description, Node(content).Grow(), actions)
                      .Gap(Space::Wide)
                      // The frame keeps the room at the sides: the hospital's five beds take all the rest on a squarer
                      // screen.
                      .Padding(0, Space::Wide, 0, Space::Section));
}

Node TimedSlotCard(TimedSlotCardUI& card, TimedSlotCardParts parts)
{
    // The panel pads its content by `Space::Normal` on both sides, so the portrait gets the card's
    // width less twice that. The height follows from the shape: a portrait 248 wide is 200 high.
    const float portraitWidth = parts.Width - 2 * Space::Normal;
    const Node portrait =
        Portrait(portraitWidth, portraitWidth * PortraitShape)
            .As("Face", card.HeroImage)
            .As("Ground", card.Background)
            .As("Frame", card.Border)
            .Children(Icon({}, 56).Name("Class").As(card.ClassIcon).Anchor(Align::TopLeft, Space::Tight),
                      Icon({}, 48).Name("Rarity").As(card.RankShield).Anchor(Align::TopRight, Space::Tight),
                      Stars(StarWidget::HeroRankCount, StarSize).As(card.RankImages).Dock(Align::Bottom, Space::Tight));
    Node bar = Bar(BarColor::Progress, 0, BarHeight).Name("Progress").Grow().As("Fill", card.HealthbarFillImage);
    // The bar's text becomes localized before it is bound, since `HealthbarText` refers to the
    // component added here. It has to carry a time at first and a key when done.
    bar.Part("Value").With<LocalizedText>();
    bar.As("Value", card.HealthbarText);
    // The bar runs from the level now to the next one.
    Node progress = Row(LevelBadge({}, BadgeSize).Name("Level").As("Level", card.Level), bar).Gap(Space::Tight);
    // Without a next level, `NextLevel` and `NextLevelShield` stay unset. The card's methods check
    // for that before they use them.
    if (parts.WithNextLevel) {
        progress.Child(
            LevelBadge({}, BadgeSize).Name("NextLevel").As("Level", card.NextLevel).As(card.NextLevelShield));
    }
    Node finish = Row(Button("FinishNow", Style::Premium)
                          .Price("icons/currency_premium"_picture)
                          .Small()
                          .As("Price", card.SkipPrice)
                          .As(card.InstantFinishTrainButton)
                          .OnClick(parts.FinishNow))
                      .Name("FinishArea")
                      .Gap(Space::Tight)
                      .As(card.InstantFinishArea);
    // The extra button joins the finish area, so `ShowDone` hides it together with the finish-now
    // button.
    if (parts.Extra) {
        finish.Child(*parts.Extra);
    }
    // Claim and finish share one place in a stack. The claim starts hidden, and `ShowDone` swaps
    // the two when the time is up.
    const Node claim = Button("Claim", Style::Primary)
                           .Label(parts.ClaimKey)
                           .Small()
                           .OnClick(parts.Claim)
                           .As(card.DoneButton)
                           .Inactive();
    // The order of the calls is the order on the card: portrait, progress, then the details if
    // given, and the buttons last. The whole look starts hidden until `ShowFilled` chooses between
    // it and the empty one.
    Node filled = Column(portrait, progress);
    if (parts.Details) {
        filled.Child(*parts.Details);
    }
    // A card taller than what it holds keeps it in the middle, as the empty look does.
    filled.Child(Stack(finish, claim))
        .Name("Filled")
        .Gap(Space::Tight)
        .Justify(Align::Center)
        .As(card.BgWithHero)
        .Inactive();
    // Each place is read beside the others, whom it holds and how far along, or that it is free.
    return Panel(Stack(filled, parts.Empty.Name("Empty").As(card.BgWithoutHero)).Padding(Space::Normal))
        .Size(parts.Width, parts.Height)
        .With<Featured>();
}

Node FewPlaces(const std::vector<Node>& places)
{
    return GrowingRoom(Row(places).Name("Places").Gap(Space::Section));
}

Node EmptySlotLook(std::string_view icon, const Node& caption, float signSize)
{
    // The spacers above and below share the free height, which keeps sign and caption in the
    // middle of a card of any height.
    return Column(Spacer(), Icon(icon, signSize).Name("Sign"), caption, Spacer())
        .Gap(Space::Normal)
        .Align(Align::Center);
}

} // namespace Qel::UI
