#include "game/liveops/daily/daily_rewards_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/liveops_events.h"
#include "game/events/store_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/daily/daily_reward.h"
#include "game/liveops/daily/daily_rewards_popup.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "game/ui/notifications/ui_notification_type.h"

#include <algorithm>
#include <charconv>

namespace Qel::DailyRewards {
namespace {

constexpr TimeSpan ClaimInterval = std::chrono::days(1);
constexpr TimeSpan StreakLimit = std::chrono::days(2);

DateTime Now()
{
    return PlayfabManager::Instance().ServerTime;
}

double GetSecondsLeft(TimeSpan span, DateTime since)
{
    return TimeLeft(since, span, Now()).TotalSeconds();
}

/// A time of the last claim that makes the next one due at once.
DateTime Yesterday()
{
    return Now() - ClaimInterval;
}

std::optional<DateTime> ReadDate(std::string_view key)
{
    const std::string text = SaveData::Instance().ReadDataAsString(key);
    const char* end = text.data() + text.size();
    std::int64_t ticks = 0;
    const auto read = std::from_chars(text.data(), end, ticks);
    if (read.ec != std::errc() || read.ptr != end || ticks < 0 || ticks > DateTime::MaxValue().Ticks()) {
        return std::nullopt;
    }
    return DateTime::FromTicks(ticks);
}

void WriteDate(std::string_view key, DateTime date)
{
    SaveData::Instance().WriteData(key, std::to_string(date.Ticks()));
}

template <class Day>
std::shared_ptr<Day> FindDay(const std::vector<std::shared_ptr<Day>>& days, int number)
{
    const auto found = std::ranges::find(days, number, &Day::Day);
    return found == days.end() ? nullptr : *found;
}

void ShowDot(bool show)
{
    UI::UINotificationManager::Instance().SetShowNotification(UI::UINotificationType::DailyReward, show, true);
}

void UnblockInput()
{
    Bus::Publish(Events::UpdataCanvasBlocker{false});
}

} // namespace

DailyRewardsManager& DailyRewardsManager::Instance()
{
    return Singleton<DailyRewardsManager>();
}

void DailyRewardsManager::Init(bool isFirstLogin)
{
    CleanUp();
    LoadSaveData(isFirstLogin);
    CreateDays();
    WaitUntilDue(FirstWeekRewardAvailability() ? &DailyRewardsManager::GetFirstWeekRewardTimeLeft
                                               : &DailyRewardsManager::GetDailyRewardsTimeLeft);
    Bus::Subscribe<Events::TutorialInitialized>(*this, &DailyRewardsManager::OnBaseEntered);
    Bus::Subscribe<Events::ReturnedToBase>(*this, &UnblockInput);
}

void DailyRewardsManager::LoadSaveData(bool isFirstLogin)
{
    const SaveData& save = SaveData::Instance();
    const auto readClaimTime = [&](std::string_view key) { return isFirstLogin ? std::nullopt : ReadDate(key); };

    SavedData.LastClaimedOn = readClaimTime(DailyRewardSaveData::LastClaimedOnKey).value_or(Yesterday());
    SavedData.CurrentMonth = save.ReadDataAsInt(DailyRewardSaveData::CurrentMonthKey, 1);
    SavedData.LastDayClaimed = save.ReadDataAsInt(DailyRewardSaveData::LastDayClaimedKey);

    const auto firstWeekClaim = readClaimTime(FirstWeekDailyRewardSaveData::LastClaimedOnKey);
    if (!firstWeekClaim && !isFirstLogin) {
        Log::Info("Failed to load last first week daily rewards. Initting new ones");
    }
    FirstWeekSavedData.LastClaimedOn = firstWeekClaim.value_or(Yesterday());
    FirstWeekSavedData.LastDayClaimed = save.ReadDataAsInt(FirstWeekDailyRewardSaveData::LastDayClaimedKey);
}

void DailyRewardsManager::Save() const
{
    WriteDate(DailyRewardSaveData::LastClaimedOnKey, SavedData.LastClaimedOn);
    SaveData::Instance().WriteData(DailyRewardSaveData::CurrentMonthKey, SavedData.CurrentMonth);
    SaveData::Instance().WriteData(DailyRewardSaveData::LastDayClaimedKey, SavedData.LastDayClaimed);
}

void DailyRewardsManager::SaveFirstWeek() const
{
    WriteDate(FirstWeekDailyRewardSaveData::LastClaimedOnKey, FirstWeekSavedData.LastClaimedOn);
    SaveData::Instance().WriteData(FirstWeekDailyRewardSaveData::LastDayClaimedKey, FirstWeekSavedData.LastDayClaimed);
}

void DailyRewardsManager::CreateDays()
{
    DailyRewards.clear();
    for (const auto& [month, days] : GameData::Tables().DailyRewardsData.Data) {
        for (const auto& [day, rows] : days) {
            const bool isCollected = month == SavedData.CurrentMonth && day <= SavedData.LastDayClaimed;
            DailyRewards[month].push_back(std::make_shared<DailyReward>(month, day, rows, isCollected));
        }
    }
    FirstWeekDailyRewards.clear();
    for (const auto& [day, rows] : GameData::Tables().FirstWeekDailyRewardsData.Data) {
        const bool isCollected = day <= FirstWeekSavedData.LastDayClaimed;
        FirstWeekDailyRewards.push_back(std::make_shared<FirstWeekDailyReward>(day, rows, isCollected));
    }
}

double DailyRewardsManager::GetDailyRewardsTimeLeft() const
{
    return GetSecondsLeft(ClaimInterval, SavedData.LastClaimedOn);
}

bool DailyRewardsManager::IsReadyForClaiming(int month, int day) const
{
    return month == SavedData.CurrentMonth && day == GetCurrentDay() && CanClaimReward();
}

bool DailyRewardsManager::TryClaimimgCurrentDayReward()
{
    const auto reward = FindDay(GetCurrentMonthRewards(), GetCurrentDay());
    if (!reward || !reward->IsReadyForClaiming()) {
        return false;
    }
    reward->AwardRewards();
    WaitUntilDue(&DailyRewardsManager::GetDailyRewardsTimeLeft);
    AdvanceCalendar();
    ShowDot(false);
    Save();
    // A tap that pays goes up at once, with the day that says it was claimed.
    PersistentGameState::Instance().TriggerSync();
    return true;
}

void DailyRewardsManager::AdvanceCalendar()
{
    SavedData.LastClaimedOn = Now();
    if (++SavedData.LastDayClaimed < std::ssize(GetCurrentMonthRewards())) {
        return;
    }
    SavedData.CurrentMonth = SavedData.CurrentMonth < std::ssize(DailyRewards) ? SavedData.CurrentMonth + 1 : 1;
    SavedData.LastDayClaimed = 0;
    for (const auto& day : GetCurrentMonthRewards()) {
        day->IsCollected = false;
    }
}

std::shared_ptr<FirstWeekDailyReward> DailyRewardsManager::FindCurrentFirstWeekDay() const
{
    return FindDay(FirstWeekDailyRewards, GetCurrentFirstWeekDay());
}

bool DailyRewardsManager::FirstWeekRewardAvailability() const
{
    return SavedData.LastDayClaimed == 0 && SavedData.CurrentMonth < 2 && FindCurrentFirstWeekDay();
}

double DailyRewardsManager::GetFirstWeekRewardTimeLeft() const
{
    return GetSecondsLeft(ClaimInterval, FirstWeekSavedData.LastClaimedOn);
}

double DailyRewardsManager::GetFirstWeekRewardTimeLimit() const
{
    return GetSecondsLeft(StreakLimit, FirstWeekSavedData.LastClaimedOn);
}

bool DailyRewardsManager::CanClaimFirstWeekReward() const
{
    return GetFirstWeekRewardTimeLeft() <= 0 && GetFirstWeekRewardTimeLimit() > 0;
}

bool DailyRewardsManager::FirstWeekRewardReadyForClaiming(int day) const
{
    return day == GetCurrentFirstWeekDay() && CanClaimFirstWeekReward();
}

bool DailyRewardsManager::TryClaimingFirstWeekDayReward()
{
    const auto reward = FindCurrentFirstWeekDay();
    if (!reward || !reward->IsReadyForClaiming()) {
        return false;
    }
    reward->AwardRewards();
    WaitUntilDue(&DailyRewardsManager::GetFirstWeekRewardTimeLeft);
    FirstWeekSavedData = {Now(), reward->Day};
    ShowDot(false);
    SaveFirstWeek();
    PersistentGameState::Instance().TriggerSync();
    return true;
}

void DailyRewardsManager::FirstWeekRewardLimit()
{
    if (GetFirstWeekRewardTimeLimit() < 0) {
        ResetFirstWeekProgress();
    }
}

void DailyRewardsManager::ResetFirstWeekProgress()
{
    FirstWeekSavedData = {Yesterday(), 0};
    for (const auto& day : FirstWeekDailyRewards) {
        day->IsCollected = false;
    }
    SaveFirstWeek();
}

void DailyRewardsManager::GetFirstWeekRewardHeroes()
{
    std::vector<std::string> heroes;
    for (const auto& day : FirstWeekDailyRewards) {
        if (std::string hero = day->GetFirstRewardHero(); !hero.empty()) {
            heroes.push_back(std::move(hero));
        }
    }
    if (!heroes.empty()) {
        SaveData::Instance().WriteData(FirstWeekDailyRewardSaveData::RewardHeroesKey, WriteJson(heroes));
        SaveFirstWeek();
    }
}

std::vector<std::string> DailyRewardsManager::GetUsedRewardHeroes()
{
    return SaveData::Instance().ReadDataAsIdList(FirstWeekDailyRewardSaveData::RewardHeroesKey);
}

void DailyRewardsManager::WaitUntilDue(double (DailyRewardsManager::*getTimeLeft)() const)
{
    const auto check = [this, getTimeLeft] {
        if ((this->*getTimeLeft)() <= 0) {
            DailiesRefreshTimer.Dispose();
            Bus::Publish(Events::OnDailyRewardsRefresh{});
            ShowDot(true);
        }
    };
    DailiesRefreshTimer.Dispose();
    DailiesRefreshTimer = Timer::Every(*this, 1, check, TimeMode::Unscaled);
}

void DailyRewardsManager::OnBaseEntered()
{
    Bus::Publish(Events::UpdataCanvasBlocker{true});
    // By the next frame the tutorial has started whatever it has to say.
    Timer::NextFrame(*this, &DailyRewardsManager::CheckPopupOpen);
}

bool DailyRewardsManager::ShouldGreetWithPopup() const
{
    const auto& tutorial = Onboarding::TutorialManager::Instance();
    return tutorial.IsChapterCompleted("Goals") && CanClaimReward() && !tutorial.HasStartedTutorials() &&
           !UI::TutorialOverlayUI::IsShowingAnyStep() && (!FirstWeekRewardAvailability() || CanClaimFirstWeekReward());
}

void DailyRewardsManager::CheckPopupOpen()
{
    if (!ShouldGreetWithPopup()) {
        UnblockInput();
        Bus::Publish(Events::LoginPopupsShown{});
    } else if (FirstWeekRewardAvailability()) {
        UI::FirstWeekDailyRewardsPopup::OpenAtLogin({*this, &UnblockInput});
    } else {
        UI::DailyRewardsPopup::OpenAtLogin({*this, &UnblockInput});
    }
}

} // namespace Qel::DailyRewards
