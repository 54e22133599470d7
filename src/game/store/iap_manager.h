// Sells the offers and grants what they hold.
#pragma once

#include <string_view>

namespace Qel::IAP {

// TODO(store): only what the tables ask for is here so far.
class IAPManager {
public:
    static IAPManager& Instance();

    bool IsOnDiscount(std::string_view /*id*/) const { return false; }
};

} // namespace Qel::IAP
