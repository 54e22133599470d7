// The backend, embedded: each request is one transaction on an SQLite file, carried out off the main thread.
#pragma once

#include "foundation/signal.h"
#include "services/backend.h"
#include "services/backend/backend_settings.h"
#include "services/local/request_queue.h"
#include "services/service_clock.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Services {

namespace Server {
struct Request;
}

/// A way for a call to go wrong on purpose.
struct BackendFault {
    enum class Kind {
        /// Answered with `Error`, and not carried out.
        Fail,
        /// Neither carried out nor answered.
        Hang,
        /// Carried out in its turn, and answered after `Delay` of frame time.
        Late,
        /// Carried out in its turn, but its answer is lost on the way back: answered with `Error`, as a connection that
        /// drops after the backend has written would be.
        Unanswered,
    };
    static constexpr int Always = -1;

    Kind What = Kind::Fail;
    /// For how many calls.
    int Times = Always;
    BackendErrorCode Error = BackendErrorCode::ConnectionError;
    TimeSpan Delay;
};

/// The file is opened by the first request. While it cannot be used every request fails with ServiceUnavailable and
/// the reason, and the next one tries again.
class LocalBackend final : public IBackend {
public:
    static constexpr std::string_view AnyCall = "*";
    /// How long quitting waits, all told, for what was sent while another game holds the database. What cannot be
    /// done by then is logged.
    static constexpr std::chrono::milliseconds QuitPatience{3000};

    LocalBackend(std::filesystem::path databaseFile, std::filesystem::path contentFolder, BackendSettings settings,
                 ReplyTiming timing);
    ~LocalBackend() override;

    /// Another player's game on this backend, played in the same process by the tools and tests that define it.
    class OtherGame;

    void LoginWithDeviceId(DeviceIdentity device, LoginRequest request, OnResult<LoginResult> onResult,
                           OnBackendError onError) override;
    void LoginWithCustomId(std::string customId, LoginRequest request, OnResult<LoginResult> onResult,
                           OnBackendError onError) override;
    void LinkCustomId(std::string customId, bool forceLink, Callback<> onDone, OnBackendError onError) override;
    void LinkDeviceId(DeviceIdentity device, bool forceLink, Callback<> onDone, OnBackendError onError) override;
    void GetTime(OnResult<DateTime> onResult, OnBackendError onError) override;
    void GetUserData(GetUserDataRequest request, OnResult<UserData> onResult, OnBackendError onError) override;
    void GetUserReadOnlyData(std::vector<std::string> keys, OnResult<UserData> onResult,
                             OnBackendError onError) override;
    void UpdateUserData(UserData data, UserDataPermission permission, Callback<> onDone,
                        OnBackendError onError) override;
    void UpdateUserTitleDisplayName(std::string displayName, Callback<> onDone, OnBackendError onError) override;
    void UpdateAvatarUrl(std::string imageUrl, Callback<> onDone, OnBackendError onError) override;
    void GetAccountInfo(GetAccountInfoRequest request, OnResult<UserAccountInfo> onResult,
                        OnBackendError onError) override;
    void GetLeaderboard(GetLeaderboardRequest request, OnResult<Leaderboard> onResult, OnBackendError onError) override;
    void GetLeaderboardAroundPlayer(GetLeaderboardAroundPlayerRequest request, OnResult<Leaderboard> onResult,
                                    OnBackendError onError) override;
    void ExecuteCloudScript(ExecuteCloudScriptRequest request, OnResult<Json> onResult,
                            OnBackendError onError) override;

    /// Sends a mail content object to a player, or with an empty id to the one signed in, as the server does: it is
    /// neither one of the calls that CallSent names nor failed by a fault. A failure is logged.
    void PlaceServerMail(std::string playerId, Json content);
    /// Adds a gift object to a player's "Gifts", as a friend's "AddGiftToFriend" does, with nobody signed in: a gift
    /// that comes while the player plays. No call, as above.
    void PlaceGift(std::string playerId, Json gift);

    /// The records of a device's account, as {"Private": {key: text}, "Public": {...}, "ReadOnly": {...}}. Both wait
    /// for the requests sent so far, need no login and throw on failure. Importing makes the account when there is
    /// none.
    Json ExportRecords(const DeviceInfo& device);
    void ImportRecords(const DeviceInfo& device, const Json& records);
    /// A device's account's score on a board, 0 when it has none; as ExportRecords does.
    int ExportScore(const DeviceInfo& device, std::string_view statistic);

