// Keeps, in memory, the player's friends and the open requests between players, and follows the backend's answers.
#pragma once

#include "foundation/owner.h"
#include "game/social/friends/friend_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Social {

/// Asks for new requests now, and then every minute for as long as it lives.
class FriendsRefresher : public Owner {
public:
    /// In seconds.
    static constexpr int RefreshInterval = 60;

    void StartPendingRequestsRefresh();
    void FetchPendingRequests();
    void RefreshCurrentFriends();

private:
    Subscription FriendsRefreshTimer;
};

class FriendsManager : public Owner {
public:
    static FriendsManager& Instance();

    FriendsManager();
    ~FriendsManager();

    /// Starts the poll anew, and asks for the friends and the limit.
    void Init();

    /// These two add the players not yet held; entries that are held keep their tags.
    void UpdatePendingFriendRequests(const std::vector<Services::FriendInfo>& records);
    void UpdateCurrentFriends(const std::vector<Services::FriendInfo>& records);

    /// The failure callbacks follow the error popups.
    void SendFriendRequest(FriendPtr friendData, Callback<> onRequestSent = {}, Callback<> onRequestFailed = {});
    void AcceptFriendRequest(const std::string& targetId, Callback<> onRequestAccepted = {},
                             Callback<> onFailedToAccept = {});
    void DeclineFriendRequest(const std::string& targetId, Callback<> onRequestDeclined = {},
                              Callback<> onFailedToDecline = {});
    void RemoveFriend(const std::string& targetId);
    void RemovePendingRequest(std::string_view targetId);

    /// Among the friends first, then the requests. Null when the player is neither; `checkDisplayName` compares names
    /// too.
    FriendPtr TryGetFriend(std::string_view targetId, bool checkDisplayName) const;
    bool HasReceivedRequests() const;

    /// Received and sent alike.
    FriendDataList PendingRequests;
    FriendDataList CurrentFriends;
    int MaxFriendsAmount = 30;
    std::unique_ptr<FriendsRefresher> FriendsRefresh;
};

} // namespace Qel::Social
