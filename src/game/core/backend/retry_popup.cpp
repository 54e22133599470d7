/*
 * Passes on to ErrorPopup::Open with a single action, so the second button stays hidden.
 */
#include "game/core/backend/retry_popup.h"

#include "game/core/loading/error_popup.h"

namespace Qel {

void ShowRetryPopup(std::string title, std::string description, Callback<> retry)
{
    UI::ErrorPopup::Open(std::move(title), std::move(description), {std::move(retry), "Retry"});
}

} // namespace Qel
