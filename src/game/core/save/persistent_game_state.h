// Uploads the save: every half minute, on pause, on quit and on request. It also reloads the game and resets the save.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/callback.h"
#include "foundation/json.h"
#include "game/core/save/save_data.h"
#include "services/backend_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::UI {
class ErrorPopup;
}

namespace Qel {

/// Nothing is uploaded but between StartAutoSyncProcess and the next reload or reset, which is when the store is whole.
/// Every private record that the game writes goes up in one update, so that whatever a claim takes and pays reaches
/// the backend together or not at all: a feature that changes something which must not be lost calls TriggerSync.
class PersistentGameState : public Owner {
public:
    static constexpr int AutoSyncInterval = 30;
    /// A preference: 1 while start-up must wait for a reset to clear the player's A/B test.
    static constexpr std::string_view WaitForABResetKey = "WaitForABReset";

    static PersistentGameState& Instance();
    /// Every private record that the game writes, with the game's clock that they were made by.
    static UserData::Records GeneratePrivateRecords();
    /// The private records as an upload now would send them in one update: all but those in doubt (see ReadOwnRecords).
    /// `leftOut`, when given, hears the keys of those left out.
    UserData::Records WritablePrivateRecords(std::vector<std::string>* leftOut = nullptr) const;

    PersistentGameState();

    /// Allows uploads and starts the interval, in place of any earlier one.
    void StartAutoSyncProcess();
    void StopAutoSyncProcess();

    /// Uploads now, or, while an upload is under way, once that has been answered.
    void TriggerSync();
    /// The same, and calls back when the store as it is now has reached the backend, by this upload or a later one.
    /// Given a record, it waits for an upload that holds that record: one that leaves it out for doubt does not count.
    /// While saving is off it calls nothing back, and stopping it forgets those who wait: no upload of this game's
    /// store comes then, and the game that saves next is loaded anew from the backend.
    void SyncThen(Callback<> onSaved, std::string_view record = {});
    /// Uploads on the next frame, once the handler that asked has made all its changes: a tap that pays and then
    /// grants what it bought has both go up in one upload. Several asked for in a frame make one.
    void TriggerSyncSoon();

    /// Reads some of the player's own records while no upload is under way, and holds uploads back until the answer
    /// has come. A read takes in what the backend has delivered to the player, which an upload sent meanwhile would
    /// overwrite, knowing nothing of it. Quit, reload and reset do not wait for the read.
    ///
    /// A read that fails may still have been carried out, its answer lost on the way back, so that the backend holds
    /// deliveries that the game has not seen. Until a read of those records has been answered, no upload or call
    /// writes them: one that would waits while the read is sent again, and should that fail too, or should it be one
    /// that cannot wait (quit, reload, reset), it goes without them, and so without a record still being read. The
    /// owner of such a record keeps what must go up whole with the rest (such as the gifts claimed from it) in a
    /// record of its own, which is never in doubt.
    void ReadOwnRecords(std::vector<std::string> keys, Callback<const Services::UserData&> onRead,
                        Callback<const Services::BackendError&> onError);

    /// Has the backend carry out a cloud function and write the private records, as they are when the call leaves, in
    /// the same request: for an act whose effect lives on the backend and whose price lives in the records (a gift
    /// sent to a friend), so that neither is stored without the other. While a read is under way the call waits, as
    /// an upload does, and goes before any upload asked for meanwhile.
    void CallWithRecords(std::string function, Json parameter, Callback<const Json&> onResult,
                         Callback<const Services::BackendError&> onError);

    /// For an act that must never be stored apart from the private records as they now are, so that a later upload
    /// without it would store them apart (server mail taken into the box, whose removal from the backend must go with
    /// the box that holds it): from now on every write of the records carries the act, an upload going as this cloud
    /// call with the records, and a call with records taking it along, until one of them is answered, which `onDone`
    /// hears; `onError` hears of each that fails. The backend carries the act out once however often it comes. Only
    /// writes that hold `record` carry it, and a later act, or ForgetCarriedCall, takes its place.
    void CarryInEveryWrite(std::string function, Json parameter, std::string record, Callback<> onDone,
                           Callback<const Services::BackendError&> onError);
    void ForgetCarriedCall();

