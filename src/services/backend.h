// The game backend: accounts, player data, time, leaderboards and the cloud functions (listed in docs/services.md).
#pragma once

#include "foundation/callback.h"
#include "foundation/json.h"
#include "foundation/signal.h"
#include "services/backend_types.h"
#include "services/device_info.h"

namespace Qel::Services {

template <class Result>
using OnResult = Callback<const Result&>;
using OnBackendError = Callback<const BackendError&>;

struct GetUserDataRequest {
    /// Empty for the signed-in player. Of another player only the public records are given.
    std::string PlayFabId;
    /// Empty for all.
    std::vector<std::string> Keys;
};

/// Looks for the id, or for the name when the id is empty.
struct GetAccountInfoRequest {
    std::string PlayFabId;
    std::string TitleDisplayName;
};

struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    int MaxResultsCount = 1;
    /// What each entry's `Profile` holds. Its `DisplayName` comes whatever this says.
    PlayerProfileViewConstraints ProfileConstraints;
};

struct GetLeaderboardAroundPlayerRequest {
    /// Empty for the signed-in player.
    std::string PlayFabId;
    std::string StatisticName;
    int MaxResultsCount = 1;
    PlayerProfileViewConstraints ProfileConstraints;
};

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    /// An object, or null for none.
    Json FunctionParameter;
    bool GeneratePlayStreamEvent = false;
};

/// Requests are carried out in the order they were made, also when the game quits first or their callbacks are empty.
/// Each is answered through one of its two callbacks, but for those still under way as the game quits, which are
/// answered to nobody. One that fails has changed nothing, and none is retried, but for one refused because the
/// sign-in has lapsed: the client signs in again as it last did, and sends it again once, as the game quits too.
class IBackend {
public:
    virtual ~IBackend() = default;

    /// Each call refused because the account has been signed in to elsewhere since this client signed in
    /// (SignedInElsewhere), heard before the call's own callback: whichever call meets it first, the game can say so.
    Signal<> SignInTaken;

    /// A login signs the client in to the account for all later requests.
    virtual void LoginWithDeviceId(DeviceIdentity device, LoginRequest request, OnResult<LoginResult> onResult,
                                   OnBackendError onError) = 0;
    virtual void LoginWithCustomId(std::string customId, LoginRequest request, OnResult<LoginResult> onResult,
                                   OnBackendError onError) = 0;

    /// Unless forced: LinkedIdentifierAlreadyClaimed when the id leads to another account, AccountAlreadyLinked when
    /// this account has another custom id.
    virtual void LinkCustomId(std::string customId, bool forceLink, Callback<> onDone, OnBackendError onError) = 0;
    /// An account may have any number of devices.
    virtual void LinkDeviceId(DeviceIdentity device, bool forceLink, Callback<> onDone, OnBackendError onError) = 0;

    virtual void GetTime(OnResult<DateTime> onResult, OnBackendError onError) = 0;

    /// A key with nothing stored is absent. An account that has never uploaded has no records at all.
    virtual void GetUserData(GetUserDataRequest request, OnResult<UserData> onResult, OnBackendError onError) = 0;
    /// The signed-in player's records that only the backend writes.
    virtual void GetUserReadOnlyData(std::vector<std::string> keys, OnResult<UserData> onResult,
                                     OnBackendError onError) = 0;
    /// Replaces the given records whole: all of them or none.
    virtual void UpdateUserData(UserData data, UserDataPermission permission, Callback<> onDone,
                                OnBackendError onError) = 0;

    /// Fails with NameNotAvailable, ProfaneDisplayName or InvalidParams.
    virtual void UpdateUserTitleDisplayName(std::string displayName, Callback<> onDone, OnBackendError onError) = 0;
    virtual void UpdateAvatarUrl(std::string imageUrl, Callback<> onDone, OnBackendError onError) = 0;
    virtual void GetAccountInfo(GetAccountInfoRequest request, OnResult<UserAccountInfo> onResult,
                                OnBackendError onError) = 0;

    virtual void GetLeaderboard(GetLeaderboardRequest request, OnResult<Leaderboard> onResult,
                                OnBackendError onError) = 0;
    /// Always holds the player asked for; one with no score comes last, with 0.
    virtual void GetLeaderboardAroundPlayer(GetLeaderboardAroundPlayerRequest request, OnResult<Leaderboard> onResult,
                                            OnBackendError onError) = 0;

    /// The result is the function's own, null when it has none.
    virtual void ExecuteCloudScript(ExecuteCloudScriptRequest request, OnResult<Json> onResult,
                                    OnBackendError onError) = 0;
};

} // namespace Qel::Services
