#include "game/store/offers/iap_info_popup.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/events/ui_events.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap_cost_display.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Currency::CurrencyType;
using GameData::IAPType;

void IAPInfoPopup::Create(const Request& request)
{
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    const auto offer = store.IAPItems.GetOr(request.IapID);
    const auto reward = request.Reward ? request.Reward : offer ? store.IAPRewards.GetOr(offer->RewardId) : nullptr;
    if (!offer || !reward) {
        request.OnCreate();
        if (request.ShownOnLogin) {
            Bus::Publish(Events::LoginPopupsShown{});
        }
        return;
    }
    Request complete = request;
    complete.Reward = reward;
    if (IAPInfoPopup* open = PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>()) {
        open->Init(complete);
        complete.OnCreate();
        return;
    }
    PopupRoot::Instance().Open<IAPInfoPopup>({[](IAPInfoPopup& popup, const Request& asked) {
                                                  popup.Init(asked);
                                                  asked.OnCreate();
                                              },
                                              complete});
}

void IAPInfoPopup::Init(const Request& request)
{
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        Close();
        return;
    }
    const auto offer = IAP::IAPManager::Instance().IAPItems.GetOr(request.IapID);
    if (IAP && offer == IAP && request.IsPurchased != IsPurchased) {
        IsPurchased = request.IsPurchased;
        if (IsPurchased) {
            OnPurchased();
        }
        return;
    }
    IAP = offer;
    IsPurchased = request.IsPurchased;
    ShownOnLogin = request.ShownOnLogin;
    OnBuy = request.OnBuyClicked;
    const GameData::IAPRewardData& reward = *request.Reward;

    Title->ChangeKey(IAP->Title);
    const bool isChest = IAP->IsLootbox() && !IAP->Icon.empty();
    const std::string& picture = IAP->IconNotCropped.empty() ? IAP->Icon : IAP->IconNotCropped;
    LootboxIcon->GetObject().SetActive(isChest);
    Icon->GetObject().SetActive(!isChest && !picture.empty());
    if (isChest) {
        LootboxIcon->SetSkin(IAP->Icon);
    } else if (!picture.empty()) {
        LoadInto(*Icon, picture);
    }
    SpawnRewards(reward);

    BuyRoot->SetActive(!IsPurchased);
    PurchasedMark->SetActive(IsPurchased);
    if (!IsPurchased) {
        BuyButton->Setup(IAP, IAP::IAPManager::Instance().IsOnDiscount(IAP->ID));
    }
    Description->GetObject().SetActive(!IAP->ContextualOfferDescription.empty());
    if (!IAP->ContextualOfferDescription.empty()) {
        Description->ChangeKeyAndValues(IAP->ContextualOfferDescription, reward.GetCalcluatedPremiumReward(),
                                        static_cast<int>(reward.Heroes.size()));
    }
    TimerTick.Dispose();
    TimerRoot->SetActive(!IsPurchased && IAP->Type == IAPType::TimedOffer);
    if (!IsPurchased && IAP->Type == IAPType::TimedOffer) {
        TimerTick = Timer::Every(*this, 1, &IAPInfoPopup::TickTimer, TimeMode::Unscaled);
        TickTimer();
    }
    Bus::Publish(Events::ShowResourceBar{.Show = false});
}

void IAPInfoPopup::SpawnRewards(const GameData::IAPRewardData& reward)
{
    // A copy, since destroying changes the list.
    for (const std::shared_ptr<SceneObject>& tile : std::vector(RewardParent->GetChildren())) {
        tile->Destroy();
    }
    for (const auto& hero : reward.Heroes) {
        AddTile(hero->GetIcon(), "");
    }
    for (const auto& item : reward.Items) {
        AddTile(item->GetIcon(), "");
    }
    // As they are granted; a purchased bundle already holds the refunds for heroes that were owned.
    const int premium = IsPurchased ? reward.Premium : reward.GetCalcluatedPremiumReward();
    const std::pair<CurrencyType, int> amounts[] = {
        {CurrencyType::Premium, premium},
        {CurrencyType::TrainingSupplies, reward.TrainingSupplies},
        {CurrencyType::Trophies, reward.Trophies},
        {CurrencyType::Food, reward.Food},
        {CurrencyType::Materials, reward.Materials},
        {CurrencyType::LegendaryDust, reward.LegendaryDust},
        {CurrencyType::EpicDust, reward.EpicDust},
        {CurrencyType::RareDust, reward.RareDust},
        {CurrencyType::CommonDust, reward.CommonDust},
    };
    const auto& icons = GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress;
    for (const auto& [currency, amount] : amounts) {
        if (amount > 0) {
            AddTile(icons.at(currency), StringFormat::GetNumber(amount));
        }
    }
}

void IAPInfoPopup::AddTile(const std::string& icon, const std::string& amount)
{
    const Ref<IAPInfoRewardUI> tile = Template<IAPInfoRewardUI>::Own().Instantiate(*RewardParent);
    if (!icon.empty()) {
        LoadInto(*tile->Icon, icon);
    }
    tile->Amount->GetObject().SetActive(!amount.empty());
    tile->Amount->SetText(amount);
}

void IAPInfoPopup::TickTimer()
{
    const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
    const float left = current && current->OfferId == IAP->ID ? current->GetTimeRemaining() : 0;
    if (left <= 0) {
        // The offer is over: nothing here can be bought any more.
        TimerTick.Dispose();
        PopupRoot::Instance().PopCurrent();
        return;
    }
    TimerText->ChangeValues(
        StringFormat::TimeSpanFormatted{.Time = TimeSpan::FromSeconds(left), .HideSeconds = true}.ToString());
}

void IAPInfoPopup::OnPurchased()
{
    BuyRoot->SetActive(false);
    PurchasedMark->SetActive(true);
    TimerRoot->SetActive(false);
    TimerTick.Dispose();
}

void IAPInfoPopup::BuyClicked()
{
    if (!IAP || IsPurchased) {
        return;
    }
    if (IAP->IsLootbox()) {
        Close();
    }
    OnBuy();
}

bool IAPInfoPopup::Hide(bool forceClose)
{
    const bool hidden = BasePopupUI::Hide(forceClose);
    if (hidden) {
        Bus::Publish(Events::ShowResourceBar{.Show = true});
        if (std::exchange(ShownOnLogin, false)) {
            Bus::Publish(Events::LoginPopupsShown{});
        }
    }
    return hidden;
}

} // namespace Qel::UI
