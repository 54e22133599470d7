/*
 * Chooses one form for an offer's buy button and keeps it up to date. Setup clears what the
 * previous offer left, then tries the forms in a fixed order: advert, store price, currency price,
 * unknown store price, free. Adverts and free offers go on to UpdateTimer, which switches between
 * ready and cooling down. TickListener holds either that timer or the wait for the store, never
 * both.
 */
#include "game/store/iap_cost_display.h"

#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/events/store_events.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::UI {

using GameData::IAPType;

namespace {

constexpr double TickSeconds = 1;

} // namespace

bool IAPCostDisplay::Setup(std::shared_ptr<GameData::IAPData> offer, bool onDiscount)
{
    // A display can be set up again for another offer; without this the old timer or store
    // listener would act on the new one.
    TickListener.Dispose();
    AdIcon->SetActive(false);
    if (CrossedOutPrice) {
        CrossedOutPrice->GetObject().SetActive(false);
    }
    BuyButton->SetInteractable(true);
    // Only a currency price is coloured by the balance.
    CostButton->SetCosts({});
    IAPData = std::move(offer);
    OnDiscount = onDiscount;
    if (IAPData->Type == IAPType::AdLootbox) {
        SetupAdChest();
        return false;
    }
    // A product known to the store wins over a currency price, so an offer that has both is shown
    // with the store's.
    if (TrySetupMoneyCost()) {
        return false;
    }
    if (IAPData->CurrencyPrice > 0) {
        SetupPremiumCost();
        return true;
    }
    if (IAPData->IsStoreProduct()) {
        // Only the store can sell it, and it has not said at what price: nothing to press yet.
        ShowUnknownPrice();
        return false;
    }
    SetupFree();
    return false;
}

std::string IAPCostDisplay::GetPriceText() const
{
    return std::string(LocalizedCostText->GetObject().GetComponent<Text>()->GetText());
}

void IAPCostDisplay::SetupAdChest()
{
    SetWatchAdButton();
    StartTimer();
}

void IAPCostDisplay::SetupFree()
{
    SetFreeButton();
    StartTimer();
}

bool IAPCostDisplay::TrySetupMoneyCost()
{
    // During a discount only the discounted product is looked up. If the store does not know that
    // one, this returns false even when it knows the normal product.
    const std::string productId = OnDiscount ? IAP::IAPStoreManager::GetDiscountId(IAPData->ID) : IAPData->ID;
    const Services::ProductMetadata* product = IAP::IAPStoreManager::Instance().GetProductInfo(productId);
    if (!product) {
        return false;
    }
    // Two decimals are always written, so a rounded price of 4.5 reads 4.50.
    LocalizedCostText->ChangeKeyAndValues(
        IAP::IAPManager::RealMoneyCostLocalizationKey, product->IsoCurrencyCode,
        fmt::format("{:.2f}", IAP::ProductMetadataExtensions::GetLocalizedPriceRounded(*product).ToDouble()));
    BuyButton->UpdateImageStyle(MoneyPurchaseButtonStyle);
    return true;
}

void IAPCostDisplay::SetupPremiumCost()
{
    const std::string& key = GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys[IAPData->CurrencyType];
    int shown = IAPData->CurrencyPrice;
    // With a price of 500 and a discount price of 300, 500 is crossed out and 300 goes to both the
    // label and the cost button, so affordability is judged by what is really asked.
    if (OnDiscount) {
        if (CrossedOutPrice) {
            CrossedOutPrice->GetObject().SetActive(true);
            CrossedOutPrice->ChangeKeyAndValues(key, IAPData->CurrencyPrice);
        }
        shown = IAPData->CurrencyPriceDiscount;
    }
    LocalizedCostText->ChangeKeyAndValues(key, shown);
    CostButton->SetCost(IAPData->CurrencyType, shown);
    // A currency without a style of its own leaves the button as it looks now.
    if (const GenericButtonImageData* style = CurrencyCostButtonStyles.Find(IAPData->CurrencyType)) {
        BuyButton->UpdateImageStyle(*style);
    }
}

void IAPCostDisplay::SetFreeButton()
{
    LocalizedCostText->ChangeKey(FreeTextLocalizationKey);
    BuyButton->UpdateImageStyle(FreeButtonStyle);
}

void IAPCostDisplay::SetWatchAdButton()
{
    LocalizedCostText->ChangeKey(WatchAdLocalizationKey);
    BuyButton->UpdateImageStyle(FreeButtonStyle);
    // Setup and the cooldown both hide the icon, so it has to be switched on again here.
    AdIcon->SetActive(true);
}

void IAPCostDisplay::ShowUnknownPrice()
{
    LocalizedCostText->ChangeKey(UnknownPriceLocalizationKey);
    BuyButton->UpdateImageStyle(MoneyPurchaseButtonStyle);
    BuyButton->SetInteractable(false);
    // Takes the slot of the timer, which this form does not need; the next Setup disposes it like
    // any other listener.
    TickListener = Bus::Subscribe<Events::IAPStoreInitialized>(*this, &IAPCostDisplay::RetryMoneyCost);
}

void IAPCostDisplay::RetryMoneyCost()
{
    // If the product is still unknown the subscription stays, and the button remains disabled
    // until a later announcement brings a price.
    if (TrySetupMoneyCost()) {
        TickListener.Dispose();
        BuyButton->SetInteractable(true);
    }
}

void IAPCostDisplay::StartTimer()
{
    TickListener.Dispose();
    TickListener = Timer::Every(*this, TickSeconds, &IAPCostDisplay::UpdateTimer, TimeMode::Unscaled);
    // Runs at once so that the button does not wait a second for its first state. It has to follow
    // the subscription, because UpdateTimer may dispose it; called earlier, it would leave a
    // needless timer running.
    UpdateTimer();
}

void IAPCostDisplay::UpdateTimer()
{
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    if (store.CanIAPBePurchased(IAPData->ID)) {
        // The ticks go on here, so the button comes back by itself once an advert is available.
        if (IAPData->Type == IAPType::AdLootbox && !Ads::FyberManager::IsRewardedAdAvailable()) {
            LocalizedCostText->ChangeKey(NoAdLocalizationKey);
            BuyButton->SetInteractable(false);
            return;
        }
        BuyButton->SetInteractable(true);
        if (IAPData->Type == IAPType::AdLootbox) {
            // The advert's reward, and so the cooldown, comes later: the display keeps looking.
            SetWatchAdButton();
        } else {
            SetFreeButton();
            // A free offer that can be had needs no more ticks. A cooldown that starts later is
            // shown only after the timer is started again.
            TickListener.Dispose();
        }
        return;
    }
    const IAP::TimedOffer* cooldown = store.TimedIAPs.Find(IAPData->ID);
    BuyButton->SetInteractable(false);
    // Neither purchasable nor cooling down: the button stays disabled with the text it has, and
    // there is nothing to count.
    if (!cooldown) {
        TickListener.Dispose();
        return;
    }
    // Clamped because a tick can come just after the end: -0.4 seconds is shown as 0.
    const TimeSpan left = TimeSpan::FromSeconds(std::max(0.0f, cooldown->GetTimeRemaining()));
    AdIcon->SetActive(false);
    LocalizedCostText->ChangeKeyAndValues(TimerLocalizationKey,
                                          StringFormat::TimeSpanFormatted{.Time = left}.ToString());
}

} // namespace Qel::UI
