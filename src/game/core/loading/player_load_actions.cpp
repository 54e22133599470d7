/*
 * Holds the steps that sign the player in, ask for their A/B test, and fetch their save and the
 * server time. The first two hold up the chain until they end. The save and time steps start their
 * successor right after sending their request and mark themselves done when the answer has been
 * handled.
 */
#include "game/core/loading/player_load_actions.h"

#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/retry_loading.h"
#include "game/core/save/save_data.h"
#include "services/backend.h"
#include "services/device_info.h"
#include "services/games_service.h"
#include "services/services.h"

namespace Qel::Loading {
namespace {

constexpr double TimeoutDuration = 10;

} // namespace

// Three ways lead to Finish: the sign-in answers, the time limit passes, or the service throws.
// Whichever comes first lets the chain go on.
void UserAuthenticateLoadingAction::StartAction()
{
    TimeoutListener = Timer::After(*this, TimeoutDuration, &UserAuthenticateLoadingAction::Finish, TimeMode::Unscaled);
    try {
        Services::IGamesService& games = Services::Get().Games;
        games.Activate({.RequestServerAuthCode = true, .ForceRefresh = false});
        games.Authenticate({*this, &UserAuthenticateLoadingAction::Finish});
    } catch (const std::exception& error) {
        Log::Warning("The games service cannot sign in: {}", error.what());
        Finish();
    }
}

void UserAuthenticateLoadingAction::Finish()
{
    TimeoutListener.Dispose();
    // A sign-in that answers after the time limit comes here a second time, and must not start the
    // next step again.
    if (!IsDone()) {
        SetDone();
    }
}

void ABTestUpdaterLoadAction::StartAction()
{
    const auto fail = [this] { OnError(); };
    Services::Get().Backend.ExecuteCloudScript(
        {"CheckForABTests", Json::Object({{"androidVersion", Services::Get().Device.AppVersion}})},
        {Pending, [this](const Json& result) { OnReply(result); }}, {Pending, fail});
    Timer::After(Pending, TimeoutDuration, fail, TimeMode::Unscaled);
}

void ABTestUpdaterLoadAction::OnReply(const Json& result)
{
    // Ends the time limit too, which would otherwise open an error popup after a good reply.
    Pending.Clear();
    // A reply that isn't an object leaves the test data untouched and isn't an error; a missing or
    // non-text field becomes an empty string.
    if (result.IsObject()) {
        const auto textOf = [&result](std::string_view key) {
            return result[key].IsString() ? result[key].AsString() : std::string();
        };
        PlayfabManager::Instance().SetABTestData(textOf("ABTest"), textOf("ABTestVariant"));
    }
    SetDone();
}

void ABTestUpdaterLoadAction::OnError()
{
    Pending.Clear();
    RetryLoading::ShowError(
        "Game data load error",
        "An error occured when trying to connect to the game server, check your internet connection and try again");
}

void RetrieveUserDataLoadAction::ShowError()
{
    RetryLoading::ShowError(
        "Save data load error",
        "An error occured when trying to load save data, check your internet connection and try again");
}

void RetrieveUserDataLoadAction::StartAction()
{
    const auto onReply = [this](const Services::UserData& records) {
        // The records are copied into the callback, since the wait may outlast the reply that they
        // came in.
        AreBlockingActionDoneCheck({*this, [this, records] { Complete(records); }});
    };
    Services::Get().Backend.GetUserData({}, {*this, onReply}, {*this, [] { ShowError(); }});
    // The tables and the time that Complete waits for come from later steps, so the chain must
    // move on before the save is read.
    StartNextAction();
}

void RetrieveUserDataLoadAction::Complete(const Services::UserData& records)
{
    try {
        // Thrown inside the try, so that a save without its buildings ends like an unreadable one:
        // with the popup, and without MarkDone, which keeps the managers from being set up on it.
        if (SaveData::Instance().HasLostItsBuildings(records)) {
            throw JsonError("it holds progress but no buildings");
        }
        SaveData::Instance().Load(records);
    } catch (const std::exception& error) {
        Log::Error("The save cannot be read: {}", error.what());
        ShowError();
        return;
    }
    ReportProgress();
    MarkDone();
}

void GetServerTimeLoadAction::StartAction()
{
    const auto onDone = [this] {
        MarkDone();
        ReportProgress();
    };
    PlayfabManager::Instance().StartServerTime({*this, onDone});
    StartNextAction();
}

} // namespace Qel::Loading
