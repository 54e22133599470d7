#include "game/core/save/persistent_game_state.h"

#include "engine/platform/application.h"
#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/arena/pvp_player.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/error_popup.h"
#include "game/core/loading/retry_loading.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/clean_ups.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <utility>

namespace Qel {
namespace {

/// The private records and the public ones.
constexpr int RequestsPerUpload = 2;

/// Gives the backend time to forget the player's A/B test.
constexpr double ABResetDelay = 2;

constexpr std::string_view PlayedElsewhereText =
    "This account is now played on another device. Retry to play here with what was saved there";

UserData::Records GeneratePublicData()
{
    UserData::Records records;
    records.Add(SaveData::SaveDataKeyPvPTeam, PvP::PvPPlayer::SerializeDefensivePartyToJson());

    records.Add(SaveData::SaveDataKeyPublicProfile, Player::PlayerProfile::SerializeProfilePublicDataToJson());
    return records;
}

} // namespace

UserData::Records PersistentGameState::GeneratePrivateRecords()
{
    // The records go up with the clock that their times were read by.
    PlayfabManager::Instance().KeepClockInSave();
    UserData::Records records = SaveData::Instance().GenerateDataForUploading();
    for (auto& [key, text] : SaveData::GenerateMailAndGifts()) {
        records.Set(key, std::move(text));
    }
    return records;
}

UserData::Records PersistentGameState::WritablePrivateRecords(std::vector<std::string>* leftOut) const
{
    UserData::Records records;
    for (auto& [key, text] : GeneratePrivateRecords()) {
        if (!IsInDoubt(key)) {
            records.Add(key, std::move(text));
        } else if (leftOut) {
            leftOut->push_back(key);
        }
    }
    return records;
}

PersistentGameState& PersistentGameState::Instance()
{
    return Singleton<PersistentGameState>();
}

PersistentGameState::PersistentGameState()
{
    Application::Instance().OnPause.Subscribe(*this, &PersistentGameState::OnApplicationPause);
    Application::Instance().OnQuit.Subscribe(*this, &PersistentGameState::OnApplicationQuit);
    // Whichever call hears it first, at start-up or in play: an upload, a call with the records, a read, the time.
    Services::Get().Backend.SignInTaken.Subscribe(*this, &PersistentGameState::OnPlayedElsewhere);
}

void PersistentGameState::StartAutoSyncProcess()
{
    AutoSaveDisposable.Dispose();
    SavingEnabled = true;
    // The start-up is over, on a sign-in of its own that no word has been said of yet.
    IsSigningIn = false;
    ForgetPlayedElsewhere();
    AutoSaveDisposable = Timer::Every(*this, AutoSyncInterval, &PersistentGameState::TriggerSync, TimeMode::Unscaled);
}

void PersistentGameState::StopAutoSyncProcess()
{
    AutoSaveDisposable.Dispose();
    SoonSync.Dispose();
    SavingEnabled = false;
    // No later upload holds this game's store: the next one is made by a game loaded anew from the backend.
    AwaitingSave.clear();
}

void PersistentGameState::TriggerSync()
{
    if (IsSyncDataInProgress() || ReadsUnderWay > 0) {
        RequestedSyncWhileBusy = SavingEnabled;
    } else if (SavingEnabled && ReadAgainBeforeWriting()) {
        RequestedSyncWhileBusy = true;
    } else {
        Upload();
    }
}

void PersistentGameState::SyncThen(Callback<> onSaved, std::string_view record)
{
    if (!SavingEnabled) {
        return;
    }
    AwaitingSave.push_back({std::move(onSaved), std::string(record)});
    TriggerSync();
}

void PersistentGameState::TriggerSyncSoon()
{
    if (SavingEnabled && !SoonSync.IsActive()) {
        SoonSync = Timer::NextFrame(*this, [this] {
            SoonSync.Dispose();
            TriggerSync();
        });
    }
}

void PersistentGameState::ReadOwnRecords(std::vector<std::string> keys, Callback<const Services::UserData&> onRead,
                                         Callback<const Services::BackendError&> onError)
{
    OwnRead read{std::move(keys), std::move(onRead), std::move(onError)};
    if (IsSyncDataInProgress()) {
        WaitingReads.push_back(std::move(read));
    } else {
        SendRead(std::move(read));
    }
}

void PersistentGameState::CallWithRecords(std::string function, Json parameter, Callback<const Json&> onResult,
                                          Callback<const Services::BackendError&> onError)
{
    RecordedCall call{std::move(function), std::move(parameter), std::move(onResult), std::move(onError)};
    if (ReadsUnderWay > 0 || (SavingEnabled && ReadAgainBeforeWriting())) {
        WaitingCalls.push_back(std::move(call));
    } else {
        SendCall(std::move(call));
    }
}

void PersistentGameState::CarryInEveryWrite(std::string function, Json parameter, std::string record, Callback<> onDone,
                                            Callback<const Services::BackendError&> onError)
{
    Carried = CarriedCall{std::move(function), std::move(parameter), std::move(record),
                          std::move(onDone),   std::move(onError),   ++CarriedCalls};
}

void PersistentGameState::ForgetCarriedCall()
{
    Carried.reset();
}

const PersistentGameState::CarriedCall* PersistentGameState::CarriedBy(const UserData::Records& records) const
{
    return Carried && records.Find(Carried->Record) ? &*Carried : nullptr;
}

void PersistentGameState::EndCarriedCall(int number)
{
    if (Carried && Carried->Number == number) {
        Callback<> onDone = std::move(Carried->OnDone);
        Carried.reset();
        onDone();
    }
}

void PersistentGameState::SendCall(RecordedCall call)
{
    if (SavingEnabled) {
        if (call.Parameter.IsNull()) {
            call.Parameter = Json::Object({});
        }
        UserData::Records records = WritablePrivateRecords();
        if (const CarriedCall* carried = CarriedBy(records)) {
            // The backend carries the act out in the same request, before this call's own.
            call.Parameter.Set("alongside",
                               Json::Object({{"function", carried->Function}, {"parameter", carried->Parameter}}));
            const auto onResult = [this, number = carried->Number,
                                   then = std::move(call.OnResult)](const Json& result) {
                EndCarriedCall(number);
                then(result);
            };
            call.OnResult = {*this, onResult};
        }
        call.Parameter.Set("records", ToJson(records));
    }
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = std::move(call.Function),
                                                .FunctionParameter = std::move(call.Parameter),
                                                .GeneratePlayStreamEvent = true},
                                               std::move(call.OnResult), std::move(call.OnError));
}

