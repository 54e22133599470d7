// Processor time as the kernel counts it: what has actually run, so that waiting and sleeping are left out.
#pragma once

namespace Qel::ProcessorTime {

/// Seconds that the calling thread has run since it began.
double OfThread();

/// Seconds that all threads of the process have run, those that have ended included.
double OfProcess();

} // namespace Qel::ProcessorTime
