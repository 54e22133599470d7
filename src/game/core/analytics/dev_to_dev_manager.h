// The one door through which the game reports to the analytics service.
#pragma once

#include "services/analytics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Analytics {

using Services::AccrualType;

/// One parameter of a custom event. A flag goes as 0 or 1; an enumeration must be given as its EnumName.
struct CustomParam {
    CustomParam(std::string_view name, int value) : Name(name), Value(value) {}
    CustomParam(std::string_view name, bool value) : Name(name), Value(value ? 1 : 0) {}
    CustomParam(std::string_view name, std::int64_t value) : Name(name), Value(value) {}
    CustomParam(std::string_view name, double value) : Name(name), Value(value) {}
    CustomParam(std::string_view name, std::string_view value) : Name(name), Value(std::string(value)) {}
    CustomParam(std::string_view name, const char* value) : CustomParam(name, std::string_view(value)) {}
    /// Is left out of the event.
    CustomParam(std::string_view name, std::nullptr_t) : Name(name) {}

    std::string Name;
    std::optional<Services::AnalyticsValue> Value;
};

using CustomParams = std::vector<CustomParam>;

/// `DevToDevManager::SendCustomEvent("hero_preview", {{"hero_name", id}, {"missions_finished", count}})`
class DevToDevManager {
public:
    static constexpr std::size_t MaxCustomParams = 19;
    /// The one tutorial step that is never passed on.
    static constexpr int TutorialStarted = -1;

    /// Without both credentials the service is not started.
    static void Initialize(const std::string& userID);
    static void GetConfig(std::string& appID, std::string& appSecret);
    static void SetDebugMode(bool isEnabled);

    /// Throws std::invalid_argument, and sends nothing, for more than MaxCustomParams.
    static void SendCustomEvent(const std::string& eventName, const CustomParams& customParams = {});
    static void SendCurrencyAcquired(int amount, const std::string& currencyName, AccrualType type);
    /// A spend of game currency.
    static void SendIAP(const std::string& purchaseId, const std::string& purchaseType, int purchaseAmount,
                        int purchasePrice, const std::string& purchaseCurrency);
    static void SendRealPaymentComplete(const std::string& paymentId, float inAppPrice, const std::string& inAppName,
                                        const std::string& inAppCurrencyISOCode);
    /// Carries the balance of every currency.
    static void SendLevelUp(int level);
    static void SendTutorialStepCompleted(int tutorialStep);
    static void SendABTestCustomEvent(const std::string& abTestID, const std::string& abTestDataVariantID);
};

} // namespace Qel::Analytics

namespace Qel {
using Analytics::DevToDevManager;
}
