#pragma once

namespace tovme {

// Where start-up spends its time, without a profiler: with TOVMEW_STARTUP_TRACE set in the
// environment each step is written to the error output with the milliseconds since the process
// began (to the kernel's clock tick for the first step, to the microsecond between steps), the
// processor time used so far and the resident memory.
// Without it a step costs one test of a flag.
void TraceStartup(const char* step);

}  // namespace tovme
