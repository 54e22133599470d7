#include "engine/assets/catalogue.h"
#include "engine/motion/figure_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/store/iap_cost_display.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/animations/add_tweens.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float Width = 320;
/// The offers and the events' packs and chests have words of their own under their pictures, and their tabs hold
/// only a few of them.
constexpr float OfferWidth = 440;
constexpr float PictureSize = 180;
constexpr float InfoSize = 64;
/// Room for "159h 59m".
constexpr float TimerWidth = 200;
/// A discount's countdown stands in a card's corner, so its room is that of the card.
constexpr float DiscountTimerWidth = 140;
/// As tall as the room of a 16:9 screen, so that a taller screen does not draw the cards out into poles.
constexpr float MostHeight = 780;
/// A chest stands larger in its ground than another offer's picture.
constexpr float ChestSize = 260;

constexpr std::string_view BundleAddress = "UI/Shop/Bundle";
constexpr std::string_view EventBundleAddress = "UI/Shop/EventBundle";
constexpr std::string_view LootboxAddress = "UI/Shop/Lootbox";
constexpr std::string_view EventLootboxAddress = "UI/Shop/EventLootbox";
constexpr std::string_view OfferAddress = "UI/Shop/Offer";
constexpr std::string_view TimedOfferAddress = "UI/Shop/TimedOffer";
constexpr std::string_view OfferwallAddress = "UI/Shop/Offerwall";

/// What every kind of card has around its picture and under it. `picture` is the kind's own; `lines` come under it.
/// The picture takes the room that the lines leave, so that no card stands empty between its words and its price.
Node Card(ShopEntryUI& entry, Node picture, std::vector<Node> lines, float width = Width)
{
    const Node info = IconButton("Info", "icons/info"_picture, Style::Dark, InfoSize)
                          .OnClick(entry, &ShopEntryUI::OnInfoButtonClicked)
                          .As(entry.InfoButton)
                          .Anchor(Align::TopRight, 0);
    // Under the picture, clear of the info button.
    const Node badges = Row().Name("Badges").Anchor(Align::BottomLeft, Space::Tight).As(entry.BadgeParentTransform);
    const Node timedBadge = Embed<ShopTimedBadgeUI>()
                                .Name("DiscountTimer")
                                .As(entry.TimedBadge)
                                .Anchor(Align::TopLeft, Space::Tight)
                                .Inactive();
    const Node discount = Chip(Verbatim(""), Palette::Green.Shade)
                              .Name("Discount")
                              .As("Label", entry.DiscountText)
                              .As(entry.DiscountArea)
                              .Anchor(Align::BottomRight, Space::Tight)
                              .Inactive();
    const Node stage = Stack(picture.AlignSelf(Align::Center), badges, timedBadge, discount, info)
                           .Name("Stage")
                           .MinSize(0, PictureSize)
                           .Grow();
    std::vector<Node> shown = {stage};
    shown.insert(shown.end(), lines.begin(), lines.end());
    // The offer's own ground, its rays behind the picture and its lines, from under the title down to the price.
    const Node ground = Picture().Name("Ground").IgnoresPointer().Fill().As(entry.Background);
    const Node face = Stack(ground, Column(shown).Gap(Space::Tight).Padding(0, 0, 0, Space::Normal)).Grow();
    return Animations::CardEntrance(
        Panel(Column(NameLabel().As(entry.TitleText), face,
                     CostDisplayButton("Buy", {entry, &ShopEntryUI::OnBuyClicked}).As(entry.CostDisplay))
                  .Gap(Space::Tight)
                  .Padding(Space::Normal))
            .Name("ShopEntry")
            .Width(width)
            .MinSize(width, 0)
            .MaxHeight(MostHeight),
        entry.Animations);
}

/// The time left of the event that the offer belongs to, under its picture.
Node EventTimer(ShopEntryUI& entry)
{
    return Embed<ShopEntryEventTimer>().As(entry.EventTimer).AlignSelf(Align::Center);
}

Node OfferPicture(ShopEntryUI& entry)
{
    return Picture().Name("Picture").Size(PictureSize).As(entry.Icon);
}

Node Subtext(ShopEntryUI& entry)
{
    return Stack(Paragraph().Name("Subtext").As(entry.SubText)).As(entry.SubTextGO);
}

/// Every countdown of a card reads alike: its time beside an hourglass, in a pill. `width` is the room of its words.
Node TimeLeftPill(Ref<Localization::LocalizedText>& text, float width)
{
    return Pill(Icon("icons/time"_picture, 48), Label("offer.time_left").Name("Timer").MinSize(width, 0).As(text));
}

