/*
 * Counts the rewarded adverts shown per category and works out how long a player at the limit must
 * wait. Count and time of the last advert live in the save, while AdShownTimes keeps a working
 * copy of the time that is filled on the first query. CanShowAd first lets AdCountRefreshCheck
 * clear an expired count and then asks for the wait; AdShown records the advert afterwards.
 */
#include "game/economy/ads/ad_manager.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/ad_settings_data.h"
#include "game/gamedata/game_data_holder.h"

#include <algorithm>

namespace Qel::Ads {
namespace {

const GameData::AdSettingsData& GetLimits(AdCategory category)
{
    return GameData::Tables().AdSettingsData.Data.at(category);
}

} // namespace

AdManager& AdManager::Instance()
{
    return Singleton<AdManager>();
}

// The strings are the names the values have in players' saves, so renaming one leaves its stored
// count and time unread.
AdManager::AdManager()
    : AdSaveKeys{{AdCategory::Hospital, {"Ad.Hsptl.Cnt", "Ad.Hsptl.Tm"}},
                 {AdCategory::TrainingGrounds, {"Ad.TrnGrnd.Cnt", "Ad.TrnGrnd.Tm"}},
                 {AdCategory::ConstructionAndUpgrading, {"Ad.Cnstr.Cnt", "Ad.Cnstr.Tm"}},
                 {AdCategory::Tavern, {"Ad.Tvrn.Cnt", "Ad.Tvrn.Tm"}},
                 {AdCategory::Market, {"Ad.Mrkt.Cnt", "Ad.Mrkt.Tm"}},
                 {AdCategory::Goals, {"Ad.Goal.Cnt", "Ad.Goal.Tm"}}}
{
}

std::optional<DateTime> AdManager::LastShown(AdCategory category) const
{
    return DateTime::TryParse(SaveData::Instance().ReadDataAsString(AdSaveKeys.at(category).TimeKey));
}

void AdManager::ForEachTime(const EachKeptTime& each)
{
    // Saved and working times are both visited, since a working time, once set, is not read from
    // the save again until CleanUp.
    for (const auto& [category, keys] : AdSaveKeys) {
        EachSavedTime(keys.TimeKey, KeptTime::HasBeen, each);
    }
    // A category never shown keeps the moment of its first query, which is no advert's: it waits for nothing.
    for (const AdCategory category : AdShownTimes.Keys()) {
        each(AdShownTimes.at(category), KeptTime::HasBeen);
    }
}

bool AdManager::CanShowAd(AdCategory adCategory)
{
    AdCountRefreshCheck(adCategory);
    return GetTimeUntilAdCanBeShown(adCategory) <= TimeSpan::Zero();
}

void AdManager::AdShown(AdCategory adCategory)
{
    // Cheats has no row in AdSaveKeys, so the lookup below would throw.
    if (adCategory == AdCategory::Cheats) {
        return;
    }
    const AdSaveKey& keys = AdSaveKeys.at(adCategory);
    const DateTime now = PlayfabManager::Instance().ServerTime;
    SaveData& save = SaveData::Instance();
    save.WriteData(keys.CountKey, SaturatingAdd(save.ReadDataAsInt(keys.CountKey), 1));
    save.WriteData(keys.TimeKey, now.ToString());
    AdShownTimes.Set(adCategory, now);
}

// Leaves the stored count alone. With MaxAds 3, a count of 2 gives zero at once; a count of 3
// gives whatever remains of the wait.
TimeSpan AdManager::GetTimeUntilAdCanBeShown(AdCategory adCategory)
{
    const int shown = SaveData::Instance().ReadDataAsInt(AdSaveKeys.at(adCategory).CountKey);
    return TimeSpan::FromSeconds(shown >= GetLimits(adCategory).MaxAds ? GetRemainingSeconds(adCategory) : 0);
}

int AdManager::GetRemainingSeconds(AdCategory category)
{
    const DateTime now = PlayfabManager::Instance().ServerTime;
    if (!AdShownTimes.contains(category)) {
        // With no readable time in the save, the wait runs from this first query.
        AdShownTimes.Set(category, LastShown(category).value_or(now));
    }
    const TimeSpan refresh = TimeSpan::FromSeconds(GetLimits(category).RefreshTime);
    // With a RefreshTime of 3600, an advert shown 600 seconds ago leaves 3000. Fractions are
    // dropped, so the last part of a second already counts as zero.
    return std::max(0, TruncateToInt(TimeLeft(AdShownTimes.at(category), refresh, now).TotalSeconds()));
}

void AdManager::AdCountRefreshCheck(AdCategory category)
{
    if (GetRemainingSeconds(category) == 0) {
        SaveData::Instance().WriteData(AdSaveKeys.at(category).CountKey, 0);
    }
}

} // namespace Qel::Ads
