// Limits how many rewarded adverts each use may show: so many, and then a wait counted from the last one.
#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_map.h"
#include "game/economy/ad_category.h"

#include <string_view>

namespace Qel::Ads {

/// Counts and times are in the save, on the server's clock. Asking about Cheats, or about a category that the table
/// lacks, throws.
class AdManager {
public:
    using AdCategory = Ads::AdCategory;

    static constexpr std::string_view AdUnavailableKey = "upgradepanel.ad.unavailable";

    static AdManager& Instance();

    AdManager();

    /// Also starts the count again once the wait has passed.
    bool CanShowAd(AdCategory adCategory);
    void AdShown(AdCategory adCategory);
    /// Zero when an advert may be shown.
    TimeSpan GetTimeUntilAdCanBeShown(AdCategory adCategory);
    void CleanUp() { AdShownTimes.clear(); }

private:
    struct AdSaveKey {
        std::string_view CountKey;
        std::string_view TimeKey;
    };

    int GetRemainingSeconds(AdCategory category);
    void AdCountRefreshCheck(AdCategory category);

    const OrderedMap<AdCategory, AdSaveKey> AdSaveKeys;
    OrderedMap<AdCategory, DateTime> AdShownTimes;
};

} // namespace Qel::Ads