/// The time left of the timed offer on show, where another card has the time left of its event.
Node TimedOfferTimer(ShopEntryUI& entry)
{
    return TimeLeftPill(entry.SubText, TimerWidth).Name("OfferTimer").AlignSelf(Align::Center).As(entry.SubTextGO);
}

} // namespace

Node BuildTemplate(ShopTimedBadgeUI& badge)
{
    return TimeLeftPill(badge.Timer, DiscountTimerWidth).Name("TimedBadge");
}

Node BuildTemplate(ShopEntryEventTimer& timer)
{
    return TimeLeftPill(timer.timerText, TimerWidth).Name("EventTimer").With<LockableUIGroup>().As(timer.TimerLock);
}

Node BuildTemplate(ShopEntryBadgeUI& badge)
{
    return Chip().Name("Badge").As("Label", badge.BadgeText);
}

Node BuildTemplate(OfferContentUI& content)
{
    return Picture().Name("OfferContent").Size(PictureSize).As(content.Icon);
}

Node BuildTemplate(ShopEntryUI& entry)
{
    return Card(entry, OfferPicture(entry), {Subtext(entry)});
}

Node BuildTemplate(ShopBundleUI& entry)
{
    const Node contents = Paragraph()
                              .With<MultiKeyLocalizedText>([](MultiKeyLocalizedText& text) {
                                  text.Separator = " ";
                                  text.SeparatorEveryElementNumber = 1;
                                  text.LineSeperator = "\n";
                                  text.LineSeparatorEveryElementNumber = ShopBundleUI::MaxResourcesInRow;
                              })
                              .Name("Contents")
                              .As(entry.BundleText);
    // The plain subtext is there for the kind's own use, but a bundle only lists its currencies.
    const Node subtext = Stack(contents, Paragraph().Name("Subtext").As(entry.SubText).Inactive()).As(entry.SubTextGO);
    return Card(entry, OfferPicture(entry), {subtext});
}

Node LootboxCard(ShopLootboxUI& entry, std::vector<Node> lines, float width = Width)
{
    const Node chest = UiSkeleton("rigs/chest"_rig)
                           .Name("Chest")
                           .Size(ChestSize)
                           .With<LootboxAnimationController>()
                           .As(entry.LootboxIcon)
                           // Short of the chest's right edge, where the info button would cover the dot.
                           .Child(Box("DotCorner")
                                      .Size(ChestSize - InfoSize, ChestSize)
                                      .Anchor(Align::TopLeft, 0)
                                      .IgnoresPointer()
                                      .Child(NotificationDot(UINotificationType::DailyLootbox).As(entry.Notification)));
    return Card(entry, chest, std::move(lines), width);
}

Node BuildTemplate(ShopLootboxUI& entry)
{
    return LootboxCard(entry, {Subtext(entry)});
}

namespace {

/// An offer's card, with the line that its kind shows over the offer's description.
Node OfferCard(ShopOfferUI& entry, Node line)
{
    const Node content = Box("OfferContentRoot").Size(PictureSize).As(entry.OfferContentSpawnRoot);
    return Card(entry, content, {std::move(line), Paragraph().Name("Description").As(entry.Description)}, OfferWidth);
}

} // namespace

Node BuildTemplate(ShopOfferUI& entry)
{
    return OfferCard(entry, Subtext(entry));
}

void AddShopEntryTemplates(Catalogue& catalogue)
{
    catalogue.Add(BundleAddress, Template<ShopBundleUI>::Own());
    catalogue.Add(EventBundleAddress, Template<ShopEventBundleUI>([](ShopEventBundleUI& entry) {
                      return Card(entry, OfferPicture(entry), {EventTimer(entry), Subtext(entry)}, OfferWidth);
                  }));
    catalogue.Add(LootboxAddress, Template<ShopLootboxUI>::Own());
    catalogue.Add(EventLootboxAddress, Template<ShopLootboxUI>([](ShopLootboxUI& entry) {
                      return LootboxCard(entry, {EventTimer(entry), Subtext(entry)}, OfferWidth);
                  }));
    catalogue.Add(OfferAddress, Template<ShopOfferUI>::Own());
    catalogue.Add(TimedOfferAddress, Template<ShopTimedOfferUI>([](ShopTimedOfferUI& entry) {
                      return OfferCard(entry, TimedOfferTimer(entry));
                  }));
    catalogue.Add(OfferwallAddress, Template<OfferwallUI>([](OfferwallUI& entry) {
                      return BuildTemplate(static_cast<ShopEntryUI&>(entry));
                  }));
    catalogue.Add<ShopEntryBadgeUI>();
    catalogue.Add<OfferContentUI>();
}

} // namespace Qel::UI
