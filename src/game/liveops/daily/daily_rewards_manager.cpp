/*
 * Keeps the player's place in two reward tracks, a calendar of months and a first week, and pays
 * out a day at a time against the server's clock. Init restores both places from the save, builds
 * the days from the game data and starts a timer that checks each second whether the next claim is
 * due. Once it is, the timer stops, the refresh event goes out and the notification dot lights. A
 * claim pays, restarts the timer, moves the track's place, clears the dot, saves and asks for a
 * sync. The tracks have separate claim times but share the timer and the dot.
 */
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
#include "game/events/core_events.h"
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
// Bounds the first week alone. After a claim on Monday at 10:00, the next day can be claimed from
// Tuesday 10:00 until just before Wednesday 10:00.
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

// Accepts only a whole, non-negative tick count within DateTime's range. Empty text, "123abc" and
// a number too large for 64 bits all give nullopt, so the caller can tell a bad time from a real
// one.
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

// Null when no day has that number, as when the place in the track is past its last day.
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

// The order matters: CreateDays marks days as collected from the progress just loaded, and
// FirstWeekRewardAvailability searches the days just created. The first week, while it is open,
// decides which track the timer watches.
void DailyRewardsManager::Init(bool isFirstLogin)
{
    CleanUp();
    if (isFirstLogin) {
        InitNewSaveData();
        InitNewFirstWeekSaveData();
    } else {
        LoadSaveData();
    }
    CreateDays();
    WaitUntilDue(FirstWeekRewardAvailability() ? &DailyRewardsManager::CheckFirstWeekDailyRewards
                                               : &DailyRewardsManager::CheckDailyRewards);
    Bus::Subscribe<Events::TutorialInitialized>(*this, &DailyRewardsManager::OnBaseEntered);
    Bus::Subscribe<Events::ReturnedToBase>(*this, &DailyRewardsManager::OnReturnedToBase);
}

void DailyRewardsManager::ForEachTime(const EachKeptTime& each)
{
    each(SavedData.LastClaimedOn, KeptTime::HasBeen);
    each(FirstWeekSavedData.LastClaimedOn, KeptTime::HasBeen);
}

// Either time may have moved, so both tracks are written.
void DailyRewardsManager::OnTimesMoved()
{
    Save();
    SaveFirstWeek();
}

// Only the time of the last claim is made up. Month and day still come from the save, with month 1
// where none is stored.
void DailyRewardsManager::InitNewSaveData()
{
    SavedData.LastClaimedOn = Yesterday();
    SavedData.CurrentMonth = SaveData::Instance().ReadDataAsInt(DailyRewardSaveData::CurrentMonthKey, 1);
    SavedData.LastDayClaimed = SaveData::Instance().ReadDataAsInt(DailyRewardSaveData::LastDayClaimedKey);
}

void DailyRewardsManager::InitNewFirstWeekSaveData()
{
    FirstWeekSavedData.LastClaimedOn = Yesterday();
    FirstWeekSavedData.LastDayClaimed =
        SaveData::Instance().ReadDataAsInt(FirstWeekDailyRewardSaveData::LastDayClaimedKey);
    FirstWeekSavedData.RewardHeroes.clear();
}

