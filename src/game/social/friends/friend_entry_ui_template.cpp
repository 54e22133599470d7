#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/social/friends/friend_entry_ui.h"
#include "game/social/gifts/friend_gift_controls.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float EntryWidth = 1080;
constexpr float EntryHeight = 132;
constexpr float AvatarSize = 108;

/// The frame's ground, the face cut to it, and the frame.
Node AvatarBox(AvatarImages& avatar)
{
    return Box("Avatar")
        .Size(AvatarSize)
        .Children(Picture("ui/card_ground_common"_picture).Fill().As(avatar.FrameBackground),
                  Box().Fill(Space::Tight).Clip().Child(Picture().Fill().As(avatar.Portrait)),
                  Picture("ui/card_frame_common"_picture).Fill().As(avatar.Frame));
}

template <class Content, class Build>
Node RowContent(FriendEntryUI& entry, FriendsTabCategory tab, Build build)
{
    return Embed<Content>([&](Content& content) {
               content.EntryWidth = EntryWidth;
               return build(content).Name(EnumName(tab)).As(content.ContentRoot);
           })
        .As(entry.TabSpecificContent.Set(tab, {}));
}

} // namespace

Node BuildTemplate(FriendEntryUI& entry)
{
    const Node invite = RowContent<FriendEntryUIInviteContent>(entry, FriendsTabCategory::Invite, [](auto& content) {
        return Row(
            Button("Invite", Style::Primary)
                .Label("friends.invite")
                .Small()
                .As(content.InviteButton)
                .OnClick(content, &FriendEntryUIInviteContent::AddFriend),
            Chip("friends.request_pending", Palette::Blue.Shade).Name("Pending").As(content.PendingRequestTag),
            Chip("friends.already_friends", Palette::Teal.Shade).Name("AlreadyFriends").As(content.AlreadyFriendsTag));
    });
    const Node request =
        RowContent<FriendEntryUIRequestContent>(entry, FriendsTabCategory::Requests, [](auto& content) {
            return Row(Button("Decline", Style::Danger)
                           .Label("friends.decline")
                           .Small()
                           .OnClick(content, &FriendEntryUIRequestContent::DeclineRequest),
                       Button("Accept")
                           .Label("friends.accept")
                           .Small()
                           .OnClick(content, &FriendEntryUIRequestContent::AcceptRequest))
                .Gap(Space::Normal);
        });
    const Node manage = RowContent<FriendEntryUIManageContent>(entry, FriendsTabCategory::Manage,
                                                               [](auto& content) { return ManageContent(content); });
    const Node who = Column(NameLabel().Align(Align::Left).NoMarkup().As(entry.DisplayName),
                            Caption("friends.level").Align(Align::Left).As(entry.LevelText))
                         .Gap(Space::Tight)
                         .Grow();
    Node row = Tappable(Plate(Palette::Plaster.Light)
                            .Child(OnGround(Ground::Parchment,
                                            Row(AvatarBox(entry.Avatar), who, Stack(invite, request, manage))
                                                .Gap(Space::Wide)
                                                .Padding(Space::Wide, Space::Tight)
                                                .Fill()))
                            .Size(EntryWidth, EntryHeight))
                   .Name("FriendEntry")
                   .OnClick(entry, &FriendEntryUI::ShowTooltip);
    for (const auto& [tab, content] : entry.TabSpecificContent) {
        content->EntryRoot = row.GetObject().GetComponent<RectTransform>();
    }
    return row;
}

} // namespace Qel::UI
