// Two features that only the App Store platform has, and that do nothing anywhere else.
#pragma once

#include "foundation/debug_logger.h"

#include <string>

namespace Qel::Analytics {

/// Asks for the permission to track.
struct IOS_ATTPopup_Requester {
    static constexpr bool PlatformSupportsATTRequest() { return false; }
};

/// Crashes on purpose, to try out the crash reports.
struct iOSCrasher {
    static void Crash(const std::string& message) { DebugLogger::LogError("Not supported: " + message); }
};

} // namespace Qel::Analytics
