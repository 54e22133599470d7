/*
 * Forwards game events to the analytics client, adding a few rules of its own on the way.
 * Initialize sets up logging, user and version before it starts the client. Custom events, the A/B
 * test event among them, pass through SendCustomEvent, which checks the number of parameters and
 * drops the empty ones; the other events map to one client call each.
 */
#include "game/core/analytics/dev_to_dev_manager.h"

#include "foundation/debug_logger.h"
#include "game/economy/currency/currency_manager.h"
#include "services/device_info.h"
#include "services/services.h"

#include <stdexcept>

namespace Qel::Analytics {
namespace {

Services::IAnalytics& Client()
{
    return Services::Get().Analytics;
}

} // namespace

void DevToDevManager::Initialize(const std::string& userID)
{
    // The flag is read once here; a later change needs its own call to SetDebugMode.
    SetDebugMode(DebugLogger::IsDebuggingEnabled);
    Client().SetUserId(userID);
    Client().SetApplicationVersion(Services::Get().Device.AppVersion);

    std::string appID;
    std::string appSecret;
    GetConfig(appID, appSecret);
    // With either credential empty, the settings above have still reached the client, but Start is
    // skipped.
    if (!appID.empty() && !appSecret.empty()) {
        Client().Start(appID, appSecret);
    }
}

void DevToDevManager::GetConfig(std::string& appID, std::string& appSecret)
{
    appID = Services::Get().Deployment.AnalyticsAppId;
    appSecret = Services::Get().Deployment.AnalyticsAppSecret;
}

void DevToDevManager::SetDebugMode(bool isEnabled)
{
    Client().SetLogging(isEnabled);
}

void DevToDevManager::SendCustomEvent(const std::string& eventName, const CustomParams& customParams)
{
    // Counts entries before the empty ones are dropped: 19 pass, while 20 throw even if one of
    // them has no value.
    if (customParams.size() > MaxCustomParams) {
        throw std::invalid_argument("Too many params in custom d2d event");
    }
    Services::AnalyticsParameters parameters;
    for (const CustomParam& param : customParams) {
        if (param.Value) {
            parameters.Set(param.Name, *param.Value);
        }
    }
    Client().CustomEvent(eventName, parameters);
}

void DevToDevManager::SendCurrencyAcquired(int amount, const std::string& currencyName, AccrualType type)
{
    Client().CurrencyAccrual(amount, currencyName, type);
}

void DevToDevManager::SendIAP(const std::string& purchaseId, const std::string& purchaseType, int purchaseAmount,
                              int purchasePrice, const std::string& purchaseCurrency)
{
    Client().InAppPurchase(purchaseId, purchaseType, purchaseAmount, purchasePrice, purchaseCurrency);
}

void DevToDevManager::SendRealPaymentComplete(const std::string& paymentId, float inAppPrice,
                                              const std::string& inAppName, const std::string& inAppCurrencyISOCode)
{
    Client().RealPayment(paymentId, inAppPrice, inAppName, inAppCurrencyISOCode);
}

void DevToDevManager::SendLevelUp(int level)
{
    // The balances are read at the moment of this call, so a reward for the level shows up only if
    // it was granted before.
    Client().LevelUp(level, CurrencyManager::Instance().GetCurrenciesDictionary());
}

void DevToDevManager::SendTutorialStepCompleted(int tutorialStep)
{
    // Only -1 is held back; step 0 and other negative numbers are passed on.
    if (tutorialStep != TutorialStarted) {
        Client().Tutorial(tutorialStep);
    }
}

void DevToDevManager::SendABTestCustomEvent(const std::string& abTestID, const std::string& abTestDataVariantID)
{
    SendCustomEvent("ab_test", {{"test_id", abTestID}, {"data_variant_id", abTestDataVariantID}});
}

} // namespace Qel::Analytics
