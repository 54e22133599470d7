// The game's side of the platform's store.
#pragma once

#include <string>
#include <string_view>

namespace Qel::Services {
struct ProductMetadata;
}

namespace Qel::IAP {

// TODO(store): only what the tables ask for is here so far.
class IAPStoreManager {
public:
    static IAPStoreManager& Instance();

    static std::string GetDiscountId(const std::string& id) { return "discount_" + id; }
    /// Null while the store is not ready, or when it does not know the product.
    const Services::ProductMetadata* GetProductInfo(std::string_view /*productId*/) const { return nullptr; }
    void RestorePurchases() {}
};

} // namespace Qel::IAP
