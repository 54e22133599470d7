/*
 * Passes purchases, adverts, milestones and deep links on to one implementation held in a
 * singleton, turning numbers and advert types into text on the way. That implementation either
 * only logs or also sends to the attribution service, and Initialize picks which from the
 * settings. Start wires the service's callbacks back into the two deep link handlers, so links
 * take the same route as the records.
 */
#include "game/core/analytics/apps_flyer_manager.h"

#include "foundation/debug_logger.h"
#include "foundation/format.h"
#include "foundation/singleton.h"
#include "game/core/analytics/apps_flyer_manager_impl.h"
#include "game/ui/settings/analytics_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "services/device_info.h"
#include "services/services.h"

namespace Qel::Analytics {
namespace {

struct Chosen {
    // The logging implementation stands here from the beginning, so a record made before
    // Initialize finds an object and is merely logged.
    std::unique_ptr<IAppsFlyerManagerImpl> AppsFlyerManagerImpl = std::make_unique<AppsFlyerManagerImplBase>();
};

// Looked up afresh on each call, because Initialize destroys the previous object; a reference kept
// across it would dangle.
IAppsFlyerManagerImpl& Impl()
{
    return *Singleton<Chosen>().AppsFlyerManagerImpl;
}

} // namespace

std::string AppsFlyerAdTypeExtensions::ToValueString(AppsFlyerAdType adType)
{
    switch (adType) {
    case AppsFlyerAdType::RewardedVideo:
        return "rewarded_video";
    case AppsFlyerAdType::Banner:
        return "banner";
    case AppsFlyerAdType::Insterstitial:
        return "interstitial";
    default:
        return "none";
    }
}

// The order matters: the callbacks are handed over and the implementation is chosen before the
// service starts, so that whatever the start brings in meets the chosen one. Conversion data
// counts as a deferred link, an app opening as a direct one.
void AppsFlyerManager::Start()
{
    const Callback<const std::string&> onFailure(AppOwner(), [](const std::string& why) { DebugLogger::Log(why); });
    Services::IAttribution& service = Services::Get().Attribution;
    service.SetDebug(DebugLogger::IsDebuggingEnabled);
    service.Initialize(Services::Get().Deployment.AttributionDevKey,
                       {.OnConversionData = {AppOwner(), &HandleDeferredDeepLink},
                        .OnConversionDataFailure = onFailure,
                        .OnAppOpenAttribution = {AppOwner(), &HandleDeepLink},
                        .OnAppOpenAttributionFailure = onFailure});
    Initialize();
    service.Start();
}

// The setting is read only here, so a later change to it has no effect until this runs again.
void AppsFlyerManager::Initialize()
{
    const bool isTracked = GameSettingsHolder::Instance().AnalyticsSettings.IsAppsFlyerEventsTracked;
    Singleton<Chosen>().AppsFlyerManagerImpl =
        isTracked ? std::make_unique<AppsFlyerManagerImplFull>() : std::make_unique<AppsFlyerManagerImplBase>();
}

void AppsFlyerManager::RecordPurchase(const std::string& currencyCode, double revenue, int quantity,
                                      const std::string& productId)
{
    // The pattern keeps at most two decimals and drops trailing zeros: 4.50 goes out as "4.5".
    Impl().RecordPurchase(currencyCode, FormatNumber(revenue, "0.##"), std::to_string(quantity), productId);
}

void AppsFlyerManager::RecordPreviewPurchase(const std::string& iapID, const std::string& price,
                                             const std::string& currency)
{
    Impl().RecordPreviewPurchase(iapID, price, currency);
}

void AppsFlyerManager::RecordAdClick(AppsFlyerAdType adType)
{
    Impl().RecordAdClick(AppsFlyerAdTypeExtensions::ToValueString(adType));
}

void AppsFlyerManager::RecordAdShown(AppsFlyerAdType adType)
{
    Impl().RecordAdShown(AppsFlyerAdTypeExtensions::ToValueString(adType));
}

void AppsFlyerManager::RecordTutorialCompletion(int analyticsID, const std::string& stepID)
{
    Impl().RecordTutorialCompletion(analyticsID, stepID);
}

void AppsFlyerManager::RecordFirstBaseLoad()
{
    Impl().RecordFirstBaseLoad();
}

void AppsFlyerManager::RecordLevelAchieved(int level)
{
    Impl().RecordLevelReached(level);
}

// Nothing is remembered here: ids set before Initialize are logged and do not reach the service
// afterwards.
void AppsFlyerManager::SetABDataIDs(const std::string& abTestID, const std::string& abTestDataVariantID)
{
    Impl().SetAdditionalCustomData({{"test_id", abTestID}, {"data_variant_id", abTestDataVariantID}});
}

void AppsFlyerManager::HandleDeepLink(const Json& data)
{
    Impl().HandleDeepLink(data, /*isDeferred=*/false);
}

void AppsFlyerManager::HandleDeferredDeepLink(const Json& data)
{
    Impl().HandleDeepLink(data, /*isDeferred=*/true);
}

} // namespace Qel::Analytics
