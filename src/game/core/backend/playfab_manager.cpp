#include "game/core/backend/playfab_manager.h"

#include "foundation/bus.h"
#include "foundation/debug_logger.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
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
    const auto onTime = [this, onDone](DateTime time) {
        OnTimeRequestResult(time);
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
        Services::Get().Backend.GetTime({*this, &PlayfabManager::OnTimeRequestResult},
                                        {*this, &PlayfabManager::OnTimeRequestError});
    }
}

void PlayfabManager::CatchUpWithSavedTime(DateTime latest)
{
    if (latest <= ServerTime) {
        return;
    }
    const TimeSpan workShift = ServerTime - latest;
    ClockSetBackBy -= workShift;
    Bus::Publish(Events::ServerClockMoved{workShift});
}

void PlayfabManager::OnTimeRequestResult(DateTime time)
{
    // Frames only ever move the game's clock on, so that a time before it means a clock set back. A time after it is
    // the game paused, or a clock set forward: only as much of it as the clock went back before is held back from the
    // work, since a pause cannot be told from a clock put right.
    TimeSpan workShift;
    if (IsStarted) {
        const TimeSpan moved = time - ServerTime;
        workShift = moved < TimeSpan::Zero() ? moved : std::min(moved, ClockSetBackBy);
        ClockSetBackBy -= workShift;
    } else {
        ClockSetBackBy = TimeSpan::Zero();
    }
    IsStarted = true;
    ServerTime = time;
    if (workShift != TimeSpan::Zero()) {
        Bus::Publish(Events::ServerClockMoved{workShift});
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
    ServerTime = ServerTime.AddSeconds(Time::UnscaledDelta());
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
