// The ledger through which every currency is earned and spent. The balances live in the save; only the caps live here.
#pragma once

#include "foundation/ordered_map.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency_type.h"
#include "game/economy/gain_type.h"
#include "game/economy/purchase_type.h"

#include <string>
#include <string_view>

namespace Qel::Currency {

using CurrencyAmounts = OrderedMap<CurrencyType, int>;

/// A balance never falls below 0 and never wraps. Goals and analytics hear of the amount that was asked for, also when
/// less was applied. CurrencyType::None throws.
class CurrencyManager {
public:
    using CurrencyType = Currency::CurrencyType;
    using GainType = Currency::GainType;
    using PurchaseType = Currency::PurchaseType;

    static CurrencyManager& Instance();

    CurrencyManager();

    int GetCurrency(CurrencyType type) const;
    /// Unchecked and unannounced.
    void SetCurrency(CurrencyType type, int value);
    /// Every balance, by the currency's name.
    OrderedMap<std::string, int> GetCurrenciesDictionary() const;

    bool CanAfford(CurrencyType type, int cost) const { return GetCurrency(type) >= cost; }
    bool CanAfford(const CurrencyAmounts& costs) const;

    /// Without `canOverflow` a gain stops at the cap. Without `updateDisplay` the counters wait for flying icons.
    void AddCurrency(CurrencyType currencyType, int value, GainType gainType, bool canOverflow = false,
                     bool updateDisplay = true);
    /// Takes what there is: ask CanAfford first. `purchaseId` and `purchaseAmount` tell analytics what was bought.
    void PayCurrency(CurrencyType currencyType, int value, PurchaseType purchaseType, const std::string& purchaseId,
                     int purchaseAmount = 1, bool canOverflow = false, bool updateDisplay = true);
    /// Pays each amount that is not 0.
    void PayCurrency(const CurrencyAmounts& changes, PurchaseType purchaseType, const std::string& purchaseId,
                     int purchaseAmount = 1, bool canOverflow = false, bool updateDisplay = true);

    int GetCurrencyStorage(CurrencyType type) const { return CurrencyStorage.at(type); }
    void SetCurrencyStorage(CurrencyType type, int value) { CurrencyStorage.at(type) = value; }
    /// Leaves the balance alone, even above the new cap.
    void AddToCurrencyStorage(CurrencyType type, int value);
    /// Negative above the cap.
    int GetRemainingSpace(CurrencyType type) const;
    /// What AddCurrency without overflow would add now: a gain stops at the cap.
    int GetAddableAmount(CurrencyType type, int value) const;
    void RemoveOverflowCurrency(CurrencyType type);
    /// Puts the caps back to their base, to which the storage buildings then add. Every load starts with this.
    void Reset();

    const OrderedMap<CurrencyType, std::string> CurrencySaveKeys;
    /// Only of the currencies that have a sound of their own.
    const OrderedMap<CurrencyType, SfxType> CurrencyClaimSfx;

private:
    void ChangeCurrency(CurrencyType type, int value, bool canOverflow, bool updateDisplay);
    int GetBalanceAfter(CurrencyType type, int value, bool canOverflow) const;
    static void UpdateGoalProgress(CurrencyType type, int change);
    void ReportBalances(const std::string& eventName, CurrencyType type, int amount, std::string_view source) const;

    const OrderedMap<GainType, std::string_view> GainTypeStrings;
    const OrderedMap<PurchaseType, std::string_view> PurchaseTypeStrings;
    const OrderedMap<CurrencyType, SfxType> SoundOnCurrencySpend;
    CurrencyAmounts CurrencyStorage;
};

} // namespace Qel::Currency

namespace Qel {
using Currency::CurrencyManager;
}
