// The ledger of the player's currencies.
#pragma once

#include "foundation/singleton.h"
#include "game/economy/currency_type.h"

#include <string>

namespace Qel::Currency {

// TODO(currency): only what heroes and items ask for is here so far.
class CurrencyManager {
public:
    enum class PurchaseType { EvolveHero = 10 };

    static CurrencyManager& Instance() { return Singleton<CurrencyManager>(); }

    bool CanAfford(CurrencyType, int cost) const { return cost <= 0; }
    void PayCurrency(CurrencyType, int /*value*/, PurchaseType, const std::string& /*purchaseId*/) {}
};

} // namespace Qel::Currency
