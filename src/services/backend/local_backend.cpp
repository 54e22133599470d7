#include "services/backend/local_backend.h"

#include "foundation/enum_names.h"
#include "foundation/log.h"
#include "services/backend/accounts.h"
#include "services/backend/cloud_functions.h"
#include "services/backend/friends.h"
#include "services/backend/leaderboards.h"
#include "services/backend/live_events.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"
#include "services/device_info.h"
#include "services/service_clock.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace Qel::Services {

using namespace Server;
using Accounts::LoginKind;

namespace {

/// The game shows a player only that a call failed, so trouble with the files is also spelled out in the log, unless
/// the request has said it already.
BackendError Describe(const std::string& call, const std::exception_ptr& failure, bool fileTroubleLogged = false)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& refusal) {
        return {refusal.Code, refusal.what(), call};
    } catch (const DatabaseError& error) {
        if (!fileTroubleLogged) {
            Log::Error("{}", error.what());
        }
        return {BackendErrorCode::ServiceUnavailable, error.what(), call};
    } catch (const std::exception& error) {
        Log::Error("The backend failed in {}: {}", call, error.what());
        return {BackendErrorCode::InternalServerError, error.what(), call};
    }
}

/// Whether the request was carried out and its answer was a refusal, rather than left undone.
bool IsRefusal(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal&) {
        return true;
    } catch (...) {
        return false;
    }
}

/// The backend's own functions, by the names that a call and a fault go by; the cloud functions come after them.
constexpr std::string_view OwnCalls[] = {
    "LoginWithDeviceId",
    "LoginWithCustomId",
    "LinkCustomId",
    "LinkDeviceId",
    "GetTime",
    "GetUserData",
    "GetUserReadOnlyData",
    "UpdateUserData",
    "UpdateUserTitleDisplayName",
    "UpdateAvatarUrl",
    "GetAccountInfo",
    "GetLeaderboard",
    "GetLeaderboardAroundPlayer",
};

ServiceClock ReadClock(Database& db)
{
    const std::optional<Row> row = db.First("SELECT date, ran, boot FROM clock");
    if (!row) {
        return {};
    }
    return {DateTime::FromTicks(row->Integer(0)), TimeSpan::FromTicks(row->Integer(1)), row->Text(2)};
}

void KeepClock(Database& db, const ServiceClock& clock)
{
    db.Execute("DELETE FROM clock");
    db.Execute("INSERT INTO clock VALUES (?1, ?2, ?3)", {clock.Date.Ticks(), clock.Ran.Ticks(), clock.Boot});
}

/// The backend's clock at the moment that a request was sent, which it moves on to: the backend's time is its own,
/// kept in its file and shared by every game that uses the file, and no hand on a device's clock moves it.
DateTime ClockAt(Database& db, const DeviceMoment& sent)
{
    ServiceClock clock = ReadClock(db);
    const DateTime now = clock.At(sent);
    clock.MoveOnTo(sent);
    KeepClock(db, clock);
    return now;
}

/// What the keeper of a server does: the clock reads `date` at the moment that `request` was carried out.
void SetClockDate(const Request& request, DateTime date)
{
    ServiceClock clock = ReadClock(request.Db);
    clock.Date += date - request.Now;
    KeepClock(request.Db, clock);
}

} // namespace

/// The backend's side of one client: its connection, and who is signed in.
class LocalBackend::Session {
public:
    Session(std::filesystem::path databaseFile, std::filesystem::path contentFolder, BackendSettings settings)
        : DatabaseFile(std::move(databaseFile)),
          ContentFolder(std::move(contentFolder)),
          Content(ContentFolder),
          Settings(std::move(settings))
    {
    }

