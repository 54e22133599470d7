// The log. An error is something that should never happen, and fails any test that logs it. Safe on any thread.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Qel {

namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, const Args&... args)
{
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, const Args&... args)
{
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, const Args&... args)
{
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Logs the exception being handled as an error. Only for use inside a catch block.
void CurrentException(const std::source_location& place);

/// Warns of each thing once: what stays as it is, and is met again at every read, is told the first time alone.
class Once {
public:
    template <class... Args>
    void Warning(fmt::format_string<Args...> format, const Args&... args)
    {
        Tell(fmt::vformat(format, fmt::make_format_args(args...)));
    }

private:
    void Tell(std::string text);

    std::mutex Mutex;
    std::unordered_set<std::string> Told;
};

/// Takes the log in place of standard error while it exists. Sinks nest, and the newest alone is told.
class ScopedSink {
public:
    using Function = std::function<void(Level level, std::string_view text)>;

    explicit ScopedSink(Function sink);
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;
    ~ScopedSink();

private:
    Function Sink;
};

} // namespace Log

/// Runs an action so that whatever it throws is logged with `place` and goes no further. False if it threw.
template <class Action>
bool Guarded(Action&& action, const std::source_location& place = std::source_location::current())
{
    try {
        action();
        return true;
    } catch (...) {
        Log::CurrentException(place);
        return false;
    }
}

} // namespace Qel
