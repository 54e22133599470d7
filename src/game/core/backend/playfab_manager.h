// The gateway to the backend: the game's clock, the signed-in player's name and avatar, and a few calls besides.
#pragma once

#include "foundation/callback.h"
#include "foundation/date_time.h"
#include "foundation/json.h"
#include "foundation/ordered_map.h"
#include "foundation/random.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Loading {
class EventDataRefresh;
}

namespace Qel::Player {
class PlayerProfile;
}
namespace Qel::Services {
struct BackendError;
}

namespace Qel::PlayFab {

class PlayfabManager : public Owner {
public:
    /// Gets a record's text, or nothing when the player has no such record or the request failed.
    using OnRecord = Callback<const std::optional<std::string>&>;

    static PlayfabManager& Instance();

    PlayfabManager();
    ~PlayfabManager();

    /// Sets the clock and then calls back. A failure offers to run start-up again.
    void StartServerTime(Callback<> onDone);
    /// Sets a started clock right again, as after a pause.
    void UpdateServerTime();
    /// The save, just loaded, holds the latest of the player's own times that have been (KeptTimes::Latest), beside the
    /// game's clock when the save was made and the device's running time then. Whatever the clock did while the game
    /// was closed is taken here (see Events::ServerClockMoved). Where the device has run on since, in the same boot,
    /// the running time is the time away, and the rest of the clock's move a hand on it, as while the game runs. Else
    /// a clock before the later of the two times was set back, by at least as much, and the work goes on from where it
    /// was; a clock on from it first repays what the clock is known to have gone back, and only the rest counts as
    /// time away, which the device's clock may have been set on by. A move seen while loading is a hand on the clock,
    /// and is taken here too: until now no time of the player's has moved.
    void CatchUpWithSavedTime();
    /// Writes the game's clock, the device's running time and boot at that clock, how far the device's clock is known
    /// to stand from the player's own time and how far it may read ahead of it into the save, so that they go up with
    /// the times that they speak for. Nothing before the save has been caught up with.
    void KeepClockInSave();
    /// The save's keys for those: the game's clock, the running time and the boot it counts in, the device's clock's
    /// lead (a lag below zero), and the lead it may have beyond that.
    static constexpr std::string_view ClockSeenSaveKey = "ClockSeen";
    static constexpr std::string_view ClockRanSaveKey = "ClockRan";
    static constexpr std::string_view ClockBootSaveKey = "ClockBoot";
    static constexpr std::string_view ClockAheadSaveKey = "ClockAhead";
    static constexpr std::string_view ClockMaybeAheadSaveKey = "ClockMaybeAhead";
    /// Marks the clock as not started, though it goes on ticking.
    void CleanUp()
    {
        IsStarted = false;
        HasCaughtUp = false;
        MovedBeforeCatchUp = {};
    }
    /// Fetches the events again at that moment, unless an earlier one is pending.
    void AddEventDataRefreshTime(DateTime time);
    /// Whole seconds from the clock to that moment, the fraction cut off; zero once it has passed.
    long long SecondsUntil(DateTime time) const;

    /// The player's own rename. Answered with PlayerNameChangeSuccess or PlayerNameChangeFailed.
    void ChangeDisplayName(const std::string& name);
    /// In the profile only. An empty name is ignored.
    void SetDisplayName(const std::string& name);
    /// Gives a nameless player their games-service name, or failing that a numbered one.
    void UpdateSocialName();

    /// Both publish PlayerAvatarUpdated at once.
    void ChangeAvatar(const std::string& portraitId, const std::string& frameId);
    void LoadPlayerAvatar(const std::string& avatarUrl);

    /// The arena reports that the backend has not yet been heard to take, as a JSON list in the save.
    static constexpr std::string_view PendingMatchResultsSaveKey = "PendingPvPResults";
    /// The line of the save's arena reports, a string in the save, and the count of those made on it, an int: a
    /// report's id (Services::ArenaMatchId).
    static constexpr std::string_view MatchLineSaveKey = "PvPReportsLine";
    static constexpr std::string_view MatchCountSaveKey = "PvPReportsMade";
    /// The line that this device counts on, a preference of the device's: a save whose line is another's, as a copy
    /// of it on a second device is, counts on a line of its own.
    static constexpr std::string_view MatchLineDeviceKey = "PvPReportsLine";