void PersistentGameState::SendCalls(std::vector<RecordedCall> calls)
{
    for (RecordedCall& call : calls) {
        SendCall(std::move(call));
    }
}

void PersistentGameState::SendWaitingCalls()
{
    if (WaitingCalls.empty() || (SavingEnabled && ReadAgainBeforeWriting())) {
        return;
    }
    SendCalls(std::exchange(WaitingCalls, {}));
}

void PersistentGameState::SendRead(OwnRead read, bool beforeWriting)
{
    ++ReadsUnderWay;
    KeysBeingRead.insert(KeysBeingRead.end(), read.Keys.begin(), read.Keys.end());
    std::vector<std::string> keys = read.Keys;
    // The reader takes the answer in before any upload that waited for it is built.
    const auto onRead = [this, read](const Services::UserData& records) {
        EndRead(read);
        std::erase_if(UnansweredReads, [&](const LostRead& lost) {
            return std::ranges::all_of(lost.Read.Keys, [&](const std::string& key) {
                return std::ranges::find(read.Keys, key) != read.Keys.end();
            });
        });
        read.OnRead(records);
        OnReadAnswered();
    };
    const auto onError = [this, read, beforeWriting](const Services::BackendError& error) {
        EndRead(read);
        OnReadFailed(read, error, beforeWriting);
    };
    Services::Get().Backend.GetUserData({.PlayFabId = {}, .Keys = std::move(keys)}, {*this, onRead}, {*this, onError});
}

