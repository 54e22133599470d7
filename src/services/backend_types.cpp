#include "services/backend_types.h"

#include <fmt/format.h>

namespace Qel::Services {

std::string BackendError::GetErrorName() const
{
    using enum BackendErrorCode;
    switch (Error) {
    case ConnectionError:
        return "ConnectionError";
    case InvalidParams:
        return "InvalidParams";
    case AccountNotFound:
        return "AccountNotFound";
    case AccountAlreadyLinked:
        return "AccountAlreadyLinked";
    case NameNotAvailable:
        return "NameNotAvailable";
    case NotAuthenticated:
        return "NotAuthenticated";
    case NotAuthorized:
        return "NotAuthorized";
    case InternalServerError:
        return "InternalServerError";
    case ServiceUnavailable:
        return "ServiceUnavailable";
    case CloudScriptNotFound:
        return "CloudScriptNotFound";
    case LinkedIdentifierAlreadyClaimed:
        return "LinkedIdentifierAlreadyClaimed";
    case ProfaneDisplayName:
        return "ProfaneDisplayName";
    }
    return "Unknown";
}

std::string BackendError::GenerateErrorReport() const
{
    return fmt::format("{}: {} ({}): {}", Call, GetErrorName(), static_cast<int>(Error), ErrorMessage);
}

} // namespace Qel::Services
