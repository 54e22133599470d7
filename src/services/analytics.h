// The analytics service. Parameters keep the order in which they are given.
#pragma once

#include "foundation/ordered_map.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Qel::Services {

using AnalyticsValue = std::variant<int, std::int64_t, double, std::string>;
using AnalyticsParameters = OrderedMap<std::string, AnalyticsValue>;
/// Resource name to amount.
using ResourceAmounts = OrderedMap<std::string, int>;

// The numbers are written out, so a new kind or another order in the list leaves the existing
// values alone.
enum class AccrualType { Earned = 0, Purchased = 1 };

// Left at its defaults, it describes a failed attempt of no length that earned nothing.
struct ProgressionResult {
    bool Successful = false;
    int DurationSeconds = 0;
    ResourceAmounts Earned;
};

// Texts and maps come by reference, so an implementation that sends them later has to keep copies.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void SetLogging(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetApplicationVersion(const std::string& version) = 0;
    virtual void Start(const std::string& appId, const std::string& secretKey) = 0;

    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void CurrencyAccrual(int amount, const std::string& currencyName, AccrualType type) = 0;
    /// A spend of game currency.
    virtual void InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                               const std::string& currency) = 0;
    // Real money, hence a fractional price with its currency code; InAppPurchase counts whole
    // units of a game currency.
    virtual void RealPayment(const std::string& paymentId, float price, const std::string& productName,
                             const std::string& isoCurrencyCode) = 0;
    virtual void LevelUp(int level, const ResourceAmounts& balances) = 0;
    virtual void Tutorial(int step) = 0;
    virtual void StartProgression(const std::string& name, const ResourceAmounts& spent) = 0;
    // No handle comes back from StartProgression, so the name is all that ties an end to its
    // start.
    virtual void EndProgression(const std::string& name, const ProgressionResult& result) = 0;
};

} // namespace Qel::Services