    void Run(const Handler& handler, Login login, const DeviceMoment& sent)
    {
        if (!Db) {
            Db.emplace(DatabaseFile);
            Db->SetBusyWait(
                [this](int waited) { return waited < Database::BusyTimeoutMilliseconds && SpendPatience(); });
        }
        Database::Transaction transaction(*Db);
        const DateTime now = ClockAt(*Db, sent);
        Request request{*Db, Content, Settings, Warned, now, SignedInPlayer, SignIn, SignInUsedAt};
        if (login == Login::Needed) {
            request.Caller();
            Accounts::RequireLiveSignIn(request);
            // A call keeps the sign-in alive, whatever its answer.
            SignInUsedAt = now;
            request.SignInUsedAt = now;
        }
        LiveEvents::CloseEndedPeriods(request);
        handler(request);
        transaction.Commit();
        SignedInPlayer = request.SignedInPlayer;
        SignIn = request.SignIn;
        SignInUsedAt = request.SignInUsedAt;
    }

    /// A session of another client of the same backend.
    std::unique_ptr<Session> Another() const
    {
        return std::make_unique<Session>(DatabaseFile, ContentFolder, Settings);
    }

    /// What is still to do waits for another game's requests no longer than this, all told; once it is over, a request
    /// that finds the database held fails at once.
    void BeginQuitting(std::chrono::milliseconds patience)
    {
        PatienceLeft = static_cast<int>(patience.count());
        Patience = PatienceLeft.load();
        Quitting = true;
    }
    bool IsQuitting() const { return Quitting; }
    /// How long the requests have waited for another game's since quitting began, all told.
    int WaitedSinceQuitting() const { return Patience - PatienceLeft; }

private:
    /// Whether a request that found the database held may try once more: always until the game quits, and then while
    /// the patience lasts, each try spending its wait of it.
    bool SpendPatience()
    {
        if (!Quitting) {
            return true;
        }
        int left = PatienceLeft;
        while (left > 0 && !PatienceLeft.compare_exchange_weak(left, left - Database::BusyRetryMilliseconds)) {
        }
        return left > 0;
    }

    std::atomic<bool> Quitting = false;
    int Patience = 0;
    /// In milliseconds, counted by the tries that the waits make.
    std::atomic<int> PatienceLeft = 0;
    const std::filesystem::path DatabaseFile;
    const std::filesystem::path ContentFolder;
    TitleContent Content;
    const BackendSettings Settings;
    std::optional<Database> Db;
    Log::Once Warned;
    std::string SignedInPlayer;
    std::int64_t SignIn = 0;
    DateTime SignInUsedAt;
};

LocalBackend::LocalBackend(std::filesystem::path databaseFile, std::filesystem::path contentFolder,
                           BackendSettings settings, ReplyTiming timing)
    : ServerSide(std::make_unique<Session>(std::move(databaseFile), std::move(contentFolder), std::move(settings))),
      Queue(timing)
{
}

LocalBackend::~LocalBackend()
{
    ServerSide->BeginQuitting(QuitPatience);
    // No frame is to come, and nobody hears the answers now; but a call refused because the sign-in lapsed is sent
    // again once signed in again, as it would be while the game runs, and what is still not done is said.
    Queue.DeliverAllNow();
    for (const Outgoing& call : AwaitingSignIn) {
        Log::Warning("Not done as the game quit, while signing in again: {}", call.What);
    }
}

std::vector<std::string> LocalBackend::CallKinds()
{
    std::vector<std::string> kinds(std::begin(OwnCalls), std::end(OwnCalls));
    for (const std::string_view function : CloudFunctionNames()) {
        kinds.emplace_back(function);
    }
    return kinds;
}

void LocalBackend::Send(const std::string& call, Handler handler, std::function<void()> onDone, OnBackendError onError,
                        Login login, std::string saves)
{
    if (std::ranges::find(OwnCalls, call) == std::end(OwnCalls)) {
        throw std::logic_error(fmt::format("\"{}\" is not among the calls that the backend names", call));
    }
    Dispatch(call, std::move(handler), std::move(onDone), std::move(onError), login, std::move(saves));
}

