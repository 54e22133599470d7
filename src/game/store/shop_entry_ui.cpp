#include "game/store/shop_entry_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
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
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/store/iap_cost_display.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/store/purchase_confirm_popup.h"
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

bool IsBundle(IAPType type)
{
    switch (type) {
    case IAPType::PremiumBundle:
    case IAPType::FoodBundle:
    case IAPType::MaterialBundle:
    case IAPType::TrainingBundle:
    case IAPType::CraftingBundle:
    case IAPType::SocialBundle:
    case IAPType::FriendsCurrency:
        return true;
    default:
        return false;
    }
}

std::string Countdown(TimeSpan left)
{
    return StringFormat::TimeSpanFormatted{.Time = left, .HideSeconds = true}.ToString();
}

} // namespace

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
    default:
        return false;
    }
}

std::string ShopEntryUI::GetCurrencyDiscountText(int price, int discountPrice)
{
    const int percent =
        RoundHalfEven(static_cast<double>(static_cast<float>(discountPrice) / static_cast<float>(price) * 100.0f));
    return "-" + StringFormat::GetPercent(1.0f - static_cast<float>(percent) / 100.0f);
}

void ShopEntryUI::Setup(std::string_view offerId)
{
    OfferId = std::string(offerId);
    DiscountTicker.Dispose();
    SubtextTicker.Dispose();
    Offer = IAP::IAPManager::Instance().IAPItems.GetOr(offerId);
    if (!Offer) {
        GetObject().SetActive(false);
        return;
    }
    TitleText->ChangeKey(Offer->Title);
    const bool isChest = Offer->IsLootbox();
    Icon->GetObject().SetActive(!isChest && !Offer->Icon.empty());
    LootboxIcon->GetObject().SetActive(isChest);
    if (isChest) {
        LootboxIcon->SetSkin(Offer->Icon);
    } else if (!Offer->Icon.empty()) {
        LoadInto(*Icon, Offer->Icon);
    }
    IsOnDiscount = IAP::IAPManager::Instance().IsOnDiscount(OfferId);
    InfoButton->SetActive(ShouldShowInfoButton(*Offer));
    SubTextGO->SetActive(false);
    ShowBadge();
    ShowDiscount();
    SetCostDisplay();
    SetSubtext();
}

void ShopEntryUI::ShowBadge()
{
    TimedBadge->SetActive(false);
    Badge->SetActive(false);
    if (IsOnDiscount && Offer->Type != IAPType::StarterPack && Offer->Type != IAPType::TimedOffer) {
        TimedBadge->SetActive(true);
        TimedBadgeTick();
    } else if (!Offer->BadgeText.empty()) {
        Badge->SetActive(true);
        BadgeText->ChangeKey(Offer->BadgeText);
    }
}

void ShopEntryUI::TimedBadgeTick()
{
    const TimeSpan left = Offer->DiscountEndTime - PlayfabManager::Instance().ServerTime;
    TimedBadgeText->ChangeValues(Countdown(std::max(left, TimeSpan::Zero())));
}

void ShopEntryUI::ShowDiscount()
{
    DiscountArea->SetActive(IsOnDiscount);
    if (!IsOnDiscount) {
        return;
    }
    DiscountTicker = Timer::Every(*this, DiscountTickTime, &ShopEntryUI::DiscountTick, TimeMode::Unscaled);
    if (!Offer->HasDiscountProduct()) {
        DiscountText->SetText(GetCurrencyDiscountText(Offer->CurrencyPrice, Offer->CurrencyPriceDiscount));
        return;
    }
    const IAP::IAPStoreManager& store = IAP::IAPStoreManager::Instance();
    const Services::ProductMetadata* discounted = store.GetProductInfo(IAP::IAPStoreManager::GetDiscountId(OfferId));
    const Services::ProductMetadata* normal = store.GetProductInfo(OfferId);
    if (!discounted || !normal || normal->LocalizedPrice.Micros == 0) {
        return;
    }
    const double ratio = IAP::ProductMetadataExtensions::GetLocalizedPriceRounded(*discounted).ToDouble() /
                         IAP::ProductMetadataExtensions::GetLocalizedPriceRounded(*normal).ToDouble();
    DiscountText->SetText("-" + StringFormat::GetPercent(static_cast<float>(1.0 - RoundHalfEven(ratio * 100) / 100.0)));
}

void ShopEntryUI::DiscountTick()
{
    if (PlayfabManager::Instance().ServerTime <= Offer->DiscountEndTime) {
        TimedBadgeTick();
        return;
    }
    DiscountTicker.Dispose();
    IsOnDiscount = false;
    DiscountArea->SetActive(false);
    SetCostDisplay();
    ShowBadge();
}

void ShopEntryUI::SetCostDisplay()
{
    if (Offer->Type == IAPType::Offerwall) {
        return;
    }
    IsResourceCost = CostDisplay->Setup(Offer, IsOnDiscount);
}

