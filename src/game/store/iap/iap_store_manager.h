// The game's side of the platform's store: it registers the products, starts purchases and grants those that are paid.
//
// A purchase is confirmed to the store only once its grant has reached the backend. Until then the store offers it
// again at every start, and the save knows whether it was granted, so a crash at any moment neither loses nor doubles
// it.
#pragma once

#include "foundation/callback.h"
#include "services/store.h"

#include <string>
#include <string_view>

namespace Qel::IAP {

class IAPStoreManager : public Owner {
public:
    static constexpr std::string_view DiscountId = "discount_";

    static IAPStoreManager& Instance();
    /// The product id of an offer's discounted variant.
    static std::string GetDiscountId(std::string_view id) { return std::string(DiscountId).append(id); }

    /// Registers the IAPManager's catalogue. Once that has succeeded, it offers again what the store handed out and was
    /// not confirmed since, as the store does when it starts: the game may have been loaded anew without the grant.
    void Init();
    bool IsInitialized() const { return StoreController != nullptr; }
    /// Runs `callback` once the store has answered. There is one such callback: a second replaces the first.
    void AddOnInitialized(Callback<> callback) { onInitialized = std::move(callback); }

    /// Null while the store is not ready, or when it does not know the product.
    const Services::ProductMetadata* GetProductInfo(std::string_view productId) const;
    /// Opens the store's dialog. A failure is silent.
    void BuyProductID(std::string_view productId);
    /// On Apple's platforms only.
    void RestorePurchases();

private:
    void OnInitialized();
    void OnInitializeFailed(Services::InitializationFailureReason reason);
    void OnPurchased(const Services::Product& product);
    void OnPurchaseFailed(const Services::Product& product, Services::PurchaseFailureReason reason);

    void ProcessWaitingPurchases();
    void ProcessPurchase(const Services::Product& product);
    void OnCompletedPurchase(const Services::Product& product);
    static void RecordPurchaseEvent(const Services::Product& product);
    void ConsumeProduct(const Services::Product& product);

    /// Null until the store has answered.
    Services::IStore* StoreController = nullptr;
    Callback<> onInitialized;
    /// Paid for but not granted until the player is in the base, by transaction id.
    OrderedMap<std::string, Services::Product> WaitingPurchases;
    Subscription BaseWatch;
    /// Handed out by the store and not confirmed to it yet, by transaction id.
    OrderedMap<std::string, Services::Product> Unconfirmed;
};

namespace ProductMetadataExtensions {
/// To two places, midpoints to even.
inline Services::Price GetLocalizedPriceRounded(const Services::ProductMetadata& metadata)
{
    return metadata.LocalizedPrice.Rounded();
}
} // namespace ProductMetadataExtensions

} // namespace Qel::IAP
