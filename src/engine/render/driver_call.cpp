#include "engine/render/driver_call.h"

#include "foundation/processor_time.h"

#include <atomic>
#include <cstdint>

namespace Qel {
namespace {

constexpr double NanosecondsPerSecond = 1e9;

// A count for the whole process rather than a singleton: it must outlive restarts of the app within a process, and
// the driver is entered from whichever thread owns the window.
std::atomic<std::int64_t>& TotalNanoseconds()
{
    static std::atomic<std::int64_t> total = 0;
    return total;
}

int& Depth()
{
    thread_local int depth = 0;
    return depth;
}

} // namespace

DriverCall::DriverCall() : IsOutermost(Depth()++ == 0)
{
    if (IsOutermost) {
        Start = ProcessorTime::OfThread();
    }
}

DriverCall::~DriverCall()
{
    --Depth();
    if (IsOutermost) {
        const double spent = ProcessorTime::OfThread() - Start;
        TotalNanoseconds() += static_cast<std::int64_t>(spent * NanosecondsPerSecond);
    }
}

double DriverCall::GetTotalSeconds()
{
    return static_cast<double>(TotalNanoseconds().load()) / NanosecondsPerSecond;
}

} // namespace Qel
