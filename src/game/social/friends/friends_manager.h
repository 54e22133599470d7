// Keeps the player's friends, the requests between players and the gifts they send each other.
#pragma once

#include "foundation/singleton.h"

namespace Qel::Social {

// TODO(friends): only what the notification dots ask is here so far.
class FriendsManager {
public:
    static FriendsManager& Instance() { return Singleton<FriendsManager>(); }

    bool HasReceivedRequests() const { return false; }
};

} // namespace Qel::Social
