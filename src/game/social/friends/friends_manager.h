// Keeps the player's friends, the requests between players and the gifts they send each other.
#pragma once

#include "foundation/singleton.h"
#include "game/social/friends/friend_data.h"

#include <string_view>

namespace Qel::Social {

// TODO(friends): only what the notification dots ask is here so far.
class FriendsManager {
public:
    static FriendsManager& Instance() { return Singleton<FriendsManager>(); }

    bool HasReceivedRequests() const { return false; }
    /// Null when the player is no friend; `checkDisplayName` compares names too.
    std::shared_ptr<FriendData> TryGetFriend(std::string_view /*playFabId*/, bool /*checkDisplayName*/) const
    {
        return nullptr; // TODO(friends)
    }
};

} // namespace Qel::Social
