// Marks the graphics driver's part of a thread's work.
#pragma once

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace Qel {

/// While one exists, this thread is in the window system or the graphics driver. Its processor time is counted apart
/// from the game's own, and what it allocates is never reported as a leak: drivers keep memory for the life of the
/// process and are unloaded before the check, so they cannot be suppressed by name. Calls may nest; the outermost
/// counts.
class DriverCall {
public:
    DriverCall();
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;
    ~DriverCall();

    /// The processor time that every thread has spent in the driver since the process began.
    static double GetTotalSeconds();

private:
#if __has_feature(address_sanitizer)
    __lsan::ScopedDisabler Memory;
#endif
    double Start = 0;
    bool IsOutermost;
};

} // namespace Qel
