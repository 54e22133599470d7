// The gift controls of the social screen: a friend's row shows what waits from them and what can still be sent to them
// today, and sells a premium gift to them; the gift panel claims every gift, and sends to every friend who can get one.
#pragma once

#include "foundation/bus.h"
#include "game/social/friends/friend_entry_ui.h"

#include <string>

namespace Qel {
class Image;
class PushButton;
class Text;
} // namespace Qel

namespace Qel::UI {

class GenericButton;

/// Addresses of an icon while it can be acted on and after.
struct GiftIconSprites {
    std::string ActiveSprite;
    std::string InactiveSprite;
};

class FriendEntryUIManageContent : public FriendEntryUIContentBase {
public:
    GiftIconSprites ReceiveGiftSprites;
    GiftIconSprites SendGiftSprites;
    Ref<Image> ReceiveGiftIcon;
    Ref<Image> SendFreeGiftIcon;
    Ref<Image> SendPremiumGiftIcon;
    Ref<GenericButton> SendPremiumGiftButton;
    Ref<Text> SendPremiumGiftPrice;

    static int PremiumGiftCost();

    void Enable() override;
    void Disable() override;
    void SendPremiumGift();

private:
    void RefreshUI();
    void RefreshReceive();
    void RefreshSendFree();
    void RefreshPremium();
    void CheckPremiumGiftCost();
    const std::string& FriendId() const;

    Subscription OnCurrencyUpdatedListener;
    Subscription OnGiftReceivedListener;
    Subscription OnGiftRefreshedListener;
    Subscription OnGiftSentListener;
    Subscription OnGiftClaimedListener;
};

class FriendsGiftSendUI : public Component {
public:
    /// One value each: the coins of a free gift, and those of a premium gift.
    Ref<Localization::LocalizedText> SendText;
    Ref<Text> PremiumSendPriceText;
    Ref<Localization::LocalizedText> PremiumSendHeaderText;
    Ref<PushButton> ReceiveAllButton;
    Ref<PushButton> SendFreeButton;
    Ref<GenericButton> SendPremiumButton;

    /// For every friend who has not had a premium gift today.
    static int PremiumPrice();
    static int PremiumReward();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ReceiveAll();
    void SendFree();
    void SendPremium();

private:
    void RefreshReceiveAll();
    void RefreshSendFree();
    void RefreshPremium();
    void CheckSendPremiumCost();

    Subscription OnCurrencyUpdatedListener;
    Subscription OnGiftReceivedListener;
    Subscription OnGiftRefreshedListener;
    Subscription OnGiftSentListener;
};

/// The panel for a template; its buttons are "ReceiveAll", "SendFree" and "SendPremium".
Node GiftPanel();
/// The row's part on the friends tab.
Node ManageContent(FriendEntryUIManageContent& content);

} // namespace Qel::UI
