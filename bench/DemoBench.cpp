// Makes the demo installation anew several times and prints the wall time and processor time of
// the fastest, beside the goal (at most half a second of wall time); exits 1 when it is missed.
// Usage: tovme-bench-demo [rounds]   (default 5)

#include "core/demo/DemoInstallation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr double kGoalSeconds = 0.5;

double processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto root = std::filesystem::temp_directory_path() / ("tovme-bench-demo-" + std::to_string(getpid()));
    double bestWall = 0, bestCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        const double cpuStart = processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto result = tovme::MakeDemoInstallation(root, false);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = processorSeconds() - cpuStart;
        if (!result.ok) {
            std::fprintf(stderr, "the demo installation could not be made\n");
            return 1;
        }
        if (round == 0 || wall < bestWall) {
            bestWall = wall;
            bestCpu = cpu;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    const bool met = bestWall <= kGoalSeconds;
    std::printf("Demo installation, best of %d: %.3f s wall, %.3f s processor (goal at most %.1f s wall): %s\n",
                rounds, bestWall, bestCpu, kGoalSeconds, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
