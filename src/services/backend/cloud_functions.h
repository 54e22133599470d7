// Finds and runs a cloud function by its name.
#pragma once

#include "services/backend/request.h"

#include <string_view>
#include <vector>

namespace Qel::Services::Server {

Json RunCloudFunction(Request& request, std::string_view name, const Json& parameter);
/// Of every cloud function, in the order in which they are listed.
std::vector<std::string_view> CloudFunctionNames();

} // namespace Qel::Services::Server
