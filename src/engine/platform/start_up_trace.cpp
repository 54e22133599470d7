/*
 * Holds the milestones still awaited and, on each drawn frame, logs and drops those that have been
 * reached. Watch adds to the list only while tracing is on, so otherwise it stays empty and
 * FrameShown returns at once.
 */
#include "engine/platform/start_up_trace.h"

#include "engine/render/driver_call.h"
#include "foundation/log.h"
#include "foundation/processor_time.h"
#include "foundation/singleton.h"

#include <SDL.h>

#include <algorithm>

namespace Qel {

StartUpTrace& StartUpTrace::Instance()
{
    return Singleton<StartUpTrace>();
}

// Only whether the variable is set counts: QEL_TRACE_START=0 turns the trace on as well.
StartUpTrace::StartUpTrace() : Enabled(SDL_getenv("QEL_TRACE_START")) {}

void StartUpTrace::Watch(std::string name, std::function<bool()> isReached)
{
    if (Enabled) {
        Awaited.push_back({std::move(name), std::move(isReached)});
    }
}

void StartUpTrace::FrameShown()
{
    if (Awaited.empty()) {
        return;
    }
    // Read before the test, which may cost time of its own.
    const double thread = ProcessorTime::OfThread();
    const double driver = DriverCall::GetTotalSeconds();
    const double process = ProcessorTime::OfProcess();
    // Milestones reached by the same frame share one reading of the clocks.
    std::erase_if(Awaited, [&](const Milestone& milestone) {
        if (!milestone.IsReached()) {
            return false;
        }
        Log::Info("Start-up milestone {}: main thread {:.4f} s, in the driver {:.4f} s, process {:.4f} s",
                  milestone.Name, thread, driver, process);
        return true;
    });
}

} // namespace Qel
