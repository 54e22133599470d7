// The platform's in-app purchase service. Every product is consumable.
#pragma once

#include "foundation/callback.h"
#include "foundation/enum_names.h"
#include "foundation/ordered_map.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qel::Services {

/// An exact decimal amount of money.
struct Price {
    static constexpr std::int64_t MicrosPerUnit = 1'000'000;

    std::int64_t Micros = 0;

    /// To two places, midpoints to even.
    Price Rounded() const;
    double ToDouble() const { return static_cast<double>(Micros) / MicrosPerUnit; }

    friend auto operator<=>(const Price&, const Price&) = default;
};

namespace StoreNames {
inline constexpr const char* AppleAppStore = "AppleAppStore";
inline constexpr const char* GooglePlay = "GooglePlay";
} // namespace StoreNames

struct ProductDefinition {
    std::string Id;
    /// Store name to that store's id for the product.
    OrderedMap<std::string, std::string> StoreIds;
};

struct ProductMetadata {
    Price LocalizedPrice;
    std::string LocalizedPriceString;
    std::string IsoCurrencyCode;
};

struct Product {
    /// The game's id, from the definition.
    std::string Id;
    std::string StoreSpecificId;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false;
    /// Set on a product that has been bought.
    std::string TransactionId;
};

QEL_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable);
QEL_ENUM(PurchaseFailureReason, ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined);

struct StoreListener {
    Callback<> OnInitialized;
    Callback<InitializationFailureReason> OnInitializeFailed;
    /// The purchase is pending until confirmed, and until then comes again after every initialisation and restore.
    Callback<const Product&> OnPurchased;
    Callback<const Product&, PurchaseFailureReason> OnPurchaseFailed;
};

class IStore {
public:
    virtual ~IStore() = default;

    virtual void Initialize(std::vector<ProductDefinition> products, StoreListener listener) = 0;
    /// Null for an id that was not registered, and until the store is initialised.
    virtual const Product* FindProduct(std::string_view id) const = 0;

    /// Shows the store's own dialog. Ends in OnPurchased or OnPurchaseFailed.
    virtual void InitiatePurchase(std::string_view id) = 0;
    /// Tells the store that the goods of the product's transaction were delivered.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    /// Hands each unconfirmed purchase to OnPurchased, then tells whether the store could be asked.
    virtual void RestoreTransactions(Callback<bool> onDone) = 0;
};

} // namespace Qel::Services
