// Keeps the desktop's and the graphics driver's own memory out of leak reports.
#pragma once

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace Qel {

/// What this thread allocates while one exists is never reported. Drivers keep memory for the life of the process and
/// are unloaded before the check, so they cannot be suppressed by name.
#if __has_feature(address_sanitizer)
using DriverMemory = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] DriverMemory {};
#endif

} // namespace Qel
