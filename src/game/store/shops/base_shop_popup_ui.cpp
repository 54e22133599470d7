#include "game/store/shops/base_shop_popup_ui.h"

#include "engine/ui/text.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/purchase_type.h"
#include "game/store/shops/shop_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using Currency::CurrencyType;

namespace {

std::string FullTime(TimeSpan time)
{
    return StringFormat::TimeSpanFormatted{.Time = time, .HideSeconds = false, .ShowDays = false}.ToString();
}

std::string ShortTime(TimeSpan time)
{
    return StringFormat::TimeSpanFormatted{.Time = time}.ToString();
}

} // namespace

void BaseShopPopupUI::Setup(std::shared_ptr<Base::ShopBuilding> building)
{
    const Shop::IShop& shop = Shop::ShopManager::Instance().For(*building);
    Init(std::move(building), shop, true);
}

void BaseShopPopupUI::Init(std::shared_ptr<Base::ShopBuilding> building, const Shop::IShop& shop, bool stopAnimation)
{
    ShopBuilding = std::move(building);
    ShopImplementation = &shop;
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    LocKeys = Shop::ShopManager::Instance().IsTavern(shop) ? keys.HeroesLocalizationKeys : keys.ItemsLocalizationKeys;
    Title->ChangeKey(LocKeys.Title);
    NoAvailableText->ChangeKey(LocKeys.NotAvailable);
    if (stopAnimation) {
        CancelReroll();
    }

    if (ShopBuilding->HasNotOwnedItems()) {
        ResetBar->SetActive(true);
        const bool affordable =
            CurrencyManager::Instance().CanAfford(CurrencyType::Premium, ShopBuilding->ShopRefreshCost);
        const GameSettingsHolder& settings = GameSettingsHolder::Instance();
        PremiumResetButton->UpdateTextColors(settings.ColorSettings.GetCostColors(affordable));
        PremiumResetButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
        PremiumResetCost->ChangeKeyAndValues(LocKeys.PremiumReset, ShopBuilding->ShopRefreshCost);
        Ads::AdManager& ads = Ads::AdManager::Instance();
        const bool advertReady = Ads::FyberManager::IsRewardedAdAvailable();
        if (advertReady && ads.CanShowAd(GetAdCategory())) {
            AdButtonText->ChangeKey(LocKeys.Reset);
            AdButton->SetInteractable(true);
        } else {
            AdButton->SetInteractable(false);
            if (advertReady) {
                AdButtonText->ChangeKeyAndValues(LocKeys.ResetTimerTitle,
                                                 ShortTime(ads.GetTimeUntilAdCanBeShown(GetAdCategory())));
            } else {
                AdButtonText->ChangeKey(LocKeys.NoAdsAvailable);
            }
        }
    } else {
        ResetBar->SetActive(false);
    }

    const auto& offers = ShopBuilding->SelectedItems;
    SlotsRoot->SetActive(!offers.empty());
    NoAvailable->SetActive(offers.empty());
    for (std::size_t index = 0; index < Slots.size(); ++index) {
        ShopSlotUI& slot = *Slots[index];
        if (index < offers.size()) {
            slot.ItemBoughtLocalizationKey = LocKeys.Owned;
            slot.Init(ShopBuilding, offers[index], *this);
        } else {
            slot.InitEmpty();
        }
        if (stopAnimation) {
            slot.EndRerollAnimation();
        }
    }
    if (!Slots.empty() && !offers.empty() &&
        TutorialOverlayUI::IsShowingStep(Base::HeroShopBuilding::FreeRecruitStep)) {
        Slots[0]->SetFree();
    }
    SubscribeListeners();
}

void BaseShopPopupUI::Refresh()
{
    if (ShopBuilding && !RerollRunning) {
        Init(ShopBuilding, *ShopImplementation, true);
    }
}

void BaseShopPopupUI::Show()
{
    // Whatever changed while a preview lay on top (a refresh, a purchase) is drawn anew, so that no slot is left
    // showing an offer that the shop no longer holds. Before the announcement, on which the guide may point here.
    Refresh();
    BasePopupUI::Show();
}