void LocalBackend::Dispatch(const std::string& call, Handler handler, std::function<void()> onDone,
                            OnBackendError onError, Login login, std::string saves)
{
    const bool savesRecords = !saves.empty();
    Carry({.Call = call,
           .Work = std::move(handler),
           .OnDone = std::move(onDone),
           .OnError = std::move(onError),
           .NeedsLogin = login,
           .What = savesRecords ? std::move(saves) : call,
           .SavesRecords = savesRecords,
           .SentAt = Now()});
}

void LocalBackend::Carry(Outgoing call)
{
    // Those refused for a lapsed sign-in go again after signing in again, and a call made meanwhile goes after them, so
    // that an older upload is never carried out after a newer one.
    if (call.NeedsLogin == Login::Needed && !AwaitingSignIn.empty()) {
        AwaitingSignIn.push_back(std::move(call));
        return;
    }
    CallSent.Emit(call.Call);
    std::function<void()> work = [&session = *ServerSide, handler = call.Work, login = call.NeedsLogin,
                                  now = call.SentAt] {
        try {
            session.Run(handler, login, now);
        } catch (const DatabaseError& error) {
            // The answer will reach nobody, and the quit says what it left undone: here, by now, because another game
            // held the file for longer than quitting waits.
            if (session.IsQuitting()) {
                throw DatabaseError(fmt::format("after {} ms of waiting for the database all told: {}",
                                                session.WaitedSinceQuitting(), error.what()));
            }
            throw;
        }
    };
    TimeSpan delay;
    if (const std::optional<BackendFault> fault = TakeFault(call.Call)) {
        if (fault->What == BackendFault::Kind::Hang) {
            return;
        }
        if (fault->What == BackendFault::Kind::Fail) {
            work = [code = fault->Error] { throw Refusal(code, "The call was made to fail"); };
        } else if (fault->What == BackendFault::Kind::Unanswered) {
            work = [work = std::move(work), code = fault->Error] {
                work();
                throw Refusal(code, "The answer was lost on the way");
            };
        }
        delay = fault->Delay;
    }
    const auto reply = [this, call = std::move(call)](const std::exception_ptr& failure) { Answer(call, failure); };
    Queue.Send(std::move(work), reply, delay.TotalSeconds());
}

void LocalBackend::Answer(const Outgoing& call, const std::exception_ptr& failure)
{
    // While quitting, a request says itself how long it waited for the database.
    const bool quitting = ServerSide->IsQuitting();
    if (call.IsSigningInAgain) {
        const std::optional<BackendError> error =
            failure ? std::optional(Describe(call.Call, failure, quitting)) : std::nullopt;
        for (Outgoing& waiting : std::exchange(AwaitingSignIn, {})) {
            if (error) {
                Fail(waiting, {error->Error, error->ErrorMessage, waiting.Call});
            } else {
                Carry(std::move(waiting));
            }
        }
        return;
    }
    if (!failure) {
        if (!quitting) {
            call.OnDone();
        }
        return;
    }
    BackendError error = Describe(call.Call, failure, quitting);
    // A sign-in that has only lapsed is made anew as the client made it, and the call goes again after it.
    if (error.Error == BackendErrorCode::NotAuthenticated && call.NeedsLogin == Login::Needed && call.MaySignInAgain &&
        SignedInBy) {
        Outgoing again = call;
        again.MaySignInAgain = false;
        AwaitingSignIn.push_back(std::move(again));
        if (AwaitingSignIn.size() == 1) {
            SignInAgain();
        }
        return;
    }
    Fail(call, std::move(error), /*carriedOut*/ IsRefusal(failure));
}

