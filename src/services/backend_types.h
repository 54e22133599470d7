// The records of a login, and those that the game backend answers with.
#pragma once

#include "foundation/date_time.h"
#include "foundation/enum_names.h"
#include "foundation/json_fields.h"
#include "foundation/ordered_map.h"

#include <optional>
#include <string>
#include <vector>

namespace Qel::Services {

// ServiceUnavailable means that the backend cannot use its database. NotAuthenticated comes before a login and once a
// sign-in has lapsed; SignedInElsewhere once the account has been signed in to again since, which is how the backend
// tells one player's other device taking the account over from a login that only ran out.
QEL_ENUM(BackendErrorCode, ConnectionError = 2, InvalidParams = 1000, AccountNotFound = 1001,
         AccountAlreadyLinked = 1011, NameNotAvailable = 1058, NotAuthenticated = 1074, NotAuthorized = 1089,
         InternalServerError = 1110, ServiceUnavailable = 1123, CloudScriptNotFound = 1136,
         LinkedIdentifierAlreadyClaimed = 1184, ProfaneDisplayName = 1234, SignedInElsewhere = 1400);

struct BackendError {
    BackendErrorCode Error = BackendErrorCode::InternalServerError;
    std::string ErrorMessage;
    /// The call or cloud function that failed.
    std::string Call;

    /// The call, the code and the message on one line.
    std::string GenerateErrorReport() const;
    /// The backend heard the call and turned it down, so the same call would be turned down again; a call that failed
    /// on the way, while the backend could not reach its data, for a lapsed login or by a fault of the backend's own
    /// may yet be taken later.
    bool IsRefusal() const;
};

/// The "MatchId" of an arena report, "<line>:<count>:<draw>", by which the backend carries a report out once however
/// often it comes. A line is 16 hex digits that a save draws when it starts counting its reports, and the count runs
/// from 1 on each line, so that the backend can know every report that it ever took again by the runs of counts of
/// each line. A save that starts again from nothing draws a line of its own. The draw, 16 hex digits of each report's
/// own, tells a report sent again from a new fight of a copy of the save (a second device, or the save brought back
/// from before its last report), which counts on from where the copy stood. The previous game's ids had no draw, and
/// older games' were of other forms.
struct ArenaMatchId {
    static constexpr std::size_t LineDigits = 16;
    static constexpr std::size_t DrawDigits = 16;

    std::string Line;
    int Count = 0;
    /// Empty in an id of the previous game.
    std::string Draw;

    /// Nothing for an id of another form.
    static std::optional<ArenaMatchId> Parse(std::string_view id);
    std::string Write() const;
};

/// The parts of the player's profile that a reply carries.
struct PlayerProfileViewConstraints {
    bool ShowAvatarUrl = false;
    bool ShowDisplayName = false;
    bool ShowLastLogin = false;
    bool ShowCreated = false;
};

/// What a login answers with besides the account's id.
struct GetPlayerCombinedInfoRequestParams {
    bool GetPlayerProfile = false;
    PlayerProfileViewConstraints ProfileConstraints;
};

struct LoginRequest {
    /// Without it, an id that leads to no account fails with AccountNotFound, and no account is made.
    bool CreateAccount = false;
    GetPlayerCombinedInfoRequestParams InfoRequestParameters;
};

/// What any player may know of another.
struct PlayerProfileModel {
    /// Empty until the player has been named.
    std::string DisplayName;
    /// The game keeps its avatar record here.
    std::string AvatarUrl;

    QEL_JSON(DisplayName, AvatarUrl)
};

struct LoginProfile : PlayerProfileModel {
    /// The login before this one.
    std::optional<DateTime> LastLogin;
    std::optional<DateTime> Created;
};

struct GetPlayerCombinedInfoResultPayload {
    /// Only when the login asked for it. A field that it did not ask for is empty.
    std::optional<LoginProfile> PlayerProfile;
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
    GetPlayerCombinedInfoResultPayload InfoResultPayload;
};

/// Record key to the record's text.
using UserData = OrderedMap<std::string, std::string>;

enum class UserDataPermission { Private, Public };

struct UserAccountInfo {
    std::string PlayFabId;
    PlayerProfileModel TitleInfo;
};

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    /// From 0.
    int Position = 0;
    int StatValue = 0;
    PlayerProfileModel Profile;
};

using Leaderboard = std::vector<PlayerLeaderboardEntry>;

/// An element of the results of "GetCurrentFriends" and "GetPendingFriendRequests".
struct FriendInfo {
    std::string FriendPlayFabId;
    /// "requester" (they asked), "requestee" (they were asked) or "confirmed".
    std::vector<std::string> Tags;
    std::optional<PlayerProfileModel> Profile;

    QEL_JSON(FriendPlayFabId, Tags, Profile)
};

} // namespace Qel::Services
