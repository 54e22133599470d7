/*
 * Lays out the gift part of a friend's row and the gift panel, and binds their icons, texts and
 * buttons to the components that refresh them. The trees hold no gift state: icons start without a
 * picture, and amounts and prices are filled in later through the bound references. Clicks go
 * straight to the component's methods. A reference left unbound here would be dereferenced by the
 * first refresh, so each one that the components use has to be set.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/social/gifts/friend_gift_controls.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float GiftIconSize = 64;
constexpr float PanelWidth = 560;

/// An icon with a word under it, a column of the row.
Node GiftState(std::string name, const Wording& caption, Ref<Image>& icon)
{
    return Column(Icon({}, GiftIconSize).Name("Icon").As(icon), Caption(caption))
        .Name(std::move(name))
        .Gap(Space::Tight / 2);
}

} // namespace

Node ManageContent(FriendEntryUIManageContent& content)
{
    // Active and inactive use the same picture, so the grey effect alone tells the states apart.
    // The sprites have to be set before the row is enabled, because its first refresh reads them.
    content.ReceiveGiftSprites = {.ActiveSprite = "icons/menu_daily"_picture,
                                  .InactiveSprite = "icons/menu_daily"_picture};
    content.SendGiftSprites = {.ActiveSprite = "icons/gift_premium"_picture,
                               .InactiveSprite = "icons/gift_premium"_picture};
    // Price makes a part named "Price", and As with that name binds the text inside the button,
    // while As without a name binds the button itself. Restylable goes with the colour changes
    // that UpdateTextColors makes when the balance changes.
    const Node premium = Button("SendPremiumGift", Style::Premium)
                             .Price("icons/currency_premium"_picture)
                             .Small()
                             .Restylable()
                             .As("Price", content.SendPremiumGiftPrice)
                             .As(content.SendPremiumGiftButton)
                             .OnClick(content, &FriendEntryUIManageContent::SendPremiumGift);
    return Row(GiftState("Received", "friends.gift_waiting", content.ReceiveGiftIcon),
               GiftState("FreeSent", "friends.gift_free", content.SendFreeGiftIcon),
               GiftState("PremiumSent", "friends.gift_premium", content.SendPremiumGiftIcon), premium)
        .Gap(Space::Wide);
}

Node GiftPanel()
{
    // The lambda fills the component's references while the tree is being built, before OnCreated
    // writes the first texts into them.
    return Embed<FriendsGiftSendUI>([](FriendsGiftSendUI& panel) {
        const Node receive = Button("ReceiveAll", Style::Primary)
                                 .Label("friends.receive_all")
                                 .As(panel.ReceiveAllButton)
                                 .OnClick(panel, &FriendsGiftSendUI::ReceiveAll)
                                 .Stretch();
        // The text is bound as well as the button, because OnCreated puts the free gift's coins
        // into its wording.
        const Node free = Button("SendFree")
                              .Label("friends.send_free")
                              .Icon("icons/currency_friend_coins"_picture)
                              .As("Label", panel.SendText)
                              .As(panel.SendFreeButton)
                              .OnClick(panel, &FriendsGiftSendUI::SendFree)
                              .Stretch();
        // Of the three buttons this alone is restylable: its price changes colour and font
        // material with affordability, while the other two are just opened and closed.
        const Node premium = Button("SendPremium", Style::Premium)
                                 .Label("friends.send_premium")
                                 .Price("icons/currency_premium"_picture)
                                 .Restylable()
                                 .As("Price", panel.PremiumSendPriceText)
                                 .As(panel.SendPremiumButton)
                                 .OnClick(panel, &FriendsGiftSendUI::SendPremium)
                                 .Stretch();
        // The paragraph above the premium button is the header text that carries the premium
        // reward, so its wording has to take one value.
        return Parchment(Column(Heading("friends.gifts"), Paragraph("friends.gifts.text"), receive, Divider(), free,
                                Divider(), Paragraph("friends.send_premium.text").As(panel.PremiumSendHeaderText),
                                premium)
                             .Gap(Space::Normal)
                             .Padding(Space::Wide))
            .Name("GiftPanel")
            .Width(PanelWidth);
    });
}

} // namespace Qel::UI
