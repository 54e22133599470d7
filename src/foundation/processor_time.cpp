/*
 * Reads a CPU-time clock, the calling thread's or the whole process's, and folds its seconds and
 * nanoseconds into one double.
 */
#include "foundation/processor_time.h"

#include <ctime>

namespace Qel::ProcessorTime {
namespace {

double Read(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

} // namespace

double OfThread()
{
    return Read(CLOCK_THREAD_CPUTIME_ID);
}

double OfProcess()
{
    return Read(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace Qel::ProcessorTime