void ShopEntryUI::SetSubtext()
{
    const auto reward = IAP::IAPManager::Instance().GetReward(Offer->RewardId);
    SubText->GetObject().SetActive(true);
    BundleText->GetObject().SetActive(false);
    if (IsBundle(Offer->Type)) {
        const std::pair<int, const char*> amounts[] = {
            {reward->Premium, "offer.line.premium"},
            {reward->Food, "offer.line.food"},
            {reward->Materials, "offer.line.materials"},
            {reward->TrainingSupplies, "offer.line.training_supplies"},
            {reward->Trophies, "offer.line.trophies"},
            {reward->CommonDust, "offer.line.common_dust"},
            {reward->RareDust, "offer.line.rare_dust"},
            {reward->EpicDust, "offer.line.epic_dust"},
            {reward->LegendaryDust, "offer.line.legendary_dust"},
            {reward->FriendCoins, "offer.line.friend_coins"},
        };
        std::vector<Localization::MultiKeyLocalizedText::LocalizationPair> pairs;
        for (const auto& [amount, key] : amounts) {
            if (amount > 0) {
                pairs.push_back({key, std::to_string(amount)});
            }
        }
        SubTextGO->SetActive(true);
        SubText->GetObject().SetActive(false);
        BundleText->GetObject().SetActive(true);
        BundleText->SetKeysAndValues(std::move(pairs));
        return;
    } else if (Offer->Type == IAPType::EventPack) {
        SubTextGO->SetActive(true);
        SubText->ChangeKeyAndValues(Offer->Description, static_cast<int>(reward->Items.size()));
    } else if (Offer->Type == IAPType::TimedOffer) {
        const auto tick = [this] {
            const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
            if (current) {
                SubTextGO->SetActive(true);
                SubText->ChangeKeyAndValues(
                    "offer.time_left", Countdown(TimeSpan::FromSeconds(std::max(0.0f, current->GetTimeRemaining()))));
            }
        };
        SubtextTicker = Timer::Every(*this, 1, tick, TimeMode::Unscaled);
        tick();
    } else if ((Offer->Type == IAPType::StarterPack || Offer->Type == IAPType::OfferBundle) &&
               !Offer->Description.empty()) {
        SubTextGO->SetActive(true);
        SubText->ChangeKeyAndValues(Offer->Description, reward->GetCalcluatedPremiumReward(),
                                    static_cast<int>(reward->Heroes.size()));
    } else if (Offer->Type == IAPType::Offerwall && !Offer->Description.empty()) {
        SubTextGO->SetActive(true);
        SubText->ChangeKey(Offer->Description);
    }
}

void ShopEntryUI::OnBuyClicked()
{
    if (!Offer) {
        return;
    }
    if (Offer->Type == IAPType::Offerwall) {
        Ads::FyberManager::ShowOfferWall();
        DevToDevManager::SendCustomEvent("free_gems_tap", {{"missions_finished", MissionsFinished()}});
        return;
    }
    if (!IsResourceCost) {
        OnConfirmPurchase();
        return;
    }
    const int price = IsOnDiscount ? Offer->CurrencyPriceDiscount : Offer->CurrencyPrice;
    if (!CurrencyManager::Instance().CanAfford(Offer->CurrencyType, price)) {
        ContextualOfferPopup::Create(Currency::CurrencyAmounts{{Offer->CurrencyType, price}});
        return;
    }
    const auto onCreate = [this](PurchaseConfirmPopup& popup) {
        LogPreviewAnalytics();
        popup.OnConfirm = {*this, &ShopEntryUI::OnConfirmPurchase};
    };
    PurchaseConfirmPopup::Create(OfferId, IsOnDiscount, CostDisplay->GetPriceText(), {*this, onCreate});
}

void ShopEntryUI::OnConfirmPurchase()
{
    if (!Offer) {
        return;
    }
    // The purchase may close the shop, or remove this very card: everything it needs is taken first.
    const std::string id = OfferId;
    const Callback<> onConfirmed = OnPurchaseConfirmed;
    IAP::IAPManager::Instance().BuyIAP(id);
    if (Offer && Offer->IsLootbox()) {
        // A cooldown that has just begun shows at once.
        SetCostDisplay();
        return;
    }
    onConfirmed();
}

void ShopEntryUI::OnInfoButtonClicked()
{
    if (!Offer) {
        return;
    }
    LogPreviewAnalytics();
    IAPInfoPopup::Create(
        {.IapID = OfferId, .OnBuyClicked = {*this, &ShopEntryUI::OnBuyClicked}, .ShowFullScreen = true});
}

void ShopEntryUI::LogPreviewAnalytics() const
{
    DevToDevManager::SendCustomEvent(
        "goods_preview",
        {{"product_name", OfferId}, {"category", EnumName(Offer->Type)}, {"missions_finished", MissionsFinished()}});
    if (const Services::ProductMetadata* metadata = Offer->GetProductMetadata()) {
        AppsFlyerManager::RecordPreviewPurchase(OfferId, metadata->LocalizedPriceString, metadata->IsoCurrencyCode);
    }
}

} // namespace Qel::UI
