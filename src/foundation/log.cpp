/*
 * Each message ends in Write, which passes it to the newest sink on one process-wide stack, or
 * prints it to standard error when the stack is empty. A ScopedSink pushes the address of its
 * function when built and takes it off when destroyed, under the mutex that Write holds. Once
 * drops repeats before they reach Write.
 */
#include "foundation/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Qel::Log {
namespace {

/// Not a singleton, because the log must also hear the singletons being torn down.
struct Sinks {
    // Recursive because a sink runs with it held, and may itself log or install another sink.
    std::recursive_mutex Mutex;
    std::vector<const ScopedSink::Function*> Stack;
};

Sinks& GetSinks()
{
    static Sinks sinks;
    return sinks;
}

} // namespace

void Write(Level level, std::string_view text)
{
    Sinks& sinks = GetSinks();
    const std::scoped_lock lock(sinks.Mutex);
    if (!sinks.Stack.empty()) {
        (*sinks.Stack.back())(level, text);
        return;
    }
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fputs(fmt::format("qel: {}{}\n", prefix, text).c_str(), stderr);
}

void CurrentException(const std::source_location& place)
{
    try {
        // Rethrows only to learn the type; with no exception being handled this would call
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        Error("{} ({}:{})", error.what(), place.file_name(), place.line());
    } catch (...) {
        Error("Unknown exception ({}:{})", place.file_name(), place.line());
    }
}

void Once::Tell(std::string text)
{
    {
        const std::scoped_lock lock(Mutex);
        if (!Told.insert(text).second) {
            return;
        }
    }
    // Outside the lock, so that a sink that comes back to this Once does not lock its mutex twice.
    Write(Level::Warning, text);
}

ScopedSink::ScopedSink(Function sink) : Sink(std::move(sink))
{
    const std::scoped_lock lock(GetSinks().Mutex);
    GetSinks().Stack.push_back(&Sink);
}

ScopedSink::~ScopedSink()
{
    const std::scoped_lock lock(GetSinks().Mutex);
    std::erase(GetSinks().Stack, &Sink);
}

} // namespace Qel::Log
