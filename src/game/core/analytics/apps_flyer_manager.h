// Reports purchases, adverts and milestones to the install-attribution service, and hears of deep links from it.
#pragma once

#include <string>
#include <string_view>

namespace Qel {
class Json;
}

namespace Qel::Analytics {

enum class AppsFlyerAdType { None, RewardedVideo, Banner, Insterstitial };

namespace AppsFlyerAdTypeExtensions {
std::string ToValueString(AppsFlyerAdType adType);
}

/// Nothing leaves the device before Initialize, nor after it unless the analytics settings ask for tracking.
class AppsFlyerManager {
public:
    /// Once, when the app starts: sets the service up, calls Initialize, and starts the service.
    static void Start();
    static void Initialize();

    static void RecordPurchase(const std::string& currencyCode, double revenue, int quantity,
                               const std::string& productId);
    static void RecordPreviewPurchase(const std::string& iapID, const std::string& price, const std::string& currency);
    static void RecordAdClick(AppsFlyerAdType adType);
    static void RecordAdShown(AppsFlyerAdType adType);
    static void RecordTutorialCompletion(int analyticsID, const std::string& stepID);
    static void RecordFirstBaseLoad();
    static void RecordLevelAchieved(int level);
    static void SetABDataIDs(const std::string& abTestID, const std::string& abTestDataVariantID);

    static void HandleDeepLink(const Json& data);
    static void HandleDeferredDeepLink(const Json& data);
};

} // namespace Qel::Analytics

namespace Qel {
using Analytics::AppsFlyerManager;
}
