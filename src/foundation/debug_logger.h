// Where the game's diagnostic chatter goes: nowhere. What must be seen goes to the log (log.h).
#pragma once

#include <exception>
#include <string_view>

namespace Qel {

struct DebugLogger {
    static constexpr bool IsDebuggingEnabled = false;

    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogException(const std::exception&) {}

    /// These take a composite format and its values.
    static void LogFormat(std::string_view, const auto&...) {}
    static void LogWarningFormat(std::string_view, const auto&...) {}
    static void LogErrorFormat(std::string_view, const auto&...) {}
};

} // namespace Qel
