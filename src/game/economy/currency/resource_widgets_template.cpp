/*
 * Builds the node trees for the resource bar, its counters, its tooltip and the plain cost lines,
 * and fills the data those components read later. Each builder takes the component it serves and
 * binds new nodes to that component's Refs through `As`. The bar's builder embeds a counter for
 * each currency and one tooltip, and the cost display embeds its lines in the same way. An
 * embedded counter or cost line must have its currency set before its own builder runs, because
 * pictures and layout are chosen from it. Pictures and text keys come from the game settings at
 * build time.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/store/shop_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

using namespace Kit;
using Currency::CurrencyType;

namespace {

constexpr float CounterWidth = 330;
/// The four dusts fill a bar by themselves, and their counts stay short. Narrower, they leave the player's plate
/// clear on a 16:9 screen.
constexpr float DustCounterWidth = 270;
// Also feeds the tooltip's vertical offset, which starts from half of this height.
constexpr float CounterHeight = 76;
constexpr float IconSize = 92;
// How much of the icon hangs out past the pill's left end. The rest, 92 - 30 = 62, lies over the
// pill and is reserved there as padding.
constexpr float Overhang = 30;
constexpr float PlusSize = 60;
constexpr float FillHeight = 12;

std::string IconOf(CurrencyType currency)
{
    return GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress.Item(currency, "");
}

// Picks the narrower counter. Four dusts at 270 take 1080 before gaps, where four at 330 would
// take 1320.
bool IsDust(CurrencyType currency)
{
    return currency == CurrencyType::CommonDust || currency == CurrencyType::RareDust ||
           currency == CurrencyType::EpicDust || currency == CurrencyType::LegendaryDust;
}

/// Only the currencies with a storage cap show how full it is.
bool HasCap(CurrencyType currency)
{
    return currency == CurrencyType::Food || currency == CurrencyType::Materials;
}

/// A balance of the top band, which the guide leaves in sight whatever she speaks of: her words are often about it.
Node Counter(CurrencyType currency)
{
    return Embed<ResourceWidgetUI>([currency](ResourceWidgetUI& widget) {
               // Set before the build, which reads it for the icon, the width and the fill bar.
               // Without it every counter would be built as the default, Food.
               widget.CurrencyType = currency;
               return BuildTemplate(widget);
           })
        .Name(EnumName(currency))
        .With<Featured>();
}

ResourceTooltipData TooltipOf(CurrencyType currency)
{
    const auto& settings = GameSettingsHolder::Instance().GameSettings;
    // The "received from" fields stay empty here. The add button is enabled for Premium, Food and
    // Materials; since the last two come through HasCap, changing which currencies have a cap
    // changes their shop link too.
    return {.HeaderKey = settings.CurrencyLocalizationTitleKeys.Item(currency, ""),
            .DescKey = settings.CurrencyLocalizationDescriptionKeys.Item(currency, ""),
            .ResourceIcon = IconOf(currency),
            .AddButtonEnabled = currency == CurrencyType::Premium || HasCap(currency)};
}

} // namespace

Node BuildTemplate(ResourceWidgetUI& widget)
{
    // A copy, so that the plus button's handler captures the value itself. Changing the widget's
    // currency after the build leaves the link, the icon and the width as they were.
    const CurrencyType currency = widget.CurrencyType;
    Node figures = Column(Number("0", Type::Counter).As(widget.Text)).Gap(0).Justify(Align::Center).Grow();
    // FillBar is bound only in this branch. For a currency without a cap it stays unbound, so code
    // that uses it has to check it first.
    if (HasCap(currency)) {
        figures.Child(Bar(BarColor::Gold, 0, FillHeight).As("Fill", widget.FillBar));
    }
    const Node plus = IconButton("Add", "icons/plus"_picture, Style::Normal, PlusSize).OnClick(widget, [currency] {
        ShopUI::LinkToCurrency(currency, "plus");
    });
    // The left padding is the 62 of the icon that lies over the pill plus a small gap, so the
    // figures start to the right of the picture.
    const Node pill = Pill(figures, plus)
                          .Padding(IconSize - Overhang + Space::Tight, Space::Tight / 2, Space::Tight, Space::Tight / 2)
                          .Size(IsDust(currency) ? DustCounterWidth : CounterWidth, CounterHeight);
    // The whole counter, icon included, reacts to a tap through ResourceClicked, while the plus
    // inside it has its own handler that goes to the shop.
    return Tappable(
               Stack(pill,
                     Icon(IconOf(currency), IconSize).Name("Icon").Anchor(Align::Left, {-Overhang, 0}).As(widget.Icon)))
        .OnClick(widget, &ResourceWidgetUI::ResourceClicked);
}

Node BuildTemplate(ResourceTooltipUI& tooltip)
{
    constexpr float Width = 560;
    constexpr float PictureSize = 96;
    constexpr float TooltipRoom = 480;
    // Every currency gets an entry, not just those of one set, so the tooltip can explain
    // whichever counter was tapped. None has no counter and is left out.
    for (const CurrencyType currency : EnumValues<CurrencyType>()) {
        if (currency != CurrencyType::None) {
            tooltip.ResourcesData[currency] = TooltipOf(currency);
        }
    }
    // Starts hidden, in keeping with TooltipOf, which gives no source text or picture.
    const Node receivedFrom = Row(Icon().As(tooltip.ReceivedFromIcon), Caption().As(tooltip.ReceivedFromText))
                                  .Gap(Space::Tight)
                                  .As(tooltip.ReceivedFrom)
                                  .Inactive();
    const Node add = Button("AddResource", Style::Normal)
                         .Label("hud.resource.get_more")
                         .Small()
                         .AlignSelf(Align::Right)
                         .As(tooltip.AddButton)
                         .OnClick(tooltip, &ResourceTooltipUI::OnAddClicked);
    const Node content =
        Column(
            Row(Icon({}, PictureSize).As(tooltip.ResourceIcon),
                Column(
                    NameLabel().Tint(Palette::Gold.Light).Align(Align::Left).As(tooltip.Header),
                    Label({}, Type::Prose(Type::SmallName.Size)).Wrap().Align(Align::TopLeft).As(tooltip.Description))
                    .Gap(Space::Tight / 2)
                    .Grow())
                .Gap(Space::Normal)
                .Align(Align::Top),
            receivedFrom, add)
            .Gap(Space::Tight)
            .Padding(Space::Wide)
            .Width(Width);
    tooltip.TooltipFadeInDuration = Timing::DialogOut;
    tooltip.FitToScreenXOffset = tooltip.FitToScreenYOffset = Space::Wide;
    // Hangs under the tapped counter, its tail pointing up at it.
    tooltip.TooltipYOffset = -(CounterHeight / 2 + Space::Wide);
    const Node tail =
        Icon("icons/arrow_up"_picture, Space::Wide * 2).Anchor(Align::Top, {0, Space::Wide}).As(tooltip.TailTransform);
    // The room that it is kept within reaches well below the bar, which is only as tall as a counter.
    Node room = Box("ResourceTooltip").Fill();
    // Moves the lower edge 480 below the bar's own. With a bar 76 tall, the room is 556 tall.
    room.Get<RectTransform>().SetOffsetMin({0, -TooltipRoom});
    // Alpha 0 keeps the panel unseen until it is faded in through the bound canvas. With the pivot
    // on its top edge, a longer description makes the panel grow downwards instead of up over the
    // counter.
    return room.Child(Panel(content)
                          .Child(tail)
                          .Alpha(0)
                          .As(tooltip.Canvas)
                          .Anchor(Align::Center)
                          .Pivot(Align::Top)
                          .SortingOrder(Layer::Tooltips));
}

Node BuildTemplate(ResourcesBarUI& bar)
{
    // Sets overlap: Food is in two and Premium in three. They list currencies rather than own
    // counters, so one counter serves each set that names it. Trophies is in none of them.
    bar.ResourceBars = {
        {ResourceBarType::Base, {{CurrencyType::Food, CurrencyType::Materials, CurrencyType::Premium}}},
        {ResourceBarType::Hero, {{CurrencyType::Food, CurrencyType::TrainingSupplies, CurrencyType::Premium}}},
        {ResourceBarType::Item,
         {{CurrencyType::CommonDust, CurrencyType::RareDust, CurrencyType::EpicDust, CurrencyType::LegendaryDust}}},
        {ResourceBarType::Friend, {{CurrencyType::FriendCoins, CurrencyType::Premium}}},
    };
    Node row = Row().Name("Counters").Gap(Space::Section).Justify(Align::Right);
    // One counter for each currency, whatever the set, collected in ResourceWidgets in the order
    // of the enum. That order differs from the order inside a set, so a widget has to be found by
    // its currency and not by a set's index.
    for (const CurrencyType currency : EnumValues<CurrencyType>()) {
        if (currency != CurrencyType::None) {
            row.Child(Counter(currency).As(bar.ResourceWidgets));
        }
    }
    return Box("ResourceBar").Children(row.Fill(), Embed<ResourceTooltipUI>().As(bar.ResourceTooltip));
}

Node BuildTemplate(CurrencyItemUI& item)
{
    return Amount(IconOf(item.CurrencyType)).As("Value", item.Count);
}

Node BuildTemplate(MultiCurrencyDisplayUI& display)
{
    Node row = Row().Gap(Space::Wide);
    for (const CurrencyType currency : {CurrencyType::Food, CurrencyType::Materials}) {
        // Indexing creates the entry, so the map ends up with exactly the currencies of this list,
        // and another one added to the list gets its line without further changes here.
        Ref<CurrencyItemUI>& slot = display.CurrencyItems[currency];
        row.Child(Embed<CurrencyItemUI>([currency](CurrencyItemUI& item) {
                      // Set first, as for a counter, since the line's icon is picked from it.
                      item.CurrencyType = currency;
                      return BuildTemplate(item);
                  }).As(slot));
    }
    return row;
}

} // namespace Qel::UI
