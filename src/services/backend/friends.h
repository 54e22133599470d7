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
/// A gift object as it is delivered, with "N", a number of its own: two gifts of the same rows from the same friend are
/// told apart by it, so that a game which claimed one of them never takes the other for it.
Json Numbered(Request& request, Json gift);

} // namespace Qel::Services::Server::Friends
