/*
 * Builds the node trees for the social popup and for its short message strip, and binds the built
 * parts to the references held by their components. The popup's friends content comes first, then
 * the tab that points at it, then the screen around both. Inside the content the list spawner is
 * made before the search that refers to it, and the tabs come after the spawner, the search and
 * the gift panel because they refer to all three. Reordering these steps would leave a reference
 * with nothing to bind to.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/social/friends/social_popup.h"
#include "game/social/gifts/friend_gift_controls.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float StripWidth = 720;

// The contents are registered with the tab, not placed under it: each stays where the layout puts
// it, and the tab just keeps its object. A tab without contents of its own, such as Requests,
// leaves the list empty.
Node FriendsTab(FriendsTabsController& tabs, FriendsTabCategory category, std::string name, const Wording& label,
                std::vector<Node> contents = {})
{
    Node tab = TabFor<FriendsTabUI>(tabs, category, Tab(std::move(name), label));
    for (const Node& content : contents) {
        tab.Get<FriendsTabUI>().TabContents.emplace_back(content.GetObject());
    }
    return tab;
}

// Takes the spawner by reference, so the spawner has to be built before the search.
Node Search(FriendsUIListSpawner& spawner)
{
    return Embed<FriendsSearchUI>([&](FriendsSearchUI& search) {
        search.FriendsSpawner = spawner;
        const Node input = InputBox("SearchInput", "friends.search.placeholder").Grow().As(search.Input);
        const Node button = Button("Search", Style::Secondary)
                                .Icon("icons/search"_picture)
                                .Label("friends.search")
                                .As(search.SearchButton)
                                .OnClick(search, &FriendsSearchUI::Search);
        // Over the friends' dark panel, at the size of the screen's own words.
        const Node error = Label("friends.search.not_found", Type::Body)
                               .Wrap()
                               .Name("NotFound")
                               .Tint(Palette::Coral.Light)
                               .With<CanvasGroup>()
                               .Alpha(0)
                               .As(search.ErrorText)
                               .As(search.ErrorWording);
        // The error sits under the input row and is hidden by its alpha, not by being inactive.
        return Column(Row(input, button).Gap(Space::Normal), error).Name("FriendsSearch").Gap(Space::Tight);
    });
}

Node FriendsContent()
{
    return Embed<FriendsUIContent>([](FriendsUIContent& content) {
        const Node list = Column().Name("Friends").Gap(Space::Normal).Padding(Space::Normal);
        const Node empty = Column(Icon("icons/menu_friends"_picture, 160), Label("friends.empty"))
                               .Name("NoFriends")
                               .Gap(Space::Normal)
                               .Anchor(Align::Center)
                               .Inactive();
        const Node hint = Column(Icon("icons/search"_picture, 160), Label("friends.search.hint"))
                              .Name("SearchHint")
                              .Gap(Space::Normal)
                              .Anchor(Align::Center)
                              .Inactive();
        const Node spawnerNode = Embed<FriendsUIListSpawner>([&](FriendsUIListSpawner& spawner) {
            // Node(list) copies the handle, not the object: what is bound here is the same list
            // that the scroll holds below.
            Node(list).As(spawner.FriendsListRoot);
            Node(empty).As(spawner.EmptyListParent);
            Node(hint).As(spawner.SearchHint);
            spawner.FriendsUI = content;
            return Stack(Scroll(list, ScrollDirection::Vertical).Name("FriendList"), empty, hint).Grow();
        });
        Node(spawnerNode).As(content.FriendsSpawner);
        FriendsUIListSpawner& spawner = spawnerNode.Get<FriendsUIListSpawner>();
        const Node search = Search(spawner);
        const Node gifts = GiftPanel().AlignSelf(Align::Top);
        const Node tabs = Embed<FriendsTabsController>([&](FriendsTabsController& controller) {
            controller.ActiveTab = FriendsTabCategory::Manage;
            // The spawner and the tabs controller refer to each other's side of the screen, and
            // the controller exists only from here on, so the spawner gets its link now.
            spawner.TabsController = controller;
            // The gift panel belongs to Manage and the search to Invite, though both are laid out
            // elsewhere: the search below the tabs, the gifts in the right-hand column.
            return Row(FriendsTab(controller, FriendsTabCategory::Manage, "Manage", "friends.tab.friends", {gifts}),
                       FriendsTab(controller, FriendsTabCategory::Requests, "Requests", "friends.tab.requests")
                           .Child(NotificationDot(UINotificationType::Social).Anchor(Align::TopRight)),
                       FriendsTab(controller, FriendsTabCategory::Invite, "Invite", "friends.tab.find", {search}))
                .Name("Tabs")
                .Gap(Space::Normal)
                .Justify(Align::Left);
        });
        Node(tabs).As(content.TabsController);
        const Node tooltip = Embed<Social::FriendTooltipUI>().As(content.Tooltip);
        // The card stays over the list, clear of the tabs.
        const Node left = Column(tabs, search, Stack(Inset(spawnerNode), tooltip).Grow()).Gap(Space::Normal).Grow();
        // Starts inactive as a whole; BuildTemplate hands it to the popup's Friends tab as its
        // content.
        return Box("FriendsContent")
            .Fill()
            .Child(Row(left, gifts)
                       .Gap(Space::Section)
                       .Justify(Align::Left)
                       .Padding(Space::Wide, 0, Space::Wide, Space::Wide)
                       .Fill())
            .Inactive();
    });
}

} // namespace

Node BuildTemplate(FriendsMessagePopup& message)
{
    // The canvas group goes on the strip itself, since FadeOutTarget is bound to the strip and not
    // to the box around it.
    const Node strip = Panel(Row(Label().Name("Message").As(message.MessageText)).Padding(Space::Section, Space::Wide))
                           .Width(StripWidth)
                           .Anchor(Align::Center)
                           .IgnoresPointer()
                           .With<CanvasGroup>()
                           .As(message.FadeOutTarget);
    // Both the box and the strip ignore the pointer, so a message that fills the screen does not
    // block the controls beneath it.
    return Box("FriendsMessage").Fill().IgnoresPointer().SortingOrder(Layer::Tooltips).Child(strip);
}

Node BuildTemplate(SocialPopup& popup)
{
    Node friends = FriendsContent();
    const Node tabs = Embed<SocialPopupTabsController>([&](SocialPopupTabsController& controller) {
        controller.ActiveTab = SocialPopupCategory::Friends;
        Node tab =
            TabFor<SocialPopupTabUI>(controller, SocialPopupCategory::Friends, Tab("FriendsTab", "friends.title"));
        // The tab needs the finished content, which is why the friends node is built before the
        // controller.
        tab.Get<SocialPopupTabUI>().TabContent = friends.Get<FriendsUIContent>();
        // Friends is the one category built here, so its tab button stays hidden while the
        // controller still has a tab to work with.
        return tab.Inactive();
    });
    Node(tabs).As(popup.TabsController);
    Node screen = Screen(popup, "friends.title", Stack(friends, tabs).Grow());
    // The count lives in the screen's header, outside the friends content that owns its reference,
    // so it can be bound only once both the screen and the content exist.
    screen.Part("Header").Child(Pill(Label("friends.count", Type::SmallCounter)
                                         .Name("Count")
                                         .As(friends.Get<FriendsUIContent>().FriendsAmountText)));
    return screen;
}

} // namespace Qel::UI
