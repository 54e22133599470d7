// Friend requests, friendships and gifts. A relation is two rows, each tagging the other player as its owner sees them.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server::Friends {

/// These two answer {"CustomError": 1} when the caller's list is full and {"CustomError": 2} when the other's is.
Json SendFriendRequest(Request& request, const Arguments& arguments);
Json AcceptFriendRequest(Request& request, const Arguments& arguments);
Json DeclineFriendRequest(Request& request, const Arguments& arguments);
Json RemoveFriend(Request& request, const Arguments& arguments);
Json GetPendingFriendRequests(Request& request, const Arguments& arguments);
Json GetCurrentFriends(Request& request, const Arguments& arguments);
Json GetMaxFriendsAmount(Request& request, const Arguments& arguments);

Json AddGiftToFriend(Request& request, const Arguments& arguments);

} // namespace Qel::Services::Server::Friends
