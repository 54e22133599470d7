#include "engine/motion/figure_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/store/iap_cost_display.h"
#include "game/store/shop_entry_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(ShopEntryUI& entry)
{
    constexpr float Width = 320;
    constexpr float PictureSize = 180;
    constexpr float InfoSize = 64;
    const Node info = IconButton("Info", "icons/info", Style::Dark, InfoSize)
                          .OnClick(entry, &ShopEntryUI::OnInfoButtonClicked)
                          .As(entry.InfoButton)
                          .Anchor(Align::TopRight, 0);
    const Node badge =
        Chip().As("Label", entry.BadgeText).As(entry.Badge).Anchor(Align::TopLeft, Space::Tight).Inactive();
    const Node timedBadge = Chip({}, Palette::Coral.Shade)
                                .Name("DiscountTimer")
                                .As("Label", entry.TimedBadgeText)
                                .As(entry.TimedBadge)
                                .Anchor(Align::TopLeft, Space::Tight)
                                .Inactive();
    const Node discount = Chip(Verbatim(""), Palette::Green.Shade)
                              .Name("Discount")
                              .As("Label", entry.DiscountText)
                              .As(entry.DiscountArea)
                              .Anchor(Align::BottomRight, Space::Tight)
                              .Inactive();
    const Node chest = UiSkeleton("rigs/chest")
                           .Name("Chest")
                           .Size(PictureSize)
                           .AlignSelf(Align::Center)
                           .With<LootboxAnimationController>()
                           .As(entry.LootboxIcon)
                           .Inactive();
    const Node picture = Stack(Picture().Size(PictureSize).AlignSelf(Align::Center).As(entry.Icon), chest, badge,
                               timedBadge, discount, info)
                             .Height(PictureSize);
    const Node subtext = Stack(Paragraph().Name("Subtext").As(entry.SubText),
                               Paragraph()
                                   .With<MultiKeyLocalizedText>([](MultiKeyLocalizedText& text) {
                                       text.Separator = " ";
                                       text.SeparatorEveryElementNumber = 1;
                                       text.LineSeperator = "\n";
                                       text.LineSeparatorEveryElementNumber = ShopEntryUI::MaxResourcesInRow;
                                   })
                                   .Name("Contents")
                                   .As(entry.BundleText))
                             .As(entry.SubTextGO);
    const Node buy = CostDisplayButton("Buy", {entry, &ShopEntryUI::OnBuyClicked}).As(entry.CostDisplay);
    return Panel(Column(NameLabel().As(entry.TitleText), picture, subtext, Spacer().Grow(), buy)
                     .Gap(Space::Tight)
                     .Padding(Space::Normal))
        .Name("ShopEntry")
        .Width(Width)
        .MinSize(Width, 0);
}

} // namespace Qel::UI
