#include "engine/platform/quit_signals.h"

#include <atomic>
#include <csignal>

#include <signal.h>

namespace Qel::QuitSignals {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a flag that needs no lock");

/// As process-wide as the signals themselves: the one thing that their handler touches.
std::atomic<bool>& Come()
{
    static std::atomic<bool> come = false;
    return come;
}

void Note(int /*signal*/)
{
    Come().store(true);
}

} // namespace

void Install()
{
    struct sigaction action{};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, so that a read that waits, such as the driver's for its next verb, ends on the signal.
    action.sa_flags = 0;
    for (const int signal : {SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

bool HaveCome()
{
    return Come().load();
}

} // namespace Qel::QuitSignals
