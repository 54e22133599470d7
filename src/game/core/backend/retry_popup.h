// Tells the player that something the game cannot do without has failed, and offers to try it again.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel {

/// An ErrorPopup over a hidden parent, whose one button is "Retry".
void ShowRetryPopup(std::string title, std::string description, Callback<> retry);

} // namespace Qel
