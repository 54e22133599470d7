#include "game/core/backend/playfab_manager.h"

#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/debug_logger.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/backend/kept_times.h"
#include "game/core/backend/retry_popup.h"
#include "game/core/loading/event_data_refresh.h"
#include "game/core/loading/retry_loading.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/device_info.h"
#include "services/services.h"

#include <algorithm>

namespace Qel::PlayFab {
namespace {

using Services::BackendError;

/// The digits of a device's name as the device draws it.
constexpr std::size_t DeviceNameDigits = 16;

bool IsDrawnDeviceName(std::string_view name)
{
    return name.size() == DeviceNameDigits &&
           std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// A time kept in the save; none where there is none or it cannot be read, which costs only the catch-up.
template <class Time>
Time SavedTime(const std::string& text, std::optional<Time> (*parse)(std::string_view))
{
    if (text.empty()) {
        return {};
    }
    const std::optional<Time> time = parse(text);
    if (!time) {
        Log::Warning("The save's clock \"{}\" cannot be read; it is taken as none", text);
    }
    return time.value_or(Time{});
}

void ShowTimeError(Callback<> retry)
{
    ShowRetryPopup("Time sync error",
                   "An error occured when trying to sync time, check your internet connection and try again",
                   std::move(retry));
}

} // namespace

PlayfabManager& PlayfabManager::Instance()
{
    return Singleton<PlayfabManager>();
}

PlayfabManager::PlayfabManager()
    : PlayerProfile(std::make_shared<Player::PlayerProfile>()),
      RefreshHandler(std::make_unique<Loading::EventDataRefresh>())
{
}

PlayfabManager::~PlayfabManager() = default;

void PlayfabManager::StartServerTime(Callback<> onDone)
{
    const auto onTime = [this, onDone, asked = Clock::Running()](DateTime time) {
        OnTimeRequestResult(time, asked);
        onDone();
    };
    const auto onError = [this, onDone] {
        // A start-up that has been given up since is owed no complaint.
        if (onDone) {
            OnTimeRequestErrorInitial();
        }
    };
    Services::Get().Backend.GetTime({*this, onTime}, {*this, onError});
}

void PlayfabManager::UpdateServerTime()
{
    if (IsStarted) {
        const auto onTime = [this, asked = Clock::Running()](DateTime time) { OnTimeRequestResult(time, asked); };
        Services::Get().Backend.GetTime({*this, onTime}, {*this, &PlayfabManager::OnTimeRequestError});
    }
}

void PlayfabManager::CatchUpWithSavedTime()
{
    const SaveData& save = SaveData::Instance();
    const DateTime seenByClock = SavedTime(save.ReadDataAsString(ClockSeenSaveKey), DateTime::TryParse);
    const DateTime seen = std::max(KeptTimes::Instance().Latest(), seenByClock);
    ClockAhead = SavedTime(save.ReadDataAsString(ClockAheadSaveKey), TimeSpan::TryParse);
    ClockMaybeAhead =
        std::max(TimeSpan::Zero(), SavedTime(save.ReadDataAsString(ClockMaybeAheadSaveKey), TimeSpan::TryParse));
    const TimeSpan away = ServerTime - MovedBeforeCatchUp - seen;
    TimeSpan workShift = MovedBeforeCatchUp;
    if (const std::optional<TimeSpan> ran = RanSinceSaved(); ran && seenByClock != DateTime()) {
        // The device ran on in the boot that the save was made in: time away is what it ran, and whatever else the
        // clock went, a hand moved it, forward or back, to be taken as one seen while the game runs. So a clock set on
        // while the game was closed pays nothing, however often it is set on and back.
        const TimeSpan moved = ServerTime - MovedBeforeCatchUp - seenByClock - *ran;
        workShift += moved;
        TakeHandOnTheClock(moved);
    } else if (away < TimeSpan::Zero()) {
        // No running time is known across the close, after the device started anew or for a save made on another: a
        // clock behind where it was seen was set back, at least that far; one on from it may be a clock put right or
        // time away, and the first is what the device's clock is known to lag. What is paid as time away may be a
        // clock set on, unless nothing was there to be paid.
        workShift += away;
        TakeHandOnTheClock(away);
    } else {
        const TimeSpan repaid = std::clamp(-ClockAhead, TimeSpan::Zero(), away);
        workShift += repaid;
        ClockAhead += repaid;
        ClockMaybeAhead = seen == DateTime() ? TimeSpan::Zero() : away - repaid;
    }
    // What moved while loading came after all that, and the running time told it apart already.
    TakeHandOnTheClock(MovedBeforeCatchUp);
    HasCaughtUp = true;
    if (workShift != TimeSpan::Zero()) {
        KeptTimes::Instance().Move(workShift);
        Bus::Publish(Events::ServerClockMoved{workShift});
    }
}

void PlayfabManager::KeepClockInSave()
{
    if (HasCaughtUp) {
        SaveData::Instance().WriteData(ClockSeenSaveKey, ServerTime.ToIsoString());
        SaveData::Instance().WriteData(ClockRanSaveKey, RunningAtTick.ToString());
        SaveData::Instance().WriteData(ClockBootSaveKey, Clock::Boot());
        SaveData::Instance().WriteData(ClockAheadSaveKey, ClockAhead.ToString());
        SaveData::Instance().WriteData(ClockMaybeAheadSaveKey, ClockMaybeAhead.ToString());
    }
}

std::optional<TimeSpan> PlayfabManager::RanSinceSaved() const
{
    const SaveData& save = SaveData::Instance();
    const std::string boot = Clock::Boot();
    if (save.ReadDataAsString(ClockBootSaveKey) != boot) {
        return std::nullopt;
    }
    const std::optional<TimeSpan> then = TimeSpan::TryParse(save.ReadDataAsString(ClockRanSaveKey));
    if (!then || *then > RunningAtTick) {
        return std::nullopt;
    }
    return RunningAtTick - *then;
}

void PlayfabManager::TakeHandOnTheClock(TimeSpan moved)
{
    if (moved < TimeSpan::Zero()) {
        const TimeSpan known = std::clamp(ClockAhead, TimeSpan::Zero(), -moved);
        const TimeSpan maybe = std::min(-moved - known, ClockMaybeAhead);
        ClockMaybeAhead -= maybe;
        ClockAhead += moved + maybe;
    } else {
        ClockAhead += moved;
    }
}

void PlayfabManager::OnTimeRequestResult(DateTime time, TimeSpan asked)
{
    // Several asks may be out at once: an answer to one older than the answer applied last speaks of a time already
    // gone by, and would put the clock back.
    if (IsStarted && asked < AskOfAnswer) {
        return;
    }
    const TimeSpan running = Clock::Running();
    TimeSpan moved;
    if (IsStarted) {
        // The device's running time goes on through a pause and a sleep, and no hand on the clock moves it: the
        // backend's time has gone on by as much since its last answer, to some moment of the request's way there and
        // back. What it went beyond that or fell short of it, a hand moved. Measured as spans, so that at the last
        // date, where the clock stands, the time that passes there is the work's all the same.
        const TimeSpan gone = time - AnsweredAt;
        const TimeSpan least = std::max(TimeSpan::Zero(), asked - RunningAtAnswer);
        const TimeSpan most = std::max(TimeSpan::Zero(), running - RunningAtAnswer);
        moved = gone < least ? gone - least : gone > most ? gone - most : TimeSpan::Zero();
        TakeHandOnTheClock(moved);
    } else {
        ClockAhead = TimeSpan::Zero();
        ClockMaybeAhead = TimeSpan::Zero();
    }
    IsStarted = true;
    AnsweredAt = time;
    RunningAtAnswer = running;
    RunningAtTick = running;
    AskOfAnswer = asked;
    ServerTime = time;
    if (moved != TimeSpan::Zero()) {
        if (HasCaughtUp) {
            KeptTimes::Instance().Move(moved);
        } else {
            MovedBeforeCatchUp += moved;
        }
        Bus::Publish(Events::ServerClockMoved{moved});
    }
    TimeTicker.Dispose();
    TimeTicker = Timer::EveryFrame(*this, &PlayfabManager::TickTime);
}

void PlayfabManager::OnTimeRequestError()
{
    ShowTimeError({*this, &PlayfabManager::UpdateServerTime});
}

void PlayfabManager::OnTimeRequestErrorInitial()
{
    ShowTimeError({*this, [] { Loading::RetryLoading::ReloadLoadingScene(); }});
}

void PlayfabManager::TickTime()
{
    // By the running time rather than the frame's length: a frame after a stall is cut short, and a device asleep
    // with the game open runs no frames at all, but the player's time has gone on all the same, and each screen shows
    // it at once rather than at the next answer.
    const TimeSpan running = Clock::Running();
    ServerTime += running - RunningAtTick;
    RunningAtTick = running;
}

void PlayfabManager::AddEventDataRefreshTime(DateTime time)
{
    RefreshHandler->AddRefreshTime(time);
}

long long PlayfabManager::SecondsUntil(DateTime time) const
{
    return std::max<long long>(0, TruncateToInt64((time - ServerTime).TotalSeconds()));
}

void PlayfabManager::RetrieveReadOnlydata(const std::string& key, OnRecord callback, Callback<> onFailed)
{
    const auto onData = [key, callback](const Services::UserData& data) {
        const std::string* text = data.Find(key);
        callback(text ? std::optional(*text) : std::nullopt);
    };
    const auto onError = [callback, onFailed] {
        if (onFailed) {
            onFailed();
        } else {
            callback(std::nullopt);
        }
    };
    RetrieveReadOnlyRecords({key}, {*this, onData}, {*this, onError});
}

void PlayfabManager::RetrieveReadOnlyRecords(std::vector<std::string> keys,
                                             Callback<const OrderedMap<std::string, std::string>&> onRead,
                                             Callback<> onFailed)
{
    const auto onError = [onFailed](const BackendError& error) {
        onFailed();
        Log::Warning("Failed to get readonly data: {}", error.ErrorMessage);
    };
    Services::Get().Backend.GetUserReadOnlyData(std::move(keys), std::move(onRead), {*this, onError});
}

void PlayfabManager::RetrievePvPDefenseLog(OnRecord callback)
{
    RetrieveReadOnlydata(std::string(SaveData::SaveDataKeyPvPDefenseLog), std::move(callback));
}

void PlayfabManager::SetABTestData(const std::string& abTest, const std::string& abTestVariant)
{
    if (!abTest.empty() && !abTestVariant.empty()) {
        CurrentABTest = abTest;
        CurrentABTestVariant = abTestVariant;
    }
}

void PlayfabManager::ClearABTestData(Callback<> onDone)
{
    CurrentABTest.clear();
    CurrentABTestVariant.clear();
    const auto onCleared = [onDone] {
        DebugLogger::Log("AB test data cleared");
        onDone();
    };
    const auto onError = [onDone](const BackendError& error) {
        DebugLogger::Log("Error clearing ab test data:\n" + error.GenerateErrorReport());
        onDone();
    };
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = "ClearABTestData", .FunctionParameter = {}},
                                               {*this, onCleared}, {*this, onError});
}

std::string PlayfabManager::DeviceName()
{
    std::string name = SaveData::GetLocalString(DeviceSaveKey);
    const std::string& device = Services::Get().Device.UniqueIdentifier;
    // A name of any other form came from outside the game, and the backend may turn down every call that carries it;
    // one of another device id came with a copy of the profile. What the backend keeps under the old name it goes on
    // keeping, so nothing in doubt is forgotten by the change.
    if (!IsDrawnDeviceName(name) || SaveData::GetLocalString(DeviceOfNameSaveKey) != device) {
        name = fmt::format("{:0{}x}", NewCallIdBits(), DeviceNameDigits);
        SaveData::SetLocalString(DeviceSaveKey, name);
        SaveData::SetLocalString(DeviceOfNameSaveKey, device);
    }
    return name;
}

} // namespace Qel::PlayFab