void LocalBackend::Fail(const Outgoing& call, BackendError error, bool carriedOut)
{
    if (ServerSide->IsQuitting()) {
        // Nobody hears the answer now. What the quit left unsaved is said once, as a warning, being no fault of the
        // game's: a request left undone, or records that the backend refused; a search answered, if only with a
        // refusal, was done.
        if (!carriedOut || call.SavesRecords) {
            Log::Warning("{} as the game quit: {}: {} ({}): {}", carriedOut ? "Refused" : "Not done", call.What,
                         error.Error, static_cast<int>(error.Error), error.ErrorMessage);
        }
        return;
    }
    if (error.Error == BackendErrorCode::SignedInElsewhere) {
        SignInTaken.Emit();
    }
    call.OnError(error);
}

void LocalBackend::SignInAgain()
{
    const LoginKind kind = SignedInBy->Call == "LoginWithDeviceId" ? LoginKind::Device : LoginKind::Custom;
    Carry({.Call = SignedInBy->Call,
           .Work = [kind,
                    identifier = SignedInBy->Identifier](Request& r) { Accounts::SignInAgain(r, kind, identifier); },
           .NeedsLogin = Login::NotNeeded,
           .What = "signing in again",
           .SentAt = Now(),
           .IsSigningInAgain = true});
}

void LocalBackend::SignIn(const std::string& call, std::string identifier, LoginRequest request,
                          OnResult<LoginResult> onResult, OnBackendError onError)
{
    const LoginKind kind = call == "LoginWithDeviceId" ? LoginKind::Device : LoginKind::Custom;
    const auto result = std::make_shared<LoginResult>();
    const auto handler = [result, kind, identifier, request](Request& r) {
        *result = Accounts::Login(r, kind, identifier, request);
    };
    const auto onSignedIn = [this, call, identifier, result, onResult] {
        SignedInBy = SignInWay{call, identifier};
        onResult(*result);
    };
    Send(call, handler, onSignedIn, onError, Login::NotNeeded);
}

template <class Result, class Function>
void LocalBackend::Ask(const std::string& call, Function function, OnResult<Result> onResult, OnBackendError onError,
                       Login login)
{
    const auto result = std::make_shared<Result>();
    Send(
        call, [result, function = std::move(function)](Request& request) { *result = function(request); },
        [result, onResult] { onResult(*result); }, onError, login);
}

void LocalBackend::RunAndWait(const Handler& handler)
{
    Queue.RunAndWait([&, now = Now()] { ServerSide->Run(handler, Login::NotNeeded, now); });
}

DeviceMoment LocalBackend::Now()
{
    return DeviceMoment::Now();
}

void LocalBackend::MoveClock(TimeSpan span)
{
    Place("MoveClock", [span](Request& r) { SetClockDate(r, r.Now + span); });
}

void LocalBackend::SetClock(DateTime date)
{
    Place("SetClock", [date](Request& r) { SetClockDate(r, date); });
}

std::optional<BackendFault> LocalBackend::TakeFault(std::string_view call)
{
    for (const std::string_view name : {call, AnyCall}) {
        if (BackendFault* fault = Faults.Find(name); fault && fault->Times != 0) {
            fault->Times -= fault->Times == BackendFault::Always ? 0 : 1;
            const BackendFault taken = *fault;
            if (taken.What == BackendFault::Kind::Fail || taken.What == BackendFault::Kind::Unanswered) {
                CallFailed.Emit(std::string(name), taken.What);
            }
            return taken;
        }
    }
    return std::nullopt;
}

void LocalBackend::LoginWithDeviceId(DeviceIdentity device, LoginRequest request, OnResult<LoginResult> onResult,
                                     OnBackendError onError)
{
    SignIn("LoginWithDeviceId", device.AndroidDeviceId, request, onResult, onError);
}

void LocalBackend::LoginWithCustomId(std::string customId, LoginRequest request, OnResult<LoginResult> onResult,
                                     OnBackendError onError)
{
    SignIn("LoginWithCustomId", std::move(customId), request, onResult, onError);
}

void LocalBackend::LinkCustomId(std::string customId, bool forceLink, Callback<> onDone, OnBackendError onError)
{
    const auto handler = [=](Request& r) { Accounts::Link(r, LoginKind::Custom, customId, forceLink); };
    Send("LinkCustomId", handler, onDone, onError);
}

