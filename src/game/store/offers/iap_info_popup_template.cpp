#include "engine/motion/figure_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/store/iap_cost_display.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(IAPInfoRewardUI& tile)
{
    constexpr float TileSize = 120;
    return Inset(Column(Icon({}, 88).As(tile.Icon), Number({}, Type::SmallCounter).As(tile.Amount)).Gap(2))
        .Name("Reward")
        .Size(TileSize, TileSize + 32);
}

Node BuildTemplate(IAPInfoPopup& popup)
{
    constexpr float PictureSize = 300;
    const Node picture = Stack(Picture().Size(PictureSize).AlignSelf(Align::Center).As(popup.Icon),
                               UiSkeleton("rigs/chest")
                                   .Name("Chest")
                                   .Size(PictureSize)
                                   .AlignSelf(Align::Center)
                                   .With<LootboxAnimationController>()
                                   .As(popup.LootboxIcon)
                                   .Inactive());
    const Node timer =
        Pill(Icon("icons/time", 48), Label("offer.time_left").Name("Timer").As(popup.TimerText)).As(popup.TimerRoot);
    const Node buy =
        Column(CostDisplayButton("Buy", {popup, &IAPInfoPopup::BuyClicked}).As(popup.BuyButton)).As(popup.BuyRoot);
    const Node bought = Chip("offer.bought").Name("Bought").As(popup.PurchasedMark).Inactive();
    const Node rewards = Row().Name("Rewards").Gap(Space::Normal).As(popup.RewardParent);
    return Dialog(
               popup, {},
               Row(Column(picture, timer).Gap(Space::Normal).Width(PictureSize + Space::Section),
                   Column(Paragraph().Name("Description").As(popup.Description), rewards, Spacer().Grow(), buy, bought)
                       .Gap(Space::Normal)
                       .Width(760))
                   .Gap(Space::Wide))
        .As("Ribbon/Title", popup.Title);
}

} // namespace Qel::UI