    /// Reports an arena attack by the present attacking party, the moment it is decided. The report is kept in the save
    /// until the backend has taken it, and leaves once the save that keeps it is stored, so that a game closed or
    /// killed before the answer sends it at its next start. Each report has an id of its own (Services::ArenaMatchId),
    /// by which the backend takes it once however often and however late it comes. Where the backend cannot be
    /// reached, the player is asked to try again, so that the points of a win shown as gained reach the board.
    void UpdateMatchResult(const std::string& defendingUserId, bool win, int points);
    /// Sends, once each, the reports that an earlier game kept and could not see taken, the oldest first and no more
    /// than MostMatchesKept at a time. Those that fail stay kept for the next start, or for the player's word: sent at
    /// the player's word, the first that fails on the way calls `onFailed`, which tells the player so.
    void SendPendingMatchResults(Callback<> onFailed = {});
    /// Reports that the save keeps waiting for the backend, at most: a fight that would keep one more waits for them
    /// to get through (CanKeepAnotherMatch), since one of them may never have reached the backend.
    static constexpr std::size_t MostMatchesKept = 20;
    static bool CanKeepAnotherMatch();
    struct PendingMatch {
        std::string Id;
        /// What the report adds to the player's own score: a win's points, else 0.
        int Points = 0;
    };
    /// The reports kept in the save, oldest first.
    static std::vector<PendingMatch> PendingMatches();
    /// The record, or nothing when there is none. A read that fails calls `onFailed` when it is given, since nothing
    /// would then say whether the record is there; else the callback with nothing.
    void RetrieveReadOnlydata(const std::string& key, OnRecord callback, Callback<> onFailed = {});
    /// Those of the records that the player has, by key, read together.
    void RetrieveReadOnlyRecords(std::vector<std::string> keys,
                                 Callback<const OrderedMap<std::string, std::string>&> onRead, Callback<> onFailed);
    void RetrievePvPDefenseLog(OnRecord callback);
    /// The random part of the id of a call that the backend carries out once however often it comes (an arena report,
    /// a gift's send, a removal of server mail). It moves none of the game's seeded draws.
    std::uint64_t NewCallIdBits() { return CallIds.NextBits(); }
    /// This device's name among those that play the save, in the device's own preferences: 16 hex digits drawn once,
    /// and again where the preferences hold a name of any other form, or one drawn for another device id (in a copy of
    /// the profile, which plays as a new device); never uploaded, so that a copy of the save does not carry it. With a
    /// call that it may send again, the game tells the backend what this device still keeps to send, and the backend
    /// keeps what each device says apart, so that another device on the same save, which knows nothing of this one's
    /// calls, cannot make it forget them.
    static constexpr std::string_view DeviceSaveKey = "GiftSendsDevice";
    /// The device id that the name was drawn for.
    static constexpr std::string_view DeviceOfNameSaveKey = "GiftSendsDeviceId";
    std::string DeviceName();

    /// Ignored unless both are given.
    void SetABTestData(const std::string& abTest, const std::string& abTestVariant);
    /// Calls back whether or not the backend could be told.
    void ClearABTestData(Callback<> onDone = {});

    /// The clock of every timer that outlives the running game: the backend's time, moved on by each frame's real
    /// length. The time scale has no say in it; where the backend's time moves apart from the device's running time
    /// (Clock::Running), a hand moved the clock, and the work takes the move (Events::ServerClockMoved).
    DateTime ServerTime;
    /// As the login gave them.
    std::optional<DateTime> LastLoginDate;
    std::optional<DateTime> AccountCreatedDate;
    const std::shared_ptr<Player::PlayerProfile> PlayerProfile;
    /// Empty outside a test.
    std::string CurrentABTest;
    std::string CurrentABTestVariant;

private:
    /// `asked`: the device's running time when this answer was asked for.
    void OnTimeRequestResult(DateTime time, TimeSpan asked);
    void OnTimeRequestError();
    void OnTimeRequestErrorInitial();
    void TickTime();
    /// A hand moved the device's clock. Set back, the clock first loses what it is known to read ahead, then what it
    /// may read ahead, and only the rest leaves it behind the player's time.
    void TakeHandOnTheClock(TimeSpan moved);
    /// How long the device has run since the save was made, where it has run in the same boot since; none else.
    std::optional<TimeSpan> RanSinceSaved() const;

    void UpdateSocialPlatformDisplayName();
    void GenerateNewDisplayName();
    void UpdatePlayfabDisplayName(const std::string& name);
    void OnNameRefused(const std::string& name, const Services::BackendError& error);
    void UpdatePlayerAvatarUrl();
    /// With `offerRetry`, a failure that may pass asks the player to try again; else `then` follows the answer.
    void SendMatchResult(const Json& report, bool offerRetry, Callback<> then = {});
    void SendNextKeptMatch();
    /// Drops a kept report, once it has been taken or refused.
    void Forget(const std::string& match);

    /// Draws the random part of the ids of the calls that the backend carries out once. It is not the game's shared
    /// source: a draw from that would move every draw after it, of the fight's last turns and of the rewards, at a
    /// moment that the backend's answers decide, and a seed would give the same ids to every save begun afresh from it.
    Random CallIds;
    /// The kept reports that this start has yet to send, the oldest last.
    std::vector<Json> KeptMatchesToSend;
    /// Tells the player who asked for those to be sent that one failed; once.
    Callback<> KeptMatchesFailed;
    std::unique_ptr<Loading::EventDataRefresh> RefreshHandler;
    bool IsStarted = false;
    /// Whether this start has taken in the save's clock (CatchUpWithSavedTime), and the moves seen before it did.
    bool HasCaughtUp = false;
    TimeSpan MovedBeforeCatchUp;
    /// The backend's time and the device's running time at the last answer applied, from which the next answer tells
    /// time that passed from a hand on the clock, and the running time when that answer was asked for.
    DateTime AnsweredAt;
    TimeSpan RunningAtAnswer;
    TimeSpan AskOfAnswer;
    /// The device's running time when the clock last went on, by which it goes on at the next frame.
    TimeSpan RunningAtTick;
    /// How far the device's clock reads ahead of the player's own time, by the moves seen so far; below zero, how far
    /// it has been set back and not yet put right. It goes with the save, since the shifts that it speaks for do.
    TimeSpan ClockAhead;
    /// How much further ahead the device's clock may read: the time away that the last start told by the clock alone
    /// paid, which a clock set on while the game was closed cannot be told from, less what set-backs have taken back
    /// since. A set-back within it may be that clock put right, and leaves no lag to repay; so a clock found ahead at a
    /// start and put right takes no later time away, and the lag never exceeds what the starts have not paid. A start
    /// that the running time told adds none.
    TimeSpan ClockMaybeAhead;
    Subscription TimeTicker;
    Subscription PlayerNameChangeFailedListener;
};

} // namespace Qel::PlayFab

namespace Qel {
using PlayFab::PlayfabManager;
}