    /// While the player is told that the account is now played on another device: from the first call of this
    /// sign-in that the backend refused for that, until the word is answered. Every call of it is refused alike
    /// meanwhile, and the word's Retry is the way on: nothing else is said over it, nor tried again behind it.
    bool IsPlayedElsewhere() const { return IsPlayedElsewhereSaid || IsPlayedElsewhereWaiting; }
    /// The title over that word.
    static constexpr std::string_view PlayedElsewhereTitle = "Played on another device";
    /// From a reload, or the start-up's login, until the login's answer: meanwhile a refusal speaks only of the sign-in
    /// being replaced.
    void SetSigningIn(bool signingIn);

    /// Saves, cleans the managers up and goes through start-up again.
    void ReloadGame();
    /// The same, into a new game.
    void ResetSaveData();

private:
    struct OwnRead {
        std::vector<std::string> Keys;
        Callback<const Services::UserData&> OnRead;
        Callback<const Services::BackendError&> OnError;
    };

    struct RecordedCall {
        std::string Function;
        Json Parameter;
        Callback<const Json&> OnResult;
        Callback<const Services::BackendError&> OnError;
    };

    struct CarriedCall {
        std::string Function;
        Json Parameter;
        std::string Record;
        Callback<> OnDone;
        Callback<const Services::BackendError&> OnError;
        /// So that the answer to an earlier act does not end a later one.
        int Number = 0;
    };

    bool IsSyncDataInProgress() const { return PendingReplies > 0; }
    struct AwaitedSave {
        Callback<> OnSaved;
        /// Empty for the store as a whole.
        std::string Record;
    };

    void SendCall(RecordedCall call);
    void SendCalls(std::vector<RecordedCall> calls);
    /// Unless a record that they would carry is in doubt and is being read again.
    void SendWaitingCalls();
    /// `beforeWriting`: sent again for an upload or a call that waits on it.
    void SendRead(OwnRead read, bool beforeWriting = false);
    void OnReadFailed(OwnRead read, const Services::BackendError& error, bool beforeWriting);
    /// Its keys are no longer being read.
    void EndRead(const OwnRead& read);
    void OnReadAnswered(bool uploadIfAsked = true);
    /// Sends again the reads whose answers were lost, where the records as they would go up now hold one of theirs.
    /// True when that is so, and what would write them must wait.
    bool ReadAgainBeforeWriting();
    /// Those that a lost answer leaves in doubt, and those that a read under way may still take deliveries into.
    bool IsInDoubt(std::string_view record) const;
    /// Once nothing is under way: an upload that was asked for, else the reads that waited.
    void GoOn(bool uploadIfAsked = true);

    /// The act that a write of these records carries, if any.
    const CarriedCall* CarriedBy(const UserData::Records& records) const;
    void EndCarriedCall(int number);

    void Upload();
    void SendPrivateRecords(UserData::Records records);
    void OnSaved();
    void OnError(const Services::BackendError& error);
    void OnPlayedElsewhere();
    void ForgetPlayedElsewhere();
    void ShowSyncError();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    int PendingReplies = 0;
    int ReadsUnderWay = 0;
    /// The keys of the reads under way, each as often as it is being read.
    std::vector<std::string> KeysBeingRead;
    std::vector<OwnRead> WaitingReads;
    /// A read that failed, whose records may hold what it took in unseen, until a read of them is answered.
    struct LostRead {
        OwnRead Read;
        bool SentAgain = false;
    };
    std::vector<LostRead> UnansweredReads;
    std::vector<RecordedCall> WaitingCalls;
    std::optional<CarriedCall> Carried;
    int CarriedCalls = 0;
    bool RequestedSyncWhileBusy = false;
    Subscription SoonSync;
    bool SavingEnabled = false;
    Subscription AutoSaveDisposable;
    bool IsPlayedElsewhereSaid = false;
    /// While the word waits for a popup root to show it.
    bool IsPlayedElsewhereWaiting = false;
    Subscription PlayedElsewhereWord;
    bool IsSigningIn = false;
    /// Those who wait for the next upload.
    std::vector<AwaitedSave> AwaitingSave;
    /// One popup speaks for both requests of an upload, and for every upload that fails while it is up.
    Ref<UI::ErrorPopup> SyncErrorPopup;
    bool IsSyncErrorOpening = false;
};

} // namespace Qel
