// The two tracks of login rewards: the first week of a new player, and the calendar that follows it.
#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::DailyRewards {

class DailyReward;
class FirstWeekDailyReward;
class IDailyReward;

struct DailyRewardSaveData {
    static constexpr std::string_view LastClaimedOnKey = "dr_lastClaimedOn";
    static constexpr std::string_view CurrentMonthKey = "dr_currMonth";
    static constexpr std::string_view LastDayClaimedKey = "dr_lastDayClaimed";

    DateTime LastClaimedOn;
    /// Months and days count from 1.
    int CurrentMonth = 1;
    int LastDayClaimed = 0;
};

struct FirstWeekDailyRewardSaveData {
    static constexpr std::string_view LastClaimedOnKey = "fw_lastClaimedOn";
    static constexpr std::string_view LastDayClaimedKey = "fw_lastDayClaimed";
    static constexpr std::string_view RewardHeroesKey = "fw_rewardHeroes";

    DateTime LastClaimedOn;
    int LastDayClaimed = 0;
    /// Those that the week hands out, once recorded; the tavern does not offer them.
    std::vector<std::string> RewardHeroes;
};

/// Each track gives its days in order, 24 hours of server time apart, on a clock of its own. The calendar waits however
/// long the player stays away; the first week starts again after 48 hours. Times are in seconds, and 0 or less is due.
class DailyRewardsManager : public Owner, public KeepsTimes {
public:
    using Month = std::vector<std::shared_ptr<DailyReward>>;
    using Week = std::vector<std::shared_ptr<FirstWeekDailyReward>>;

    static DailyRewardsManager& Instance();

    /// Once the tutorial has loaded, this greets the player with the popup of a reward that is due.
    void Init(bool isFirstLogin);
    void CleanUp() { CancelCallbacks(); }
    /// Both tracks count the player's own time: a clock moved shifts their last claims with the base's work, so that a
    /// day comes due 24 hours after the last claim however the clock went.
    void ForEachTime(const EachKeptTime& each) override;
    void OnTimesMoved() override;

    // The calendar
    double DailyRewardsTimeLeft() const;
    bool CanClaimReward() const { return DailyRewardsTimeLeft() <= 0; }
    bool ShouldShowLocalNotification() const { return !CanClaimReward(); }
    int CurrentDay() const { return SavedData.LastDayClaimed + 1; }
    Month GetCurrentMonthRewards() const { return DailyRewards.GetOr(SavedData.CurrentMonth); }
    bool IsReadyForClaiming(int month, int day) const;
    /// False when no day is due.
    bool TryClaimimgCurrentDayReward();

    // The first week
    /// Whether it is offered in place of the calendar.
    bool FirstWeekRewardAvailability() const;
    double FirstWeekRewardTimeLeft() const;
    /// Until the streak breaks.
    double FirstWeekRewardTimeLimit() const;
    bool CanClaimFirstWeekReward() const;
    int CurrentFirstWeekDay() const { return FirstWeekSavedData.LastDayClaimed + 1; }
    const Week& GetFirstWeekRewards() const { return FirstWeekDailyRewards; }
    bool FirstWeekRewardReadyForClaiming(int day) const;
    bool TryClaimingFirstWeekDayReward();
    /// Goes back to the first day if the streak has broken. The popup calls this and the next as it opens, and this one
    /// again while it is open.
    void FirstWeekRewardLimit();
    /// Records the heroes that the week hands out.
    void GetFirstWeekRewardHeroes();
    /// Those recorded, whom the tavern does not offer. It may be asked before Init.
    static std::vector<std::string> GetUsedRewardHeroes();

private:
    /// A new save: the first day of each track is due at once.
    void InitNewSaveData();
    void InitNewFirstWeekSaveData();
    void LoadSaveData();
    void Save() const;
    void SaveFirstWeek() const;
    void CreateDays();
    std::shared_ptr<FirstWeekDailyReward> FindCurrentFirstWeekDay() const;
    void ClaimReward(DailyReward& reward);
    void ClaimFirstWeekReward(FirstWeekDailyReward& reward);
    /// Awards the day, and from now on watches the clock of its track with `check`.
    void GiveRewards(IDailyReward& reward, void (DailyRewardsManager::*check)());
    void AdvanceCalendar();
    void ResetFirstWeekProgress();

    /// Ticks of the due check, each on its track's clock.
    void CheckDailyRewards();
    void CheckFirstWeekDailyRewards();
    /// A day has come due while the game runs: the dot lights.
    void RefreshDailyRewards();
    void WaitUntilDue(void (DailyRewardsManager::*check)());
    void OnBaseEntered();
    void OnReturnedToBase();
    void CheckPopupOpen();
    bool ShouldGreetWithPopup() const;

    DailyRewardSaveData SavedData;
    FirstWeekDailyRewardSaveData FirstWeekSavedData;
    OrderedMap<int, Month> DailyRewards;
    Week FirstWeekDailyRewards;
    Subscription DailiesRefreshTimer;
};

} // namespace Qel::DailyRewards

namespace Qel {
using DailyRewards::DailyRewardsManager;
}
