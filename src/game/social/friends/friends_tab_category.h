// The tabs of the friends list.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

/// Invite is the search, Manage the friends, Requests those received. Sent and Blocked list nobody.
QEL_ENUM(FriendsTabCategory, Invite, Manage, Requests, Sent, Blocked);

} // namespace Qel::UI
