#include "core/shell/StartupTrace.h"

#include "core/shell/ResidentMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace tovme {

namespace {

// Milliseconds from the start of this process to now, from its start time in /proc (clock ticks
// since boot) and the boot-time clock; -1 when either cannot be read.
double sinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The command name in parentheses may hold blanks: count the fields after its closing one.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Field 22 of the line is the start time; the state (field 3) is the first after the name.
    for (int number = 3; number < 22; ++number)
        if (!(fields >> field)) return -1;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor time of the whole process so far, in milliseconds.
double processorMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace

void TraceStartup(const char* step) {
    static const bool on = std::getenv("TOVMEW_STARTUP_TRACE") != nullptr;
    if (!on) return;
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point first = Clock::now();
    static const double firstMs = sinceProcessStart();
    const double ms = firstMs + std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    std::fprintf(stderr, "start-up %8.2f ms  %7.2f ms processor  %6ld KiB resident  %s\n", ms, processorMs(),
                 ResidentKiB(), step);
}

}  // namespace tovme
