// Finds and runs a cloud function by its name.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server {

Json RunCloudFunction(Request& request, std::string_view name, const Json& parameter);

} // namespace Qel::Services::Server