void BaseShopPopupUI::SubscribeListeners()
{
    if (!ShopImplementation) {
        return;
    }
    TimeUpdateListener.Dispose();
    ShopRefreshListener.Dispose();
    if (Onboarding::TutorialManager::Instance().IsChapterCompleted(Base::HeroShopBuilding::RecruitChapter)) {
        ShownSeconds = 999;
        TimeUpdateListener = Timer::EveryFrame(*this, &BaseShopPopupUI::OnTick);
        OnTick();
    } else {
        ResetTime->ChangeKeyAndValues(LocKeys.ResetTimer,
                                      FullTime(TimeSpan::FromSeconds(ShopBuilding->ShopRefreshTime)));
    }
    ShopRefreshListener = ShopImplementation->SubscribeToUpdateEvent(*this, {*this, &BaseShopPopupUI::Refresh});
}

void BaseShopPopupUI::OnTick()
{
    const int remaining = CeilToInt(ShopBuilding->GetOfferRemainaingTime());
    if (remaining != ShownSeconds) {
        ShownSeconds = remaining;
        ResetTime->ChangeKeyAndValues(LocKeys.ResetTimer, FullTime(TimeSpan::FromSeconds(std::max(remaining, 0))));
        Ads::AdManager& ads = Ads::AdManager::Instance();
        if (!ads.CanShowAd(GetAdCategory())) {
            AdButtonText->ChangeKeyAndValues(LocKeys.ResetTimerTitle,
                                             ShortTime(ads.GetTimeUntilAdCanBeShown(GetAdCategory())));
        }
    }
    // The building refreshes itself within the second, and its message draws the new offers.
    if (ShownSeconds < 1) {
        TimeUpdateListener.Dispose();
    }
}

Ads::AdCategory BaseShopPopupUI::GetAdCategory() const
{
    return ShopImplementation->GetAdCategory();
}

void BaseShopPopupUI::UseAdRefresh()
{
    if (!ShopImplementation || RerollRunning || !Ads::AdManager::Instance().CanShowAd(GetAdCategory()) ||
        !Ads::FyberManager::IsRewardedAdAvailable()) {
        return;
    }
    Ads::FyberManager::ShowRewardedAd({*this,
                                       [this](bool shown) {
                                           if (shown) {
                                               Ads::AdManager::Instance().AdShown(GetAdCategory());
                                               Reroll(false, "ad");
                                           }
                                       }},
                                      {{.RewardType = "refresh_item_shop", .RewardCurrency = "", .RewardAmount = 0}});
}

void BaseShopPopupUI::UsePremiumRefresh()
{
    if (!ShopImplementation || RerollRunning) {
        return;
    }
    const int cost = ShopBuilding->ShopRefreshCost;
    CurrencyManager& purse = CurrencyManager::Instance();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    purse.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::RefreshItemShop, "refresh_item_shop", 1,
                      false, true);
    Reroll(false, "premium");
}

void BaseShopPopupUI::Reroll(bool calculateRefreshTime, const std::string& type)
{
    FinalRerollPhase.Dispose();
    RerollRunning = true;
    for (std::size_t index = 0; index < Slots.size(); ++index) {
        RerollDisposables.push_back(Timer::After(*this, RerollAnimInterval * static_cast<float>(index), [this, index] {
            if (Slots[index]) {
                RerollDisposables.push_back(Slots[index]->StartRerollAniamtion());
            }
        }));
    }
    RerollDisposables.push_back(Timer::After(*this, RerollDelay, [this] {
        FinalRerollPhase = Timer::After(*this, RerollEndDelay, [this] { RerollRunning = false; });
        Init(ShopBuilding, *ShopImplementation, false);
    }));
    // Its message finds the re-roll running and leaves the drawing to the timer above.
    ShopBuilding->Refresh(calculateRefreshTime, type);
    AudioManager::Instance().PlaySfx(SfxType::Reroll);
}

void BaseShopPopupUI::CancelReroll()
{
    for (Subscription& timer : RerollDisposables) {
        timer.Dispose();
    }
    RerollDisposables.clear();
}

void BaseShopPopupUI::OnDisabled()
{
    TimeUpdateListener.Dispose();
    ShopRefreshListener.Dispose();
    CancelReroll();
    // A re-roll cut short has already changed the offers; Show draws them when the popup is back.
    FinalRerollPhase.Dispose();
    RerollRunning = false;
    AudioManager::Instance().StopAmbient();
    BasePopupUI::OnDisabled();
}

SceneObject* BaseShopPopupUI::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (stepID == Base::HeroShopBuilding::FreeRecruitStep && !Slots.empty() && Slots[0]) {
        Slots[0]->SetFree();
        return &Slots[0]->BuyButton->GetObject();
    }
    if (stepID == "Recruit_03") {
        return CloseBtn.Get();
    }
    return nullptr;
}

} // namespace Qel::UI
