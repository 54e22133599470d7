/*
 * Builds the node trees of one mail row and of the inbox popup around it. Each tree writes its
 * nodes into the Ref fields of the component it is built for, and ties its taps and buttons to
 * that component's methods, so the component's code can later change texts, colours and
 * visibility. The popup's list is built empty; the tabs controller gets it as its MailRoot.
 */
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/social/mail/mail_inbox_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;
using MailSystem::MailTypes;

namespace {

constexpr float EntryWidth = 1120;
constexpr float EntryHeight = 116;
constexpr float ListHeight = 560;
constexpr float MailIconSize = 80;

} // namespace

Node BuildTemplate(MailInboxEntryUI& entry)
{
    // The two sets differ only in the unread picture: once read, a mail with a reward and one
    // without show the same icon.
    entry.MailIconSprites = {.UnreadSprite = "icons/menu_mail"_picture, .ReadSprite = "icons/mail_open"_picture};
    entry.RewardIconSprites = {.UnreadSprite = "icons/menu_daily"_picture, .ReadSprite = "icons/mail_open"_picture};
    // These are colours, in spite of the field's name. The unread one is also the colour that the
    // plate below is built with, so a new row starts out looking unread.
    entry.BackgroundSprites = {.UnreadColor = Palette::Plaster.Light, .ReadColor = Palette::Plaster.Base};
    const Node texts = Column(NameLabel().Align(Align::Left).As(entry.HeaderText),
                              Caption("mail.received").Name("Received").Align(Align::Left).As(entry.ReceivedDateText))
                           .Gap(Space::Tight)
                           .Grow();
    const Node expiry = Caption("mail.expires_in").Name("Expiry").As(entry.ExpirationDateText).Inactive();
    // The icon is built without a picture, because the right one depends on the mail that the row
    // is given.
    return Tappable(Plate(Palette::Plaster.Light)
                        .As(entry.BackgroundImage)
                        .Child(OnGround(Ground::Parchment,
                                        Row(Icon({}, MailIconSize).Name("MailIcon").As(entry.IconImage), texts, expiry)
                                            .Gap(Space::Wide)
                                            .Padding(Space::Wide, Space::Normal)
                                            .Fill()))
                        .Size(EntryWidth, EntryHeight))
        .Name("MailEntry")
        .OnClick(entry, &MailInboxEntryUI::OnEntryClicked);
}

Node BuildTemplate(MailInboxPopup& popup)
{
    popup.NoMailLocKeys.Set(MailTypes::Message, "mail.empty.messages");
    popup.NoMailLocKeys.Set(MailTypes::News, "mail.empty.news");
    const Node list = Column().Name("Mail").Gap(Space::Normal).Padding(Space::Normal);
    // The list stands outside the tabs' own row, yet the controller needs it, so it is bound to
    // MailRoot here and placed in the scroll area further down.
    const Node tabs = Embed<MailInboxTabsController>([&](MailInboxTabsController& controller) {
        controller.ActiveTab = MailTypes::Message;
        Node(list).As(controller.MailRoot);
        return Row(TabFor<MailTabUI>(controller, MailTypes::Message, Tab("Messages", "mail.tab.messages")),
                   TabFor<MailTabUI>(controller, MailTypes::News, Tab("News", "mail.tab.news")))
            .Name("Tabs")
            .Gap(Space::Normal);
    });
    Node(tabs).As(popup.TabsController);
    const Node claimAll = Button("ClaimAll", Style::Primary)
                              .Label("mail.claim_all")
                              .Small()
                              .As(popup.ClaimAllButton)
                              .OnClick(popup, &MailInboxPopup::ClaimAll);
    const Node deleteAll = Button("DeleteAll", Style::Danger)
                               .Label("mail.delete_read")
                               .Icon("icons/trash"_picture)
                               .Small()
                               .As(popup.DeleteAllButton)
                               .OnClick(popup, &MailInboxPopup::DeleteAll);
    // Shares a stack with the list and starts hidden, so the text for an empty tab appears only
    // when it is switched on.
    const Node empty = Column(Icon("icons/mail_open"_picture, 160), Label().As(popup.NoMailText))
                           .Name("NoMail")
                           .Gap(Space::Normal)
                           .Anchor(Align::Center)
                           .As(popup.NoMailParent)
                           .Inactive();
    // The width adds the list's padding on both sides to that of a row, so a row keeps its full
    // 1120. A change to the list's padding has to be made here too.
    const Node content = Stack(Scroll(list, ScrollDirection::Vertical).Name("MailList"), empty)
                             .Size(EntryWidth + 2 * Space::Normal, ListHeight);
    return Dialog(
        popup, "mail.title",
        Column(Row(tabs, Spacer(), claimAll, deleteAll).Gap(Space::Normal), Inset(content)).Gap(Space::Normal));
}

} // namespace Qel::UI
