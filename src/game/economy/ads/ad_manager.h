// Limits how many rewarded adverts each use may show: so many, and then a wait counted from the last one.
#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"
#include "game/economy/ad_category.h"

#include <optional>
#include <string_view>

namespace Qel::Ads {

/// Counts and times are in the save, on the server's clock. Asking about Cheats, or about a category that the table
/// lacks, throws.
class AdManager : public Owner, public KeepsTimes {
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
    /// The waits count the player's own time: a clock moved shifts the adverts' times with the base's work.
    void ForEachTime(const EachKeptTime& each) override;

private:
    struct AdSaveKey {
        std::string_view CountKey;
        std::string_view TimeKey;
    };

    /// As the save has it; none when it has none, or none that reads.
    std::optional<DateTime> LastShown(AdCategory category) const;
    int GetRemainingSeconds(AdCategory category);
    void AdCountRefreshCheck(AdCategory category);

    const OrderedMap<AdCategory, AdSaveKey> AdSaveKeys;
    OrderedMap<AdCategory, DateTime> AdShownTimes;
};

} // namespace Qel::Ads
