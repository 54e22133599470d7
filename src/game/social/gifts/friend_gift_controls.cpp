/*
 * Runs the gift controls of a friend's row and of the gift panel, keeping their icons, prices and
 * buttons in step with FriendsGiftingManager. Both subscribe to the bus when enabled, refresh
 * once, and dispose their listeners when disabled. Presses go to the manager, which changes
 * cooldowns and gifts and publishes events, and those events bring the controls back here to be
 * refreshed. Affordability changes just the look of a price, while a cooldown closes the button,
 * so a player short of currency can still press and reach the offer popup.
 */
#include "game/social/gifts/friend_gift_controls.h"

#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/economy_events.h"
#include "game/events/social_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/social_popup.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Currency::CurrencyType;
using Social::FriendsGiftingManager;

namespace {

FriendsGiftingManager& Gifts()
{
    return FriendsGiftingManager::Instance();
}

bool CanAfford(int price)
{
    return CurrencyManager::Instance().CanAfford(CurrencyType::Premium, price);
}

// Sets both the picture and the grey effect, so the two states differ even where the active and
// inactive sprites are the same picture.
void ShowIcon(Image& icon, const GiftIconSprites& sprites, bool active)
{
    LoadInto(icon, active ? sprites.ActiveSprite : sprites.InactiveSprite);
    icon.Effect = active ? SpriteEffect::None : SpriteEffect::Grey;
}

// A set missing from the configuration counts as 0 coins, so the texts still get a value.
int CoinsOf(const std::shared_ptr<GameData::GiftRewardsSet>& set)
{
    return set ? set->GetCurrencyValue() : 0;
}

/// Shown once for a press, however many of its gifts the backend takes.
Callback<> ShowSentOnce(Owner& owner)
{
    // The flag is shared by every copy of the callback. With three gifts taken from one press, the
    // first call finds false and shows the message, and the next two find true and stay quiet.
    auto shown = std::make_shared<bool>(false);
    return {owner, [shown] {
                if (!std::exchange(*shown, true)) {
                    FriendsMessagePopup::Show(
                        Settings::GameSettingsHolder::Instance().LocalizationKeys.FriendGiftSentLocKey);
                }
            }};
}

template <class Handler>
void OnPremiumChanged(Subscription& listener, Component& owner, Handler handler)
{
    // Updates of other currencies are ignored, as they cannot change whether a premium price can
    // be paid.
    listener = Bus::Subscribe<Events::CurrencyUpdated>(owner, [handler](const Events::CurrencyUpdated& update) {
        if (update.Type == CurrencyType::Premium) {
            handler();
        }
    });
}

} // namespace

// A friend's row

int FriendEntryUIManageContent::PremiumGiftCost()
{
    return GameData::Configuration().FriendGiftPrice;
}

// Needs the row to have its friend already, since GetFriend is dereferenced unchecked.
const std::string& FriendEntryUIManageContent::FriendId() const
{
    return GetFriend()->GetId();
}

// The listeners are in place before the closing RefreshUI, which then catches up with whatever
// changed while the row was disabled.
void FriendEntryUIManageContent::Enable()
{
    FriendEntryUIContentBase::Enable();
    OnPremiumChanged(OnCurrencyUpdatedListener, *this, [this] { CheckPremiumGiftCost(); });
    OnGiftReceivedListener =
        Bus::Subscribe<Events::OnGiftsRefreshed>(*this, &FriendEntryUIManageContent::RefreshReceive);
    // Published by the manager whenever a cooldown starts, ends or is cancelled, for free and
    // premium gifts alike, so both halves are refreshed.
    OnGiftRefreshedListener = Bus::Subscribe<Events::OnTimedGiftRefreshed>(*this, [this] {
        RefreshSendFree();
        RefreshPremium();
    });
    OnGiftSentListener = Bus::Subscribe<Events::OnGiftSent>(*this, &FriendEntryUIManageContent::RefreshPremium);
    OnGiftClaimedListener = Bus::Subscribe<Events::OnGiftClaimed>(*this, &FriendEntryUIManageContent::RefreshReceive);
    SendPremiumGiftPrice->SetText(std::to_string(PremiumGiftCost()));
    RefreshUI();
}

void FriendEntryUIManageContent::Disable()
{
    FriendEntryUIContentBase::Disable();
    // A listener added to Enable must be added here too, or it would go on refreshing a disabled
    // row.
    for (Subscription* listener : {&OnCurrencyUpdatedListener, &OnGiftReceivedListener, &OnGiftRefreshedListener,
                                   &OnGiftSentListener, &OnGiftClaimedListener}) {
        listener->Dispose();
    }
}

void FriendEntryUIManageContent::RefreshUI()
{
    RefreshReceive();
    RefreshSendFree();
    RefreshPremium();
}

void FriendEntryUIManageContent::RefreshReceive()
{
    ShowIcon(*ReceiveGiftIcon, ReceiveGiftSprites, Gifts().HasFriendGifts(FriendId()));
}

void FriendEntryUIManageContent::RefreshSendFree()
{
    ShowIcon(*SendFreeGiftIcon, SendGiftSprites, !Gifts().HasSentFreeFriendGift(FriendId()));
}

// The price colour follows the player's balance and the button follows the friend's cooldown; the
// two are independent.
void FriendEntryUIManageContent::RefreshPremium()
{
    CheckPremiumGiftCost();
    const bool open = !Gifts().HasSentPremiumFriendGift(FriendId());
    ShowIcon(*SendPremiumGiftIcon, SendGiftSprites, open);
    SendPremiumGiftButton->SetInteractable(open);
}

