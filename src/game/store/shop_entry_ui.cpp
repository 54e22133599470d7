/*
 * Runs the shop's offer cards, from creation through display to purchase. Setup looks the offer up
 * by id, then fills in the badge, price, discount and description line; the kinds of card change
 * this by overriding Setup, SetSubtext and SetCostDisplay. iapData is empty when the id names no
 * offer, so the entry points check it before they go on. A tap on buy either purchases directly or
 * first passes an affordability check and a confirmation popup, depending on what the cost display
 * reported. Timers, the store's answer and content that loads later call back into the same card,
 * which may by then show another offer.
 */
#include "game/store/shop_entry_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/assets/catalogue.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/events/store_events.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/store/iap_cost_display.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/store/purchase_confirm_popup.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/image_loading.h"
#include "services/store.h"

namespace Qel::UI {

using Currency::CurrencyType;
using GameData::IAPType;

namespace {

int MissionsFinished()
{
    return Missions::MissionManager::Instance().GetCompletedMissionsCount();
}

std::string Countdown(TimeSpan left)
{
    return StringFormat::TimeSpanFormatted{.Time = left, .HideSeconds = true}.ToString();
}

} // namespace

Ref<ShopEntryUI> ShopEntryUI::Create(const GameData::IAPData& offer, SceneObject& parent)
{
    const Template<ShopEntryUI> card = Catalogue::Instance().Find<ShopEntryUI>(offer.ShopUIEntryPrefab);
    if (!card) {
        Log::Error("Trying to spawn IAP without loaded prefab. IAP ID - {}, prefab address - {}", offer.ID,
                   offer.ShopUIEntryPrefab);
        return {};
    }
    // Setup runs on the finished instance because it writes straight into the references that the
    // template binds. An id that IAPItems does not hold still returns a card, only a hidden one.
    const Ref<ShopEntryUI> entry = card.Instantiate(parent);
    entry->Setup(offer.ID);
    return entry;
}

bool ShopEntryUI::ShouldShowInfoButton(const GameData::IAPData& offer)
{
    switch (offer.Type) {
    case IAPType::StarterPack:
    case IAPType::TimedOffer:
    case IAPType::Lootbox:
    case IAPType::AdLootbox:
    case IAPType::EventLootbox:
    case IAPType::EventPack:
    case IAPType::OfferBundle:
    case IAPType::SocialLootbox:
    case IAPType::SocialBundle:
        return true;
    // A type that is not listed above, a newly added one included, gets no info button until it is
    // named here.
    default:
        return false;
    }
}

std::string ShopEntryUI::GetCurrencyDiscountText(int price, int discountPrice)
{
    // The cast to float comes before the division, since whole numbers would give 0 for every real
    // discount. The share still to pay is rounded to a whole percent and then taken from 1: 200
    // instead of 300 is 66.67, rounded to 67, which leaves 0.33 and reads "-33%".
    const int percent =
        RoundHalfEven(static_cast<double>(static_cast<float>(discountPrice) / static_cast<float>(price) * 100.0f));
    return "-" + StringFormat::GetPercent(1.0f - static_cast<float>(percent) / 100.0f);
}

void ShopEntryUI::Setup(std::string_view offerId)
{
    OfferId = std::string(offerId);
    // Setup may run again for another offer, so the former offer's ticker must not go on to end a
    // discount that is no longer shown.
    DiscountTicker.Dispose();
    StoreListener.Dispose();
    iapData = IAP::IAPManager::Instance().IAPItems.GetOr(offerId);
    if (!iapData) {
        GetObject().SetActive(false);
        return;
    }
    if (!IAP::IAPStoreManager::Instance().IsInitialized()) {
        // Whether the store's discount runs, and at what prices, is known only once it has answered.
        StoreListener = Bus::Subscribe<Events::IAPStoreInitialized>(*this, [this] { Setup(OfferId); });
    }
    TitleText->ChangeKey(iapData->Title);
    if (Icon) {
        Icon->GetObject().SetActive(!iapData->Icon.empty());
        if (!iapData->Icon.empty()) {
            LoadInto(*Icon, iapData->Icon);
        }
    }
    if (Background) {
        // Switched off first, so that a card reused for an offer without a background does not
        // keep the former one.
        Background->SetEnabled(false);
        if (!iapData->BackgroundSprite.empty()) {
            LoadInto(*Background, iapData->BackgroundSprite);
        }
    }
    if (HighlightGroup) {
        HighlightGroup->SetActive(iapData->ShowHighlightParticles);
    }
    // The badge, the cost display and the discount area all read this flag, so it has to be
    // current before any of them is set.
    IsOnDiscount = IAP::IAPManager::Instance().IsOnDiscount(OfferId);
    InfoButton->SetActive(ShouldShowInfoButton(*iapData));
    // Hidden by default; SetSubtext runs last and shows it again only for the kinds that have a
    // line to put there.
    SubTextGO->SetActive(false);
    ShowBadge();
    // The cost display clears the crossed-out price that a store's discount then sets.
    SetCostDisplay();
    ShowDiscount();
    SetSubtext();
}

// Clears both badges and then shows at most one, so it can be called again whenever the discount
// state changes.
void ShopEntryUI::ShowBadge()
{
    TimedBadge->GetObject().SetActive(false);
    if (SpawnedBadge) {
        SpawnedBadge->Destroy();
        SpawnedBadge = nullptr;
    }
    // Starter packs and timed offers get no discount countdown here; even on discount they go on
    // to their plain badge, if they have one.
    if (IsOnDiscount && iapData->Type != IAPType::StarterPack && iapData->Type != IAPType::TimedOffer) {
        TimedBadge->Setup(iapData->DiscountEndTime);
    } else if (!iapData->BadgeText.empty() && !iapData->BadgePrefab.empty()) {
        // The text key travels with the request, so that OnBadgeSpawned can compare it with the
        // offer the card holds when the badge arrives.
        AddressableLoader::GetInstance<SceneObject>(
            iapData->BadgePrefab, *BadgeParentTransform,
            {*this, [this, key = iapData->BadgeText](Ref<SceneObject> badge) { OnBadgeSpawned(badge, key); }},
            /*setParent*/ true, /*worldPositionStays*/ false);
    }
}

// Setting the card up twice for one offer can request the same badge twice. The first to arrive is
// kept, and the second is destroyed because SpawnedBadge is already filled.
void ShopEntryUI::OnBadgeSpawned(Ref<SceneObject> badge, std::string key)
{
    // A card set up again meanwhile, or that went on discount, has no more use for it.
    if (!iapData || key != iapData->BadgeText || TimedBadge->GetObject().IsActive() || SpawnedBadge) {
        badge->Destroy();
        return;
    }
    // The card keeps the badge from here on, and the next ShowBadge destroys it.
    SpawnedBadge = badge;
    if (auto* text = badge->GetComponent<ShopEntryBadgeUI>()) {
        text->SetLocalizationKey(key);
    }
}

void ShopEntryUI::ShowDiscount()
{
    DiscountArea->SetActive(IsOnDiscount);
    if (!IsOnDiscount) {
        return;
    }
    DiscountTicker = Timer::Every(*this, DiscountTickTime, &ShopEntryUI::DiscountTick, TimeMode::Unscaled);
    // Without a discount product in the store, the percentage comes from the offer's own two
    // currency prices and no crossed-out price is set here.
    if (!iapData->HasDiscountProduct()) {
        DiscountText->SetText(GetCurrencyDiscountText(iapData->CurrencyPrice, iapData->CurrencyPriceDiscount));
        return;
    }
    const IAP::IAPStoreManager& store = IAP::IAPStoreManager::Instance();
    const Services::ProductMetadata* discounted = store.GetProductInfo(IAP::IAPStoreManager::GetDiscountId(OfferId));
    const Services::ProductMetadata* normal = store.GetProductInfo(OfferId);
    // Both store prices are needed, and the normal one is the divisor below, so it must not be
    // zero.
    if (!discounted || !normal || normal->LocalizedPrice.Micros == 0) {
        return;
    }
    const double normalPrice = IAP::ProductMetadataExtensions::GetLocalizedPriceRounded(*normal).ToDouble();
    if (Localization::LocalizedText* crossedOut = CostDisplay->CrossedOutPrice.Get()) {
        crossedOut->GetObject().SetActive(true);
        crossedOut->ChangeKeyAndValues(IAP::IAPManager::RealMoneyCostLocalizationKey, normal->IsoCurrencyCode,
                                       fmt::format("{:.2f}", normalPrice));
    }
    // Rounded to a whole percent as for currencies: 6.99 against 9.99 is 69.97, rounded to 70, and
    // shows as "-30%".
    const double ratio = IAP::ProductMetadataExtensions::GetLocalizedPriceRounded(*discounted).ToDouble() / normalPrice;
    DiscountText->SetText("-" + StringFormat::GetPercent(static_cast<float>(1.0 - RoundHalfEven(ratio * 100) / 100.0)));
}

// Runs once per DiscountTickTime and compares with the server's time; at exactly the end time the
// discount still holds. Once it is over, the card returns to its normal price and plain badge
// without a full Setup.
void ShopEntryUI::DiscountTick()
{
    if (PlayfabManager::Instance().ServerTime <= iapData->DiscountEndTime) {
        return;
    }
    DiscountTicker.Dispose();
    // Must be cleared before the two calls below, which read it to choose the price and the badge.
    IsOnDiscount = false;
    DiscountArea->SetActive(false);
    SetCostDisplay();
    ShowBadge();
}

void ShopEntryUI::SetCostDisplay()
{
    // OnBuyClicked depends on this result to decide whether to ask for confirmation, so the price
    // shown and the way to pay are updated together.
    isResourceCost = CostDisplay->Setup(iapData, IsOnDiscount);
}

void OfferwallUI::ShowOfferwall()
{
    Ads::FyberManager::ShowOfferWall();
    DevToDevManager::SendCustomEvent("free_gems_tap", {{"missions_finished", MissionsFinished()}});
}

void OfferwallUI::SetSubtext()
{
    if (!iapData->Description.empty()) {
        SubTextGO->SetActive(true);
        SubText->ChangeKey(iapData->Description);
    }
}

// The order of the table is the order of the lines, and amounts of zero or less are left out: 100
// Premium, 0 Food and 50 Materials give two pairs. A new currency needs a row here and a key in
// the class.
void ShopBundleUI::SetSubtext()
{
    const auto reward = IAP::IAPManager::Instance().GetReward(iapData->RewardId);
    const std::pair<int, const std::string&> amounts[] = {
        {reward->Premium, PremiumLocalizationString},
        {reward->Food, FoodLocalizationString},
        {reward->Materials, MaterialsLocalizationString},
        {reward->TrainingSupplies, TrainingSuppliesLocalizationString},
        {reward->Trophies, TrophiesLocalizationString},
        {reward->CommonDust, CommonDustLocalizationString},
        {reward->RareDust, RareDustLocalizationString},
        {reward->EpicDust, EpicDustLocalizationString},
        {reward->LegendaryDust, LegendaryDustLocalizationString},
        {reward->FriendCoins, FriendCoinsLocalizationString},
    };
    std::vector<Localization::MultiKeyLocalizedText::LocalizationPair> pairs;
    for (const auto& [amount, key] : amounts) {
        if (amount > 0) {
            pairs.push_back({key, std::to_string(amount)});
        }
    }
    SubTextGO->SetActive(true);
    BundleText->SetKeysAndValues(std::move(pairs));
}

void ShopEventBundleUI::SetSubtext()
{
    const auto reward = IAP::IAPManager::Instance().GetReward(iapData->RewardId);
    SubTextGO->SetActive(true);
    // The value is the number of entries in Items, not a sum of their amounts.
    SubText->ChangeKeyAndValues(iapData->Description, static_cast<int>(reward->Items.size()));
}

void ShopLootboxUI::Setup(std::string_view offerId)
{
    ShopEntryUI::Setup(offerId);
    if (!iapData) {
        return;
    }
    // A chest bought with gems has no dot, and must not take the free chest's when the dots are refreshed.
    const bool free = iapData->Type == IAPType::AdLootbox || iapData->CurrencyPrice <= 0;
    // An advert chest counts as free whatever its CurrencyPrice; any other chest does so only at a
    // price of zero or less.
    Notification->ReceivesEvents = free;
    if (free) {
        // The type is set before Refresh, so that the dot is worked out for this chest and not for
        // the kind it was built with.
        Notification->SetType(iapData->Type == IAPType::AdLootbox ? UINotificationType::AdLootbox
                                                                  : UINotificationType::DailyLootbox);
        Notification->Refresh();
    } else {
        Notification->Show(false);
    }
    LootboxIcon->Init(*this);
    LootboxIcon->SetSkin(iapData->Icon);
}

// Replaces the base version without calling it, so OnPurchaseConfirmed does not run for a chest.
void ShopLootboxUI::OnConfirmPurchase()
{
    if (!iapData) {
        return;
    }
    IAP::IAPManager::Instance().BuyIAP(std::string(OfferId));
    // A cooldown that has just begun shows at once.
    if (iapData) {
        SetCostDisplay();
    }
}

void ShopOfferUI::Setup(std::string_view offerId)
{
    // The old contents go before the new offer is looked up, so they do not linger when that offer
    // is unknown or has no contents of its own.
    if (ContentHandle) {
        ContentHandle->Destroy();
        ContentHandle = nullptr;
    }
    ShopEntryUI::Setup(offerId);
    if (!iapData || iapData->OfferPackContentPrefab.empty()) {
        return;
    }
    AddressableLoader::GetInstance<OfferContentUI>(iapData->OfferPackContentPrefab, *OfferContentSpawnRoot,
                                                   {*this, &ShopOfferUI::OnContentSpawned});
}

// Two setups in a row can each deliver contents; a later arrival replaces the earlier. It is
// filled from the offer the card holds now, not the one it held when the load began.
void ShopOfferUI::OnContentSpawned(Ref<OfferContentUI> content)
{
    if (ContentHandle) {
        ContentHandle->Destroy();
    }
    if (!content) {
        return;
    }
    ContentHandle = content->GetObject();
    content->Setup(*iapData);
}

// Offer packs write to their own Description label, so the shared subtext line stays hidden. The
// text receives two values, in this order: the premium reward and the number of heroes.
void ShopOfferUI::SetSubtext()
{
    SubTextGO->SetActive(false);
    if (Description) {
        const auto reward = IAP::IAPManager::Instance().GetReward(iapData->RewardId);
        Description->GetObject().SetActive(!iapData->Description.empty());
        if (!iapData->Description.empty()) {
            Description->ChangeKeyAndValues(iapData->Description, reward->GetCalcluatedPremiumReward(),
                                            static_cast<int>(reward->Heroes.size()));
        }
    }
}

void ShopTimedOfferUI::Setup(std::string_view offerId)
{
    ShopOfferUI::Setup(offerId);
    if (!iapData) {
        return;
    }
    // The base Setup has already called this class's SetSubtext, so the first countdown shows at
    // once and the timer only keeps it current.
    TickListener = Timer::Every(*this, 1, [this] { SetSubtext(); }, TimeMode::Unscaled);
}

void ShopTimedOfferUI::SetSubtext()
{
    // The base call hides the subtext line, so it has to come first; the line is shown again only
    // while there is a current timed offer.
    ShopOfferUI::SetSubtext();
    if (const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer) {
        SubTextGO->SetActive(true);
        // Clamped at zero, so an offer that ran out 3 seconds ago reads as no time left instead of
        // a negative time.
        SubText->ChangeKeyAndValues("offer.time_left",
                                    Countdown(TimeSpan::FromSeconds(std::max(0.0f, current->GetTimeRemaining()))));
    }
}

// A cost that is not a resource goes straight to the purchase. A resource cost must first be
// affordable and then be confirmed in the popup, so nothing is bought on this tap alone.
void ShopEntryUI::OnBuyClicked()
{
    if (!iapData) {
        return;
    }
    if (!isResourceCost) {
        OnConfirmPurchase();
        return;
    }
    // Has to follow the same flag as the cost display: with prices of 100 and 80, a discounted
    // card checks for 80.
    const int price = IsOnDiscount ? iapData->CurrencyPriceDiscount : iapData->CurrencyPrice;
    if (!ContextualOfferPopup::CanAffordOrOffer(iapData->CurrencyType, price)) {
        return;
    }
    // Runs once the popup is filled. OnConfirmPurchase is virtual, so a confirmed chest reaches
    // its own override through this base pointer.
    const auto onCreate = [this](PurchaseConfirmPopup& popup) {
        LogIAPPreviewAnalytics();
        popup.OnConfirm = {*this, &ShopEntryUI::OnConfirmPurchase};
    };
    // The price text is taken from the card's own display, so the question names the price the
    // player tapped.
    PurchaseConfirmPopup::Create(OfferId, IsOnDiscount, CostDisplay->GetPriceText(), {*this, onCreate});
}

void ShopEntryUI::OnConfirmPurchase()
{
    if (!iapData) {
        return;
    }
    // The purchase may close the shop, or remove this very card: everything it needs is taken first.
    const std::string id = OfferId;
    // Copied because the member goes away with the card; after BuyIAP only the locals are used.
    const Callback<> onConfirmed = OnPurchaseConfirmed;
    IAP::IAPManager::Instance().BuyIAP(id);
    onConfirmed();
}

void ShopEntryUI::OnInfoButtonClicked()
{
    if (!iapData) {
        return;
    }
    LogIAPPreviewAnalytics();
    // Buying from the info popup comes back through OnBuyClicked, so the affordability check and
    // the confirmation apply there as well.
    IAPInfoPopup::Create(
        {.IapID = OfferId, .OnBuyClicked = {*this, &ShopEntryUI::OnBuyClicked}, .ShowFullScreen = true});
}

void ShopEntryUI::LogIAPPreviewAnalytics() const
{
    DevToDevManager::SendCustomEvent(
        "goods_preview",
        {{"product_name", OfferId}, {"category", EnumName(iapData->Type)}, {"missions_finished", MissionsFinished()}});
    // Offers without store metadata have no price string or currency code to report, so they are
    // sent only as the custom event above.
    if (const Services::ProductMetadata* metadata = iapData->GetProductMetadata()) {
        AppsFlyerManager::RecordPreviewPurchase(OfferId, metadata->LocalizedPriceString, metadata->IsoCurrencyCode);
    }
}

} // namespace Qel::UI