void LocalBackend::LinkDeviceId(DeviceIdentity device, bool forceLink, Callback<> onDone, OnBackendError onError)
{
    const auto handler = [=](Request& r) { Accounts::Link(r, LoginKind::Device, device.AndroidDeviceId, forceLink); };
    Send("LinkDeviceId", handler, onDone, onError);
}

void LocalBackend::GetTime(OnResult<DateTime> onResult, OnBackendError onError)
{
    Ask("GetTime", [](Request& r) { return r.Now; }, onResult, onError);
}

void LocalBackend::GetUserData(GetUserDataRequest request, OnResult<UserData> onResult, OnBackendError onError)
{
    const auto handler = [request](Request& r) {
        return PlayerData::Get(r, r.PlayerOrCaller(request.PlayFabId), request.Keys);
    };
    Ask("GetUserData", handler, onResult, onError);
}

void LocalBackend::GetUserReadOnlyData(std::vector<std::string> keys, OnResult<UserData> onResult,
                                       OnBackendError onError)
{
    const auto handler = [keys](Request& r) { return PlayerData::GetReadOnly(r, r.Caller(), keys); };
    Ask("GetUserReadOnlyData", handler, onResult, onError);
}

void LocalBackend::UpdateUserData(UserData data, UserDataPermission permission, Callback<> onDone,
                                  OnBackendError onError)
{
    const int number = ++UpdatesSent;
    RecordsSent.Emit(number, data);
    std::string saves = fmt::format("the upload of {}", fmt::join(data.Keys(), ", "));
    auto handler = [data = std::move(data), permission](Request& r) { PlayerData::Update(r, data, permission); };
    const auto onSaved = [this, number, onDone] {
        RecordsSaved.Emit(number);
        onDone();
    };
    Send("UpdateUserData", std::move(handler), onSaved, onError, Login::Needed, std::move(saves));
}

void LocalBackend::UpdateUserTitleDisplayName(std::string displayName, Callback<> onDone, OnBackendError onError)
{
    const auto handler = [displayName](Request& r) { Accounts::SetDisplayName(r, displayName); };
    Send("UpdateUserTitleDisplayName", handler, onDone, onError);
}

void LocalBackend::UpdateAvatarUrl(std::string imageUrl, Callback<> onDone, OnBackendError onError)
{
    Send("UpdateAvatarUrl", [imageUrl](Request& r) { Accounts::SetAvatar(r, imageUrl); }, onDone, onError);
}

void LocalBackend::GetAccountInfo(GetAccountInfoRequest request, OnResult<UserAccountInfo> onResult,
                                  OnBackendError onError)
{
    const auto handler = [request](Request& r) {
        return Accounts::Find(r, request.PlayFabId, request.TitleDisplayName);
    };
    Ask("GetAccountInfo", handler, onResult, onError);
}

void LocalBackend::GetLeaderboard(GetLeaderboardRequest request, OnResult<Leaderboard> onResult, OnBackendError onError)
{
    const auto handler = [request](Request& r) {
        return Leaderboards::GetPage(r, request.StatisticName, request.StartPosition, request.MaxResultsCount,
                                     request.ProfileConstraints);
    };
    Ask("GetLeaderboard", handler, onResult, onError);
}

void LocalBackend::GetLeaderboardAroundPlayer(GetLeaderboardAroundPlayerRequest request, OnResult<Leaderboard> onResult,
                                              OnBackendError onError)
{
    const auto handler = [request](Request& r) {
        return Leaderboards::GetAround(r, request.StatisticName, r.PlayerOrCaller(request.PlayFabId),
                                       request.MaxResultsCount, request.ProfileConstraints);
    };
    Ask("GetLeaderboardAroundPlayer", handler, onResult, onError);
}

