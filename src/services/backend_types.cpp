#include "services/backend_types.h"

#include <fmt/format.h>

namespace Qel::Services {

std::string BackendError::GenerateErrorReport() const
{
    return fmt::format("{}: {} ({}): {}", Call, EnumName(Error), static_cast<int>(Error), ErrorMessage);
}

bool BackendError::IsRefusal() const
{
    return Error != BackendErrorCode::ConnectionError && Error != BackendErrorCode::ServiceUnavailable;
}

} // namespace Qel::Services
