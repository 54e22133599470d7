// The one way to the backend's friend functions: each request, its answer, and the popups of its failures.
#pragma once

#include "foundation/callback.h"
#include "foundation/json.h"
#include "services/backend_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::Social {

/// Every answer arrives later, through one of its two callbacks; either may be empty.
class FriendsPlayfabAPI {
public:
    static constexpr std::string_view SendFriendRequestCloudFunction = "SendFriendRequest";
    static constexpr std::string_view AcceptFriendRequestCloudFunction = "AcceptFriendRequest";
    static constexpr std::string_view DeclineFriendRequestCloudFunction = "DeclineFriendRequest";
    static constexpr std::string_view RemoveFriendCloudFunction = "RemoveFriend";
    static constexpr std::string_view GetPendingFriendRequestsCloudFunction = "GetPendingFriendRequests";
    static constexpr std::string_view GetCurrentFriendsCloudFunction = "GetCurrentFriends";
    static constexpr std::string_view GetMaxFriendsAmountCloudFunction = "GetMaxFriendsAmount";
    static constexpr std::string_view CustomErrorJsonKey = "CustomError";

    using FriendList = std::vector<Services::FriendInfo>;

    static void SendFriendRequest(const std::string& targetPlayfabID, Callback<> onRequestSent,
                                  Callback<> onRequestFailed);
    static void AcceptFriendRequest(const std::string& targetPlayfabID, Callback<> onAccepted,
                                    Callback<> onAcceptFailed);
    static void DeclineFriendRequest(const std::string& targetPlayfabID, Callback<> onDeclined,
                                     Callback<> onDeclineFailed);
    /// Fails without a word to the player.
    static void RemoveFriend(const std::string& targetPlayfabID, Callback<> onRemoved, Callback<> onRemoveFailed);
    static void GetPendingFriendRequests(Callback<const FriendList&> onRequestsReceived,
                                         Callback<> onFailedToReceiveRequests);
    static void GetCurrentFriends(Callback<const FriendList&> onFriendsReceived, Callback<> onFailedToGetFriends);
    /// A failure is only logged.
    static void GetMaxFriendsAmount(Callback<int> onMaxAmountReceived);
    /// Why a search found nobody: the backend knows no such player, or could not be asked.
    enum class SearchFailure { NotFound, Unanswered };
    /// By id as given, then by display name. The failure is NotFound only when the backend said so both times.
    static void TrySearchForPlayer(const std::string& playerIdentifier,
                                   Callback<const Services::UserAccountInfo&> onPlayerFound,
                                   Callback<SearchFailure> onPlayerSearchFailed);

private:
    static void HandleCustomError(const Json& errorCode, const std::string& targetId);
    static void ShowApiError(std::string_view headerKey, std::string_view descKey, std::vector<std::string> args);
};

} // namespace Qel::Social