void LocalBackend::ExecuteCloudScript(ExecuteCloudScriptRequest request, OnResult<Json> onResult,
                                      OnBackendError onError)
{
    std::optional<int> update;
    std::string saves;
    // A call that carries the caller's records writes them as an update does, and is numbered as one.
    const Json& parameter = request.FunctionParameter;
    if (parameter.IsObject() && parameter["records"].IsObject()) {
        UserData records;
        for (const auto& [key, value] : parameter["records"].Members()) {
            records.Set(key, value.IsString() ? value.AsString() : value.Write());
        }
        saves = fmt::format("{} with the records {}", request.FunctionName, fmt::join(records.Keys(), ", "));
        update = ++UpdatesSent;
        RecordsSent.Emit(*update, records);
    }
    const auto result = std::make_shared<Json>();
    const auto handler = [request, result](Request& r) {
        *result = RunCloudFunction(r, request.FunctionName, request.FunctionParameter);
    };
    const auto onAnswered = [this, update, result, onResult] {
        if (update) {
            RecordsSaved.Emit(*update);
        }
        onResult(*result);
    };
    Dispatch(request.FunctionName, handler, onAnswered, onError, Login::Needed, std::move(saves));
}

void LocalBackend::PlaceServerMail(std::string playerId, Json content)
{
    Place("PlaceServerMail", [playerId = std::move(playerId), content = std::move(content)](Request& r) {
        Require(content.IsObject(), "A mail's content must be an object");
        PlayerData::Deliver(r, r.PlayerOrCaller(playerId), PlayerData::ServerMailKey, content);
    });
}

void LocalBackend::PlaceGift(std::string playerId, Json gift)
{
    Place("PlaceGift", [playerId = std::move(playerId), gift = std::move(gift)](Request& r) {
        Require(gift.IsObject(), "A gift must be an object");
        PlayerData::Deliver(r, r.PlayerOrCaller(playerId), PlayerData::GiftsKey, Friends::Numbered(r, gift));
    });
}

std::shared_ptr<LocalBackend::Session> LocalBackend::AnotherSession() const
{
    return ServerSide->Another();
}

void LocalBackend::RunForAnother(Session& session, const std::string& call, const Handler& handler, Login login)
{
    try {
        Queue.RunAndWait([&, now = Now()] { session.Run(handler, login, now); });
    } catch (...) {
        throw std::runtime_error(Describe(call, std::current_exception()).GenerateErrorReport());
    }
}

void LocalBackend::Place(std::string_view what, Handler handler)
{
    const auto reply = [what = std::string(what)](const std::exception_ptr& failure) {
        if (failure) {
            Log::Error("{}", Describe(what, failure).GenerateErrorReport());
        }
    };
    Queue.Send([&session = *ServerSide, handler = std::move(handler),
                now = Now()] { session.Run(handler, Login::NotNeeded, now); },
               reply);
}

Json LocalBackend::ExportRecords(const DeviceInfo& device)
{
    Json records;
    RunAndWait([&](Request& r) {
        records = PlayerData::Export(r, Accounts::FindHolder(r, LoginKind::Device, device.UniqueIdentifier));
    });
    return records;
}

int LocalBackend::ExportScore(const DeviceInfo& device, std::string_view statistic)
{
    int score = 0;
    RunAndWait([&](Request& r) {
        const std::string holder = Accounts::FindHolder(r, LoginKind::Device, device.UniqueIdentifier);
        if (!holder.empty()) {
            score = Leaderboards::GetAround(r, statistic, holder, 1).front().StatValue;
        }
    });
    return score;
}

void LocalBackend::ImportRecords(const DeviceInfo& device, const Json& records)
{
    RunAndWait([&](Request& r) {
        const std::string holder = Accounts::FindHolder(r, LoginKind::Device, device.UniqueIdentifier);
        PlayerData::Import(r, holder.empty() ? Accounts::Create(r, LoginKind::Device, device.UniqueIdentifier) : holder,
                           records);
    });
}

} // namespace Qel::Services