    /// Every kind of call that the backend takes, by the name that CallSent and a fault know it by: each IBackend
    /// function, then each cloud function.
    static std::vector<std::string> CallKinds();
    /// `call` is the name of an IBackend function or of a cloud function, or AnyCall.
    void SetFault(std::string_view call, BackendFault fault = {}) { Faults.Set(call, fault); }
    void ClearFaults() { Faults.clear(); }
    /// By the name that each was set on, with the calls that each has still to fail.
    const OrderedMap<std::string, BackendFault>& GetFaults() const { return Faults; }
    /// Sets the backend's own clock on or back, or to a date, as the keeper of a server may, from the next request on.
    /// Time passing (Clock::Advance) moves it on; no hand on the device's clock does.
    void MoveClock(TimeSpan span);
    void SetClock(DateTime date);
    /// Whether every reply that is going to come has come.
    bool IsIdle() const { return Queue.IsIdle(); }

    /// Names each call as it is made.
    Signal<const std::string&> CallSent;
    /// Names the fault, a call's or AnyCall, each time that it fails a call, and its kind: Fail or Unanswered.
    Signal<const std::string&, BackendFault::Kind> CallFailed;
    /// Numbers each update of records (an upload, or the records that a cloud call carries) as it is sent, before it
    /// can be carried out, and gives the number again once the update has been carried out and answered. One that
    /// fails, or whose answer never comes, is not saved.
    Signal<int, const UserData&> RecordsSent;
    Signal<int> RecordsSaved;

private:
    class Session;
    enum class Login { Needed, NotNeeded };
    using Handler = std::function<void(Server::Request&)>;

    /// A call on its way, as it would be sent again.
    struct Outgoing {
        std::string Call;
        Handler Work;
        std::function<void()> OnDone;
        OnBackendError OnError;
        Login NeedsLogin = Login::Needed;
        /// Names the request in a log of what quitting left undone.
        std::string What;
        /// An update of the caller's records, whose refusal leaves them unsaved.
        bool SavesRecords = false;
        /// Carried out as of then, however late it goes: the backend's clock reads that moment of the device's running
        /// time, as its keeper has set the clock by the time that it is carried out (MoveClock).
        DeviceMoment SentAt;
        /// Once sent again after signing in again, a call that meets a lapsed sign-in fails.
        bool MaySignInAgain = true;
        bool IsSigningInAgain = false;
    };
    /// The login that the client signed in by last, to sign in again by.
    struct SignInWay {
        std::string Call;
        std::string Identifier;
    };

    /// `saves`, for a request that updates the caller's records, names them in a log of what quitting left unsaved;
    /// any other goes by the call's name. Throws for a call that CallKinds does not name.
    void Send(const std::string& call, Handler handler, std::function<void()> onDone, OnBackendError onError,
              Login login = Login::Needed, std::string saves = {});
    /// As Send, for a cloud function's call, whose name the backend may not know.
    void Dispatch(const std::string& call, Handler handler, std::function<void()> onDone, OnBackendError onError,
                  Login login = Login::Needed, std::string saves = {});
    void Carry(Outgoing call);
    void Answer(const Outgoing& call, const std::exception_ptr& failure);
    /// `carriedOut`: the request was carried out, and its answer is the refusal.
    void Fail(const Outgoing& call, BackendError error, bool carriedOut = false);
    /// Sends the calls that waited for it again, or fails them with its error.
    void SignInAgain();
    void SignIn(const std::string& call, std::string identifier, LoginRequest request, OnResult<LoginResult> onResult,
                OnBackendError onError);
    template <class Result, class Function>
    void Ask(const std::string& call, Function function, OnResult<Result> onResult, OnBackendError onError,
             Login login = Login::Needed);
    void RunAndWait(const Handler& handler);
    /// The server's own doing, not a call of the game's: no fault meets it, and nobody hears of it as a call.
    void Place(std::string_view what, Handler handler);
    /// For an OtherGame: a session of another client, and a request of it carried out in turn with the game's and
    /// waited for, with the backend's refusal thrown as a runtime_error.
    std::shared_ptr<Session> AnotherSession() const;
    void RunForAnother(Session& session, const std::string& call, const Handler& handler, Login login);
    static DeviceMoment Now();
    std::optional<BackendFault> TakeFault(std::string_view call);

    OrderedMap<std::string, BackendFault> Faults;
    int UpdatesSent = 0;
    std::optional<SignInWay> SignedInBy;
    /// Refused for a lapsed sign-in, in the order that they were answered, and then those made since, while the client
    /// signs in again.
    std::vector<Outgoing> AwaitingSignIn;
    /// Only the queue's thread uses the session, so the queue comes last and is drained first.
    std::unique_ptr<Session> ServerSide;
    RequestQueue Queue;
};

} // namespace Qel::Services