void DailyRewardsManager::LoadSaveData()
{
    // An unreadable time of the last claim makes the next day due at once, but keeps the days claimed.
    InitNewSaveData();
    if (const auto claimed = ReadDate(DailyRewardSaveData::LastClaimedOnKey)) {
        SavedData.LastClaimedOn = *claimed;
    }
    const auto firstWeekClaim = ReadDate(FirstWeekDailyRewardSaveData::LastClaimedOnKey);
    InitNewFirstWeekSaveData();
    if (!firstWeekClaim) {
        // A player who has not met the first week yet has no time of a claim, and begins it as a new one does: only a
        // time that is there and cannot be read is a failure.
        if (!SaveData::Instance().ReadDataAsString(FirstWeekDailyRewardSaveData::LastClaimedOnKey).empty()) {
            Log::Info("Failed to load last first week daily rewards. Initting new ones");
        }
        return;
    }
    FirstWeekSavedData.LastClaimedOn = *firstWeekClaim;
    // The recorded heroes are restored only along with a readable claim time; the early return
    // above leaves the list empty.
    FirstWeekSavedData.RewardHeroes = GetUsedRewardHeroes();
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

// Needs the progress loaded first. Only days of the current month can be collected: at month 2
// with 3 days claimed, days 1 to 3 of month 2 are marked and month 1 is not.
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

double DailyRewardsManager::DailyRewardsTimeLeft() const
{
    return GetSecondsLeft(ClaimInterval, SavedData.LastClaimedOn);
}

bool DailyRewardsManager::IsReadyForClaiming(int month, int day) const
{
    // Day numbers repeat in each month, so the month has to match as well.
    return month == SavedData.CurrentMonth && day == CurrentDay() && CanClaimReward();
}

bool DailyRewardsManager::TryClaimimgCurrentDayReward()
{
    const auto reward = FindDay(GetCurrentMonthRewards(), CurrentDay());
    if (!reward || !reward->IsReadyForClaiming()) {
        return false;
    }
    ClaimReward(*reward);
    return true;
}

void DailyRewardsManager::ClaimReward(DailyReward& reward)
{
    // Checked again for callers that come straight here. A second tap finds the claim time already
    // moved to now, so it pays nothing.
    if (!IsReadyForClaiming(reward.Month, reward.Day)) {
        return;
    }
    // Paying marks the day as collected, so it must come before AdvanceCalendar, which may clear
    // the flags of the month it moves to. With a single month in the table, that is the month just
    // finished.
    GiveRewards(reward, &DailyRewardsManager::CheckDailyRewards);
    AdvanceCalendar();
    ShowDot(false);
    Save();
    // A tap that pays goes up at once, with the day that says it was claimed.
    PersistentGameState::Instance().TriggerSync();
}

// The check passed in belongs to the track that was claimed, so the shared timer goes on to watch
// that track.
void DailyRewardsManager::GiveRewards(IDailyReward& reward, void (DailyRewardsManager::*check)())
{
    reward.AwardRewards();
    WaitUntilDue(check);
}

void DailyRewardsManager::AdvanceCalendar()
{
    SavedData.LastClaimedOn = Now();
    // In a month of 30 days, claiming day 29 makes this 29 and stays; claiming day 30 makes it 30
    // and moves on to the next month with 0 days claimed. After the last month the calendar starts
    // again at month 1.
    if (++SavedData.LastDayClaimed < std::ssize(GetCurrentMonthRewards())) {
        return;
    }
    SavedData.CurrentMonth = SavedData.CurrentMonth < std::ssize(DailyRewards) ? SavedData.CurrentMonth + 1 : 1;
    SavedData.LastDayClaimed = 0;
    // The flags may still be set from an earlier round of the calendar.
    for (const auto& day : GetCurrentMonthRewards()) {
        day->IsCollected = false;
    }
}

std::shared_ptr<FirstWeekDailyReward> DailyRewardsManager::FindCurrentFirstWeekDay() const
{
    return FindDay(FirstWeekDailyRewards, CurrentFirstWeekDay());
}

// The first week is open only until the first calendar day is claimed, and while it has a day left
// to give. With day 1 of month 1 claimed this is false, even if first-week days remain.
bool DailyRewardsManager::FirstWeekRewardAvailability() const
{
    return SavedData.LastDayClaimed == 0 && SavedData.CurrentMonth < 2 && FindCurrentFirstWeekDay();
}

double DailyRewardsManager::FirstWeekRewardTimeLeft() const
{
    return GetSecondsLeft(ClaimInterval, FirstWeekSavedData.LastClaimedOn);
}

double DailyRewardsManager::FirstWeekRewardTimeLimit() const
{
    return GetSecondsLeft(StreakLimit, FirstWeekSavedData.LastClaimedOn);
}

// The window opens when the interval has run out and closes when the streak limit does. At exactly
// the limit it is already shut.
bool DailyRewardsManager::CanClaimFirstWeekReward() const
{
    return FirstWeekRewardTimeLeft() <= 0 && FirstWeekRewardTimeLimit() > 0;
}

bool DailyRewardsManager::FirstWeekRewardReadyForClaiming(int day) const
{
    return day == CurrentFirstWeekDay() && CanClaimFirstWeekReward();
}

bool DailyRewardsManager::TryClaimingFirstWeekDayReward()
{
    const auto reward = FindCurrentFirstWeekDay();
    if (!reward || !reward->IsReadyForClaiming()) {
        return false;
    }
    ClaimFirstWeekReward(*reward);
    return true;
}

void DailyRewardsManager::ClaimFirstWeekReward(FirstWeekDailyReward& reward)
{
    // As with the calendar, this stops a repeated call from paying twice, because the claim time
    // below moves to now.
    if (!FirstWeekRewardReadyForClaiming(reward.Day)) {
        return;
    }
    GiveRewards(reward, &DailyRewardsManager::CheckFirstWeekDailyRewards);
    FirstWeekSavedData.LastClaimedOn = Now();
    // Set from the day that was paid rather than counted up; this track has no following month to
    // roll into.
    FirstWeekSavedData.LastDayClaimed = reward.Day;
    ShowDot(false);
    SaveFirstWeek();
    PersistentGameState::Instance().TriggerSync();
}

void DailyRewardsManager::FirstWeekRewardLimit()
{
    // Only a limit that has truly passed resets the streak, so a player still inside the window
    // keeps the days claimed.
    if (FirstWeekRewardTimeLimit() < 0) {
        ResetFirstWeekProgress();
    }
}

void DailyRewardsManager::ResetFirstWeekProgress()
{
    // The heroes recorded stay: the tavern still leaves them out.
    FirstWeekSavedData.LastClaimedOn = Yesterday();
    // Together with the claim time set to a day ago, this makes the first week claimable again at
    // once, with about a day before the limit runs out.
    FirstWeekSavedData.LastDayClaimed = 0;
    for (const auto& day : FirstWeekDailyRewards) {
        day->IsCollected = false;
    }
    SaveFirstWeek();
}

// Records the heroes that the first week gives and returns nothing. It goes by the table rows, so
// heroes already owned are included.
void DailyRewardsManager::GetFirstWeekRewardHeroes()
{
    std::vector<std::string> heroes;
    for (const auto& day : FirstWeekDailyRewards) {
        if (std::string hero = day->GetFirstRewardHero(); !hero.empty()) {
            heroes.push_back(std::move(hero));
        }
    }
    // With no heroes found, the earlier record stays as it is, in memory and in the save.
    if (!heroes.empty()) {
        FirstWeekSavedData.RewardHeroes = std::move(heroes);
        SaveData::Instance().WriteData(FirstWeekDailyRewardSaveData::RewardHeroesKey,
                                       WriteJson(FirstWeekSavedData.RewardHeroes));
        SaveFirstWeek();
    }
}

// Reads the save, not the list in memory.
std::vector<std::string> DailyRewardsManager::GetUsedRewardHeroes()
{
    return SaveData::Instance().ReadDataAsIdList(FirstWeekDailyRewardSaveData::RewardHeroesKey);
}

void DailyRewardsManager::CheckDailyRewards()
{
    if (DailyRewardsTimeLeft() <= 0) {
        RefreshDailyRewards();
    }
}

// Looks only at the interval, not at the streak limit, so the dot can light for a day whose window
// has since closed.
void DailyRewardsManager::CheckFirstWeekDailyRewards()
{
    if (FirstWeekRewardTimeLeft() <= 0) {
        RefreshDailyRewards();
    }
}

void DailyRewardsManager::RefreshDailyRewards()
{
    // Stopping the timer first means the event goes out once and not every second. The next claim
    // starts it again.
    DailiesRefreshTimer.Dispose();
    Bus::Publish(Events::OnDailyRewardsRefresh{});
    ShowDot(true);
}

// Replaces any running timer, so just one check is active at a time. Unscaled time keeps it going
// when the game's time is slowed or paused.
void DailyRewardsManager::WaitUntilDue(void (DailyRewardsManager::*check)())
{
    DailiesRefreshTimer.Dispose();
    DailiesRefreshTimer = Timer::Every(*this, 1, check, TimeMode::Unscaled);
}

void DailyRewardsManager::OnReturnedToBase()
{
    UnblockInput();
}

// Input is blocked for the frame of waiting, so nothing can be tapped before it is known whether a
// popup opens. CheckPopupOpen sees to the release.
void DailyRewardsManager::OnBaseEntered()
{
    Bus::Publish(Events::UpdataCanvasBlocker{true});
    // By the next frame the tutorial has started whatever it has to say.
    Timer::NextFrame(*this, &DailyRewardsManager::CheckPopupOpen);
}

// The calendar must be claimable in either case. While the first week is open its own window must
// be open too, as its popup is the one that would show.
bool DailyRewardsManager::ShouldGreetWithPopup() const
{
    const auto& tutorial = Onboarding::TutorialManager::Instance();
    return tutorial.IsChapterCompleted("Goals") && CanClaimReward() && !tutorial.HasStartedTutorials() &&
           !UI::TutorialOverlayUI::IsShowingAnyStep() && (!FirstWeekRewardAvailability() || CanClaimFirstWeekReward());
}

// Each path has to lead to UnblockInput, or the block set on entering the base would stay. Without
// a popup it is called here and the login popups are reported as shown; otherwise the popup is
// handed the call. The first week goes before the calendar.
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
