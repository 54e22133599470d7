/*
 * Turns the offer catalogue into store products and carries a paid purchase through a queue to its
 * grant. Init registers the products and hands over the callbacks; OnInitialized keeps the store,
 * whose presence lookups, purchases and restores test through IsInitialized. OnPurchased files a
 * purchase in both Unconfirmed and WaitingPurchases, and the second is emptied once the base is
 * up. ProcessPurchase then grants through IAPManager, syncs the save and confirms to the store, in
 * that order. IAPManager's catalogue must be filled before Init runs, since the products and the
 * later lookups both come from it.
 */
#include "game/store/iap/iap_store_manager.h"

#include "foundation/debug_logger.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"
#include "services/device_info.h"
#include "services/services.h"

namespace Qel::IAP {

using Services::Product;

namespace {

/// What both the iPhone and the Mac call their system.
constexpr std::string_view ApplePlatform = "Darwin";

Services::ProductDefinition Define(std::string id, const std::string& appleId, const std::string& googlePlayId)
{
    return {std::move(id),
            {{Services::StoreNames::AppleAppStore, appleId}, {Services::StoreNames::GooglePlay, googlePlayId}}};
}

// Maps both products of an offer to the one catalogue entry: "discount_pack1" loses its first nine
// characters and gives "pack1", while "pack1" is returned whole. An offer id that itself began
// with the prefix would be cut short here.
std::string GetOfferId(const Product& product)
{
    const bool isDiscount = product.Id.starts_with(IAPStoreManager::DiscountId);
    return product.Id.substr(isDiscount ? IAPStoreManager::DiscountId.size() : 0);
}

/// In the save from the grant on. The store's ids are unique only on one device.
std::string GetGrantedKey(const Product& product)
{
    return "granted_" + Services::Get().Device.UniqueIdentifier + "_" + product.TransactionId;
}

/// Anywhere else the save may be about to be read over, and there is no council to raise.
bool IsInBase()
{
    constexpr auto BaseScene = SceneTracker::Scene::BaseScene;
    return SceneTracker::Instance().ActiveScene == BaseScene && Scenes::Instance().IsLoaded(EnumName(BaseScene));
}

} // namespace

IAPStoreManager& IAPStoreManager::Instance()
{
    return Singleton<IAPStoreManager>();
}

void IAPStoreManager::Init()
{
    if (IsInitialized()) {
        // The store hands out what is unconfirmed only as it starts: a game loaded anew is offered it from here.
        for (const Product& product : Unconfirmed.Values()) {
            OnPurchased(product);
        }
        return;
    }
    // One offer can add up to two products, at full price and at a discount, or none when it is
    // not sold through the store.
    std::vector<Services::ProductDefinition> products;
    for (const auto& [id, offer] : IAPManager::Instance().IAPItems) {
        if (offer->IsStoreProduct()) {
            products.push_back(Define(id, offer->AppleId, offer->GooglePlayId));
        }
        if (offer->HasDiscountProduct()) {
            products.push_back(Define(GetDiscountId(id), offer->AppleIdDiscount, offer->GooglePlayIdDiscount));
        }
    }
    Services::Get().Store.Initialize(std::move(products),
                                     {.OnInitialized = {*this, &IAPStoreManager::OnInitialized},
                                      .OnInitializeFailed = {*this, &IAPStoreManager::OnInitializeFailed},
                                      .OnPurchased = {*this, &IAPStoreManager::OnPurchased},
                                      .OnPurchaseFailed = {*this, &IAPStoreManager::OnPurchaseFailed}});
}

void IAPStoreManager::OnInitialized()
{
    // Set before the callback runs, so that the callback already finds IsInitialized true and can
    // read prices through GetProductInfo.
    StoreController = &Services::Get().Store;
    onInitialized();
}

// StoreController stays null, so GetProductInfo keeps answering null and BuyProductID only logs. A
// later call of Init registers the products again.
void IAPStoreManager::OnInitializeFailed(Services::InitializationFailureReason reason)
{
    DebugLogger::LogFormat("IAPManager OnInitializeFailed InitializationFailureReason:{0}", reason);
}

const Services::ProductMetadata* IAPStoreManager::GetProductInfo(std::string_view productId) const
{
    const Product* product = IsInitialized() ? StoreController->FindProduct(productId) : nullptr;
    return product ? &product->Metadata : nullptr;
}

void IAPStoreManager::BuyProductID(std::string_view productId)
{
    if (!IsInitialized()) {
        DebugLogger::Log("BuyProductID FAIL. Not initialized.");
    } else if (const Product* product = StoreController->FindProduct(productId);
               product && product->AvailableToPurchase) {
        // Only starts the purchase. The outcome arrives later, in OnPurchased or OnPurchaseFailed.
        StoreController->InitiatePurchase(productId);
    } else {
        DebugLogger::Log(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

void IAPStoreManager::OnPurchaseFailed(const Product& product, Services::PurchaseFailureReason reason)
{
    DebugLogger::LogFormat("IAPManager OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                           product.StoreSpecificId, reason);
}

void IAPStoreManager::OnPurchased(const Product& product)
{
    // Both tables are keyed by transaction, so a purchase that is handed out twice replaces its
    // own entry and is not queued twice.
    Unconfirmed.Set(product.TransactionId, product);
    WaitingPurchases.Set(product.TransactionId, product);
    // A running watch will take this purchase along with those already waiting.
    if (BaseWatch.IsActive()) {
        return;
    }
    if (IsInBase()) {
        ProcessWaitingPurchases();
        return;
    }
    // The base's slots start a frame after the scene appears.
    BaseWatch = Timer::EveryFrame(*this, [this, wasInBase = false]() mutable {
        // The exchange stores this frame's answer and returns the last one, and the right-hand
        // side then reads the new value. Both must be true, so the base has to be up for two
        // frames in a row: the first such frame gives false and true, the second true and true.
        if (std::exchange(wasInBase, IsInBase()) && wasInBase) {
            BaseWatch.Dispose();
            ProcessWaitingPurchases();
        }
    });
}

void IAPStoreManager::ProcessWaitingPurchases()
{
    // The table is swapped for an empty one before the loop, so a purchase that arrives during a
    // grant lands in the new table and does not disturb this iteration.
    for (const auto& [transactionId, product] : std::exchange(WaitingPurchases, {})) {
        ProcessPurchase(product);
    }
}

void IAPStoreManager::ProcessPurchase(const Product& product)
{
    // One that the catalogue lacks stays pending, for a later catalogue to grant.
    if (!IAPManager::Instance().IAPItems.contains(GetOfferId(product))) {
        return;
    }
    if (SaveData& save = SaveData::Instance(); !save.ReadDataAsBool(GetGrantedKey(product))) {
        // Marked before the grant because GiveIAP uploads the save: the mark and the contents then
        // travel together. Marked afterwards, an upload could hold the contents without the mark,
        // and the next offer of the same transaction would grant them again.
        save.WriteData(GetGrantedKey(product), true);
        OnCompletedPurchase(product);
    }
    // Also reached when the mark was already there: a purchase that was granted but never
    // confirmed skips the grant and still gets its sync and confirmation.
    PersistentGameState::Instance().SyncThen({*this, [this, product] { ConsumeProduct(product); }});
}

void IAPStoreManager::OnCompletedPurchase(const Product& product)
{
    const std::string offerId = GetOfferId(product);
    // Runs under the same mark as the grant, so a transaction offered again after it was granted
    // is not reported a second time.
    RecordPurchaseEvent(product);
    IAPManager::Instance().GiveIAP(offerId);
    DebugLogger::Log(offerId + " purchase completed");
}

void IAPStoreManager::RecordPurchaseEvent(const Product& product)
{
    const double price = ProductMetadataExtensions::GetLocalizedPriceRounded(product.Metadata).ToDouble();
    const std::string& currency = product.Metadata.IsoCurrencyCode;
    // The product id is sent with its discount prefix, so analytics can tell a discounted sale
    // from one at full price. The price is rounded to two places first.
    AppsFlyerManager::RecordPurchase(currency, price, 1, product.Id);
    DevToDevManager::SendRealPaymentComplete(product.TransactionId, static_cast<float>(price), product.Id, currency);
}

void IAPStoreManager::ConsumeProduct(const Product& product)
{
    Services::Get().Store.ConfirmPendingPurchase(product);
    Unconfirmed.erase(product.TransactionId);
    // The mark is needed only while the store may still offer the transaction. Dropping it before
    // the confirmation would open the way to a second grant.
    SaveData::Instance().DataInt.erase(GetGrantedKey(product));
}

void IAPStoreManager::RestorePurchases()
{
    if (!IsInitialized()) {
        DebugLogger::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (const std::string& platform = Services::Get().Device.Platform; platform != ApplePlatform) {
        DebugLogger::Log("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
        return;
    }
    DebugLogger::Log("RestorePurchases started ...");
    // Only logs whether the request went through; nothing is granted here.
    const auto onDone = [](bool result) {
        DebugLogger::LogFormat(
            "RestorePurchases continuing: {0}. If no further messages, no purchases available to restore.", result);
    };
    StoreController->RestoreTransactions({*this, onDone});
}

} // namespace Qel::IAP
