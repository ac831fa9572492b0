// Reads all pages of the demo model with the most pages through the simulated camcorder, its bus
// delay at zero, and prints the time per byte: the simulator alone (page read and the buffer
// getters), the transfer that fills the page store, and READ as the data handling screen runs it
// (link check, write-enable bytes on and off, transfer).
// Usage: tovme-bench-read [rounds]   (default 200)

#include "CountingMessages.h"
#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/TransferView.h"
#include "core/demo/DemoModels.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelConfig.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

using Steady = std::chrono::steady_clock;

using tovme::bench::CountingMessages;

// Picks the demo model with the longest page list. On a tie std::max_element keeps the first one.
// The list of demo models must not be empty, since the end iterator would be dereferenced.
const tovme::ModelConfig& LargestDemoModel() {
    const auto& models = tovme::DemoModels();
    return std::max_element(
               models.begin(), models.end(),
               [](const auto& a, const auto& b) { return a.config.pageIds.size() < b.config.pageIds.size(); })
        ->config;
}

// Nanoseconds per byte of the fastest of `rounds` runs (the least disturbed by the machine).
double NanosecondsPerByte(int rounds, int bytes, const std::function<void()>& run) {
    // The first round sets best whatever its time, so the starting zero is never kept. main keeps
    // rounds at one or more, so at least one round runs.
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Steady::now();
        run();
        const double ns = std::chrono::duration<double, std::nano>(Steady::now() - start).count();
        if (round == 0 || ns < best) best = ns;
    }
    // Dividing the best round by the bytes moved gives the per-byte figure. For example, a best
    // round of 1,000,000 ns over 4,096 bytes gives about 244 ns a byte.
    return best / bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument there are 200 rounds. atoi turns text that is not a number into 0, which
    // max raises to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const tovme::ModelConfig& config = LargestDemoModel();

    std::error_code ec;
    // The process id in the folder name keeps two benchmarks running at once out of each other's
    // folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("tovme-bench-read-" + std::to_string(getpid()));
    std::filesystem::create_directories(root, ec);
    CountingMessages messages;
    tovme::SystemClock clock;
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    ws.current.port = "378";
    ws.current.cfgPath = root / "bench.cfg";
    tovme::SimulatedUnit unit(clock, tovme::SimulatedCamcorderFor(config));  // no file: nothing is saved
    // The bus delay is set to zero, so the times hold only the work of the program and the
    // simulator.
    unit.update([](tovme::SimulatedUnitState& state) { state.delayMs = 0; });
    ws.link.attach(unit);

    int status = 1;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read back below.
    std::ofstream(ws.current.cfgPath, std::ios::binary) << tovme::FormatModelConfig(config);
    // Reading the file back checks that the folder could be written. If it fails, nothing is
    // measured and the exit status stays 1.
    if (tovme::ReadModelConfig(ws.current.cfgPath).status == tovme::ModelConfigRead::Status::Read) {
        tovme::PageList pages;
        tovme::NotSupportedWarning warning;
        tovme::LoadPageList(ws.current.cfgPath, pages, ws.pageStore(), warning, messages, clock);
        tovme::OpenLink(ws);
        tovme::QuietTransferView view;  // shows nothing, so only the core is measured
        // All three measurements divide by the same count: every tab of the page list times the
        // bytes of one page.
        const int bytes = pages.TabCount() * tovme::PageStore::kPageBytes;

        const double simulator = NanosecondsPerByte(rounds, bytes, [&] {
            for (int tab = 0; tab < pages.TabCount(); ++tab) {
                // Only the low hexadecimal digit of the tab's page goes to the simulator; for
                // example, a page of 0x1A is read as 0x0A.
                const auto page = static_cast<std::int16_t>(*pages.pageOfTab(tab) & 0x0F);
                unit.SKiro_Page_Read(page);
                for (std::int16_t address = 0; address < 256; ++address) unit.SKiro_Get_Data(page, address);
            }
        });
        const tovme::TransferRequest request{tovme::TransferMode::AllPages, "0", "00", ""};
        const double transfer =
            NanosecondsPerByte(rounds, bytes, [&] { tovme::ReadPagesToScreen(ws, pages, request, view); });
        const double screenRead = NanosecondsPerByte(rounds, bytes, [&] {
            if (!tovme::CheckLink(ws)) return;
            tovme::WriteEnableEntries(ws, true);
            tovme::WriteEnableEntries(ws, false);
            tovme::ReadPagesToScreen(ws, pages, request, view);
        });

        std::printf("model %s: %d pages, %d bytes, best of %d rounds, bus delay 0\n", config.model.c_str(),
                    pages.TabCount(), bytes, rounds);
        std::printf("simulator alone (page read + getters)  %8.1f ns/byte\n", simulator);
        std::printf("transfer into the page store            %8.1f ns/byte  (our layers: %+.1f ns/byte)\n",
                    transfer, transfer - simulator);
        std::printf("READ as the screen runs it              %8.1f ns/byte  (our layers: %+.1f ns/byte)\n",
                    screenRead, screenRead - simulator);
        // Compares one byte, address 0x20 of the first tab's page, between the page store and the
        // simulator's state, to show that the timed transfers filled the store.
        const bool same = ws.pageStore().value(*pages.pageOfTab(0), 0x20).toByte() ==
                          std::optional<std::uint8_t>(
                              static_cast<std::uint8_t>(unit.state().byteAt(*pages.pageOfTab(0), 0x20)));
        // Exit status 0 needs both no counted message during the work and the matching byte.
        status = messages.count == 0 && same ? 0 : 1;
        if (!same) std::fprintf(stderr, "the store does not hold what the camcorder has\n");
    } else {
        std::fprintf(stderr, "cannot write the model configuration in %s\n", root.string().c_str());
    }
    // Removal reports a filesystem error through ec instead of throwing, so cleanup does not
    // change the exit status.
    std::filesystem::remove_all(root, ec);
    return status;
}
