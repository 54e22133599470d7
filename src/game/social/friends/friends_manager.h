// Keeps, in memory, the player's friends and the open requests between players, and follows the backend's answers.
#pragma once

#include "foundation/owner.h"
#include "game/social/friends/friend_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Social {

/// Asks for the requests and the friends now, and then every minute for as long as it lives: the other players answer,
/// take back and end what they will meanwhile.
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

    /// These two make the list the backend's: they add the players not yet held, and drop those that the backend no
    /// longer lists, a request taken back or answered elsewhere, a friendship ended by the other player; entries that
    /// are held keep their tags. An answer to a fetch sent before the player's own last change of the lists, which it
    /// may not hold yet, changes nothing: the next poll brings the lists as they are.
    void UpdatePendingFriendRequests(const std::vector<Services::FriendInfo>& records, int changesWhenSent);
    void UpdateCurrentFriends(const std::vector<Services::FriendInfo>& records, int changesWhenSent);
    /// How many changes of the lists the backend has confirmed to this game so far.
    int ChangesMade() const { return Changes; }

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

private:
    int Changes = 0;
};

} // namespace Qel::Social
