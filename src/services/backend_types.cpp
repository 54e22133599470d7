#include "services/backend_types.h"

#include <fmt/format.h>

namespace Qel::Services {

std::string BackendError::GenerateErrorReport() const
{
    return fmt::format("{}: {} ({}): {}", Call, EnumName(Error), static_cast<int>(Error), ErrorMessage);
}

bool BackendError::IsRefusal() const
{
    switch (Error) {
    case BackendErrorCode::ConnectionError:
    case BackendErrorCode::ServiceUnavailable:
    // A lapsed login is taken again once the player is logged in anew, and a fault of the backend's own may be mended.
    case BackendErrorCode::NotAuthenticated:
    case BackendErrorCode::InternalServerError:
        return false;
    default:
        return true;
    }
}

} // namespace Qel::Services