void PersistentGameState::OnReadFailed(OwnRead read, const Services::BackendError& error, bool beforeWriting)
{
    const auto same =
        std::ranges::find_if(UnansweredReads, [&](const LostRead& lost) { return lost.Read.Keys == read.Keys; });
    if (same == UnansweredReads.end()) {
        UnansweredReads.push_back({read});
    } else {
        same->SentAgain = false;
    }
    read.OnError(error);
    if (!beforeWriting) {
        OnReadAnswered();
        return;
    }
    // What waited for it goes without the records that it leaves in doubt, which wait for a read that is answered: a
    // record that cannot be read holds back nothing else. Asking again at once would only fail again; the next upload
    // asks.
    --ReadsUnderWay;
    if (ReadsUnderWay == 0 && !IsSyncDataInProgress()) {
        if (RequestedSyncWhileBusy) {
            Upload();
        } else {
            SendCalls(std::exchange(WaitingCalls, {}));
        }
    }
    GoOn(/*uploadIfAsked*/ false);
}

void PersistentGameState::EndRead(const OwnRead& read)
{
    for (const std::string& key : read.Keys) {
        if (const auto entry = std::ranges::find(KeysBeingRead, key); entry != KeysBeingRead.end()) {
            KeysBeingRead.erase(entry);
        }
    }
}

void PersistentGameState::OnReadAnswered(bool uploadIfAsked)
{
    --ReadsUnderWay;
    GoOn(uploadIfAsked);
}

bool PersistentGameState::ReadAgainBeforeWriting()
{
    if (UnansweredReads.empty()) {
        return false;
    }
    const UserData::Records records = GeneratePrivateRecords();
    bool wait = false;
    std::vector<OwnRead> again;
    for (LostRead& lost : UnansweredReads) {
        if (std::ranges::any_of(lost.Read.Keys, [&](const std::string& key) { return records.Find(key) != nullptr; })) {
            wait = true;
            if (!std::exchange(lost.SentAgain, true)) {
                again.push_back(lost.Read);
            }
        }
    }
    for (OwnRead& read : again) {
        SendRead(std::move(read), /*beforeWriting*/ true);
    }
    return wait;
}

bool PersistentGameState::IsInDoubt(std::string_view record) const
{
    return std::ranges::find(KeysBeingRead, record) != KeysBeingRead.end() ||
           std::ranges::any_of(UnansweredReads, [&](const LostRead& lost) {
               return std::ranges::find(lost.Read.Keys, record) != lost.Read.Keys.end();
           });
}

void PersistentGameState::GoOn(bool uploadIfAsked)
{
    if (ReadsUnderWay == 0) {
        SendWaitingCalls();
    }
    if (IsSyncDataInProgress() || ReadsUnderWay > 0) {
        return;
    }
    if (RequestedSyncWhileBusy && uploadIfAsked) {
        TriggerSync();
        return;
    }
    for (OwnRead& read : std::exchange(WaitingReads, {})) {
        SendRead(std::move(read));
    }
}

void PersistentGameState::ReloadGame()
{
    Upload();
    StopAutoSyncProcess();
    SetSigningIn(true);
    UserData::CleanUpManagers();
    UserData::CleanUpMissions();
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::LoadingScene);
}

void PersistentGameState::ResetSaveData()
{
    UserData::CleanUpManagers();
    SaveData::Instance().ClearData();
    Upload();
    StopAutoSyncProcess();
    SetSigningIn(true);
    UserData::CleanUpAfterReset();
    UserData::CleanUpMissions();

    const auto letStartUpGoOn = [] { SaveData::SetLocalInt(WaitForABResetKey, 0); };
    PlayfabManager::Instance().ClearABTestData(
        {*this, [=, this] { Timer::After(*this, ABResetDelay, letStartUpGoOn, TimeMode::Unscaled); }});
    SaveData::DeleteLocalData();
    SaveData::SetLocalInt(WaitForABResetKey, 1);
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::LoadingScene);
}

