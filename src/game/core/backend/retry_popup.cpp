#include "game/core/backend/retry_popup.h"

#include "foundation/log.h"

namespace Qel {

void ShowRetryPopup(std::string title, std::string description, Callback<>)
{
    // TODO(loading): open the ErrorPopup.
    Log::Warning("{}: {}", title, description);
}

} // namespace Qel
