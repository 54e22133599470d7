// Settles arena attacks: the points, and the defender's log.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server::Arena {

Json UpdatePvPMatchResult(Request& request, const Arguments& arguments);

} // namespace Qel::Services::Server::Arena