/// Those who have no later chance (quit, reload, reset) come here without waiting for an upload under way. That is
/// safe because the backend carries requests out in order, even after the game has quit.
void PersistentGameState::Upload()
{
    if (!SavingEnabled) {
        return;
    }
    // A call that waited goes first: it holds a price that this upload holds too, and should go with its act.
    SendCalls(std::exchange(WaitingCalls, {}));
    // Both are built before either is sent, so that a failure to build one uploads neither.
    std::vector<std::string> leftOut;
    UserData::Records privateRecords = WritablePrivateRecords(&leftOut);
    for (const std::string& key : leftOut) {
        Log::Info("The record \"{}\" waits for a read: the backend may have delivered to it since it was last read",
                  key);
    }
    UserData::Records publicRecords = GeneratePublicData();
    SendPrivateRecords(std::move(privateRecords));
    Services::Get().Backend.UpdateUserData(std::move(publicRecords), Services::UserDataPermission::Public,
                                           {*this, &PersistentGameState::OnSaved},
                                           {*this, &PersistentGameState::OnError});
    PendingReplies += RequestsPerUpload;
    RequestedSyncWhileBusy = false;
}

void PersistentGameState::SendPrivateRecords(UserData::Records records)
{
    std::vector<AwaitedSave> waiting;
    // Those who wait for a record that this upload leaves out wait on.
    const auto leftOut = std::ranges::stable_partition(AwaitingSave, [&](const AwaitedSave& awaited) {
        return awaited.Record.empty() || records.Find(awaited.Record) != nullptr;
    });
    waiting.assign(std::make_move_iterator(AwaitingSave.begin()), std::make_move_iterator(leftOut.begin()));
    AwaitingSave.erase(AwaitingSave.begin(), leftOut.begin());
    const auto onSaved = [this, waiting] {
        OnSaved();
        for (const AwaitedSave& awaited : waiting) {
            awaited.OnSaved();
        }
    };
    const auto onError = [this, waiting](const Services::BackendError& error) {
        if (SavingEnabled) {
            AwaitingSave.insert(AwaitingSave.begin(), waiting.begin(), waiting.end());
        }
        OnError(error);
    };
    if (const CarriedCall* carried = CarriedBy(records)) {
        Json parameter = carried->Parameter;
        parameter.Set("records", ToJson(records));
        const auto onCarried = [this, number = carried->Number, onSaved](const Json&) {
            EndCarriedCall(number);
            onSaved();
        };
        const auto onFailed = [this, number = carried->Number, onError](const Services::BackendError& error) {
            if (Carried && Carried->Number == number) {
                Carried->OnError(error);
            }
            onError(error);
        };
        Services::Get().Backend.ExecuteCloudScript({.FunctionName = carried->Function,
                                                    .FunctionParameter = std::move(parameter),
                                                    .GeneratePlayStreamEvent = true},
                                                   {*this, onCarried}, {*this, onFailed});
        return;
    }
    Services::Get().Backend.UpdateUserData(std::move(records), Services::UserDataPermission::Private, {*this, onSaved},
                                           {*this, onError});
}

void PersistentGameState::OnSaved()
{
    --PendingReplies;
    GoOn();
}

void PersistentGameState::OnError(const Services::BackendError& error)
{
    --PendingReplies;
    DebugLogger::LogError("Save sync error: " + error.GenerateErrorReport());
    // The upload that was asked for meanwhile waits for the half minute or Retry, but the reads go on.
    GoOn(/*uploadIfAsked*/ false);
    // The backend has already told of a sign-in elsewhere (OnPlayedElsewhere). A sign-in that only lapsed was made
    // anew and the upload sent again before it came here, so whatever comes here is a failure like any other.
    if (error.Error != Services::BackendErrorCode::SignedInElsewhere && !SyncErrorPopup && !IsSyncErrorOpening) {
        // Else a backend that stays away would pile up two popups each half minute, and two more at each Retry.
        ShowSyncError();
    }
}