void FriendEntryUIManageContent::CheckPremiumGiftCost()
{
    const auto& colors = Settings::GameSettingsHolder::Instance().ColorSettings;
    SendPremiumGiftButton->UpdateTextColors(CanAfford(PremiumGiftCost()) ? colors.CostColorNormalWhite
                                                                         : colors.CostColorCantAfford);
}

// Closes the button before buying, so that a second press cannot start another purchase. If the
// manager turns the send down it has already refunded the price, and RefreshPremium puts the
// button back to what the cooldown says.
void FriendEntryUIManageContent::SendPremiumGift()
{
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, PremiumGiftCost())) {
        return;
    }
    ShowIcon(*SendPremiumGiftIcon, SendGiftSprites, false);
    SendPremiumGiftButton->SetInteractable(false);
    if (!Gifts().BuyPremiumGift(FriendId(), ShowSentOnce(*this))) {
        RefreshPremium();
    }
}

// The gift panel

int FriendsGiftSendUI::PremiumPrice()
{
    // With a price of 10 and three friends, one of them on cooldown, this is 10 * 2 = 20. It is 0
    // when nobody is left to send to.
    return GameData::Configuration().FriendGiftPrice * Gifts().GetFriendsForPremiumGiftCount();
}

int FriendsGiftSendUI::PremiumReward()
{
    return CoinsOf(Gifts().PaidReward());
}

// The free gift's amount is written just here. The premium texts are written again by
// CheckSendPremiumCost, because the price moves with the number of friends left.
void FriendsGiftSendUI::OnCreated()
{
    SendText->ChangeValues(CoinsOf(Gifts().FreeReward()));
    PremiumSendHeaderText->ChangeValues(PremiumReward());
    PremiumSendPriceText->SetText(std::to_string(PremiumPrice()));
}

void FriendsGiftSendUI::OnEnabled()
{
    OnPremiumChanged(OnCurrencyUpdatedListener, *this, [this] { CheckSendPremiumCost(); });
    OnGiftReceivedListener = Bus::Subscribe<Events::OnGiftsRefreshed>(*this, &FriendsGiftSendUI::RefreshReceiveAll);
    OnGiftRefreshedListener = Bus::Subscribe<Events::OnTimedGiftRefreshed>(*this, [this] {
        RefreshSendFree();
        RefreshPremium();
    });
    OnGiftSentListener = Bus::Subscribe<Events::OnGiftSent>(*this, &FriendsGiftSendUI::RefreshPremium);
    RefreshReceiveAll();
    RefreshSendFree();
    RefreshPremium();
}

void FriendsGiftSendUI::OnDisabled()
{
    for (Subscription* listener :
         {&OnCurrencyUpdatedListener, &OnGiftReceivedListener, &OnGiftRefreshedListener, &OnGiftSentListener}) {
        listener->Dispose();
    }
}

void FriendsGiftSendUI::CheckSendPremiumCost()
{
    const auto& settings = Settings::GameSettingsHolder::Instance();
    const bool affordable = CanAfford(PremiumPrice());
    SendPremiumButton->UpdateTextColors(settings.ColorSettings.GetCostColors(affordable));
    SendPremiumButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
    PremiumSendHeaderText->ChangeValues(PremiumReward());
    // Recomputed along with the colours: a send takes its friend out of the count, and a cancelled
    // cooldown puts the friend back.
    PremiumSendPriceText->SetText(std::to_string(PremiumPrice()));
}

void FriendsGiftSendUI::RefreshReceiveAll()
{
    ReceiveAllButton->SetInteractable(!Gifts().FriendGifts.empty());
}

void FriendsGiftSendUI::RefreshSendFree()
{
    SendFreeButton->SetInteractable(Gifts().CanSendFreeGifts());
}

void FriendsGiftSendUI::RefreshPremium()
{
    CheckSendPremiumCost();
    SendPremiumButton->SetInteractable(Gifts().CanSendPremiumGifts());
}

void FriendsGiftSendUI::ReceiveAll()
{
    // Closed by hand, since the panel does not listen for claims; the next OnGiftsRefreshed opens
    // it again if gifts have arrived.
    ReceiveAllButton->SetInteractable(false);
    Gifts().ClaimAllGifts();
}

void FriendsGiftSendUI::SendFree()
{
    // A refused send cancels its cooldown, which publishes OnTimedGiftRefreshed and so reopens
    // this button through RefreshSendFree.
    SendFreeButton->SetInteractable(false);
    // The manager drops the cooldown of a gift that did not go through, also once the screen has gone.
    const auto onDone = [sent = ShowSentOnce(*this)](const std::string&, bool taken) {
        if (taken) {
            sent();
        }
    };
    Gifts().SendGiftAll(Social::FriendsGift(Gifts().FreeReward()), true, {Gifts(), onDone});
}

void FriendsGiftSendUI::SendPremium()
{
    // The whole sum is checked before anything is paid. BuyPremiumGiftAll then pays friend by
    // friend, so a total of 20 leaves as two payments of 10.
    const int price = PremiumPrice();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, price)) {
        return;
    }
    SendPremiumButton->SetInteractable(false);
    Gifts().BuyPremiumGiftAll(ShowSentOnce(*this));
}

} // namespace Qel::UI
