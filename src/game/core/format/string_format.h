// Numbers and spans of time as the player reads them.
#pragma once

#include <string>

namespace Qel::StringFormat {

// TODO(formatting): levels, compact counts and times.

/// A ratio as a whole percentage without the sign: 0.125 gives "13".
std::string GetPercentNoSign(float value);

} // namespace Qel::StringFormat