/// The backend takes the records only from the game that signed in to the account last. Since this one did, the
/// player has signed in on another device, and what this game holds would put back what that one has saved: it
/// uploads nothing more, and Retry signs in again and loads what the account holds. Nothing that waited for a save
/// is told that it came, and the act that the refused writes carried was not carried out. Any call may be the first
/// to hear it (a gift sent, the records that a claim changed, the time asked for on coming back, a step of start-up),
/// and the player hears it then, once. So the back key cannot send the word away: past it the game would play on with
/// nothing saved, and nothing would say so again. Every later call of this sign-in is refused alike, so while the word
/// stands no other error is shown over it (ErrorPopup::Open), and the word's Retry is the way on.
void PersistentGameState::OnPlayedElsewhere()
{
    // A call of the sign-in that the start-up is replacing speaks of no device that plays the account now.
    if (IsSigningIn || IsPlayedElsewhere()) {
        return;
    }
    const bool wasPlaying = SavingEnabled;
    if (wasPlaying) {
        StopAutoSyncProcess();
        ForgetCarriedCall();
    }
    const auto retry = [this, wasPlaying] {
        if (wasPlaying) {
            ReloadGame();
        } else {
            SetSigningIn(true);
            Loading::RetryLoading::ReloadLoadingScene();
        }
    };
    // Between two scenes there is no popup root to show it: it waits for the next, since unsaid it would leave the game
    // playing on, saving nothing and saying nothing, and every other popup held back. The log has it at once.
    if (!UI::PopupRoot::Find()) {
        Log::Warning("{}: {}", PlayedElsewhereTitle, PlayedElsewhereText);
    }
    IsPlayedElsewhereWaiting = true;
    PlayedElsewhereWord = Timer::EveryFrame(*this, [this, retry] {
        if (!UI::PopupRoot::Find()) {
            return;
        }
        // The popups that ErrorPopup::Open holds back while the word stands are all but this one.
        IsPlayedElsewhereWaiting = false;
        const auto onOpened = [](UI::ErrorPopup& popup) { popup.KeepUntilAnswered(); };
        UI::ErrorPopup::Open(std::string(PlayedElsewhereTitle), std::string(PlayedElsewhereText),
                             {{*this, retry}, "Retry"}, {}, {*this, onOpened});
        // Only once the word is on its way, which no other error may then follow.
        IsPlayedElsewhereSaid = true;
        PlayedElsewhereWord.Dispose();
    });
}

void PersistentGameState::SetSigningIn(bool signingIn)
{
    IsSigningIn = signingIn;
    if (signingIn) {
        // The word spoke of the sign-in that this one replaces.
        ForgetPlayedElsewhere();
    }
}

void PersistentGameState::ForgetPlayedElsewhere()
{
    IsPlayedElsewhereSaid = false;
    IsPlayedElsewhereWaiting = false;
    PlayedElsewhereWord.Dispose();
}

void PersistentGameState::ShowSyncError()
{
    const auto onOpened = [this](UI::ErrorPopup& popup) { SyncErrorPopup = popup; };
    UI::ErrorPopup::Open("Save sync error",
                         "An error occured when trying to save data, check your internet connection and try again",
                         {{*this, &PersistentGameState::TriggerSync}, "Retry"}, {}, {*this, onOpened});
    if (UI::PopupRoot::Find()) {
        // The popup is set up on the next frame, before this runs; should its template fail, the next error tries anew.
        IsSyncErrorOpening = true;
        Timer::NextFrame(*this, [this] { IsSyncErrorOpening = false; });
    }
}

void PersistentGameState::OnApplicationPause(bool paused)
{
    if (paused) {
        TriggerSync();
    } else {
        PlayfabManager::Instance().UpdateServerTime();
    }
}

void PersistentGameState::OnApplicationQuit()
{
    Upload();
}

} // namespace Qel
