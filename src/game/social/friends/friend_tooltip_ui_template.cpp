#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::Social {

using namespace Kit;

namespace {

/// Clears the middle of the row that it rises from.
constexpr float Rise = 72;

} // namespace

Node BuildTemplate(FriendTooltipUI& tooltip)
{
    tooltip.TooltipFadeInDuration = Timing::DialogOut;
    tooltip.TooltipYOffset = Rise;
    tooltip.FitToScreenXOffset = tooltip.FitToScreenYOffset = Space::Wide;
    tooltip.RemoveConfirmSettings = {.Title = "friends.remove_confirm.title",
                                     .Description = "friends.remove_confirm.text",
                                     .Btn1Title = "friends.remove",
                                     .Btn2Title = "common.cancel",
                                     .Loses = UI::LosingAnswer::First};
    const Node buttons =
        Row(Button("ShowProfile", Style::Secondary)
                .Label("friends.profile")
                .Small()
                .OnClick(tooltip, &FriendTooltipUI::ShowProfile),
            Button("AddFriend", Style::Primary)
                .Label("friends.add")
                .Small()
                .As(tooltip.AddButton)
                .OnClick(tooltip, &FriendTooltipUI::AddFriend),
            Button("RemoveFriend", Style::Danger)
                .Label("friends.remove")
                .Small()
                .As(tooltip.RemoveButton)
                .OnClick(tooltip, &FriendTooltipUI::RemoveFriend),
            Button("Block", Style::Dark).Label("friends.block").Small().As(tooltip.BlockButton).Inactive())
            .Gap(Space::Normal);
    const Node card = Panel(Column(NameLabel().Tint(Palette::Gold.Light).NoMarkup().As(tooltip.NameText),
                                   Caption("friends.level").As(tooltip.LevelText), buttons)
                                .Gap(Space::Normal)
                                .Padding(Space::Wide))
                          .Name("FriendCard")
                          .Alpha(0)
                          .Anchor(Align::Center)
                          .Pivot(Align::Bottom)
                          .SortingOrder(UI::Layer::Tooltips)
                          .As(tooltip.Canvas)
                          .As(tooltip.TooltipRect)
                          .Inactive();
    return Box("FriendTooltip").Fill().Child(card);
}

} // namespace Qel::Social
