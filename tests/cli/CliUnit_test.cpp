/*
 * Runs the command-line program on test benches and checks that an interface unit loaded as a
 * plugin behaves like the built-in simulated camcorder. The plugin is chosen either with --unit or
 * through the settings file. Each CliBench owns its own root folder, so runs on two benches are
 * compared only after Timeless strips that folder and the per-run times and ids from their
 * records. The helpers ask the program itself for button numbers, and the checks cover printed
 * text, JSON, exit status and error text.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tovme::test;

namespace {

// Exit statuses the program returns for success and for a failed command.
constexpr int kOk = 0, kFailed = 1;

// The simulated camcorder plugin over the bench's own camcorder of the demo's current model.
std::string SimUnit(const CliBench& bench) {
    // The unit option takes the form plugin path, a colon, then the plugin's parameters, here the
    // camcorder file inside this bench's own folder, so each bench's plugin writes only its own
    // copy.
    return std::string(TOVME_SIM_PLUGIN) + ":" + (bench.root() / "Simulator" / "MZT-KQ40_NTSC_J.txt").string();
}

// Looks the button number up through the program's own listing instead of fixing it in the test,
// so a renumbered button list still finds the right one.
int ButtonTitled(const CliBench& bench, const std::string& title) {
    const nlohmann::json json = bench.run({"--json", "adjust", "--list"}).json();
    for (const auto& button : json["buttons"])
        if (button["title"] == title) return button["button"];
    // A missing title stops the test with an exception rather than running an adjustment on a
    // wrong button.
    throw std::runtime_error("no button " + title);
}

// A run record as it would read on any day in any folder.
nlohmann::json Timeless(const std::filesystem::path& file, const CliBench& bench) {
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Each pass searches from the start and replaces one occurrence of the root folder, until none
    // is left, so records written under two different bench folders can compare equal.
    for (std::size_t at; (at = text.find(bench.root().string())) != std::string::npos;)
        text.replace(at, bench.root().string().size(), "<root>");
    // Parsing happens after the replacement because the paths sit inside JSON strings.
    nlohmann::json record = nlohmann::json::parse(text);
    // What differs by the moment or by the run itself, not by the unit.
    record.erase("start");
    record.erase("end");
    record.erase("id");
    // Every step visit and every attempt within it carries its own time and duration, so both
    // levels are cleared; the order and results of steps stay in the comparison.
    for (auto& visit : record["steps"]) {
        visit.erase("time");
        visit.erase("ms");
        for (auto& attempt : visit["attempts"]) {
            attempt.erase("time");
            attempt.erase("ms");
        }
    }
    return record;
}

TEST(CliUnit, AReadAndAnAdjustmentThroughThePluginGiveWhatTheBuiltInUnitGives) {
    // Two separate benches, so that the built-in run and the plugin run each start from an
    // untouched camcorder file.
    CliBench builtIn, plugin;
    const std::vector<std::string> unit = {"--unit", SimUnit(plugin)};
    // Prepends the unit option to every command sent to the plugin bench; args is taken by value
    // so the caller's list is not changed.
    auto through = [&](std::vector<std::string> args) {
        args.insert(args.begin(), unit.begin(), unit.end());
        return plugin.run(args);
    };

    const CliResult read = builtIn.run({"--json", "read"});
    const CliResult readPlugin = through({"--json", "read"});
    ASSERT_EQ(read.status, kOk) << read.err;
    ASSERT_EQ(readPlugin.status, kOk) << readPlugin.err;
    // Both the JSON answer and the text on the error stream must match, so the plugin may not add
    // warnings of its own.
    EXPECT_EQ(readPlugin.json(), read.json());
    EXPECT_EQ(readPlugin.err, read.err);

    // The button number comes from the built-in bench and is reused on the plugin bench, which
    // relies on both benches holding the same button list.
    const std::string button = std::to_string(ButtonTitled(builtIn, "Video level (AGC)"));
    const CliResult run = builtIn.run({"--no-pauses", "--json", "--yes", "adjust", "--button", button});
    const CliResult runPlugin = through({"--no-pauses", "--json", "--yes", "adjust", "--button", button});
    ASSERT_EQ(run.status, kOk) << run.err;
    ASSERT_EQ(runPlugin.status, kOk) << runPlugin.err;
    // Only the steps are compared directly, since the rest of the JSON names a record file whose
    // path differs by bench.
    EXPECT_EQ(runPlugin.json()["steps"], run.json()["steps"]);
    EXPECT_EQ(runPlugin.err, run.err);
    // The record files are compared after Timeless, with each record cleaned against the bench
    // that wrote it.
    EXPECT_EQ(Timeless(runPlugin.json()["record"].get<std::string>(), plugin),
              Timeless(run.json()["record"].get<std::string>(), builtIn));

    // What the plugin wrote stays in the camcorder file, which the built-in unit reads.
    EXPECT_EQ(plugin.run({"--json", "read"}).json(), builtIn.run({"--json", "read"}).json());
}

TEST(CliUnit, ModelsAndTheSelfTestNameTheUnitInUse) {
    CliBench bench;
    // The plugin reports a name built from the program's version numbers and its library file
    // name, which the models and check-unit outputs must repeat exactly.
    const std::string name = "TovmeW simulated camcorder " + std::to_string(TOVME_VERSION_MAJOR) + "." +
                             std::to_string(TOVME_VERSION_MINOR) + " (libtovme-unit-sim.so)";
    const CliResult builtIn = bench.run({"models"});
    EXPECT_NE(builtIn.out.find("\nInterface unit: built-in simulated camcorder\n"), std::string::npos) << builtIn.out;
    const CliResult models = bench.run({"--unit", SimUnit(bench), "models"});
    EXPECT_NE(models.out.find("\nInterface unit: " + name + "\n"), std::string::npos) << models.out;
    // The JSON form of models gives the same name under the key unit.
    EXPECT_EQ(bench.run({"--unit", SimUnit(bench), "--json", "models"}).json()["unit"], name);

    const CliResult check = bench.run({"--unit", SimUnit(bench), "check-unit"});
    EXPECT_EQ(check.status, kOk) << check.err;
    // The self-test prints one line per stage, opening the port, asking the version, reading page
    // 0 and asking the status, followed by an overall result.
    EXPECT_EQ(check.out, "Interface unit: " + name +
                             "\n"
                             "open port 378   ok\n"
                             "version         ok  2.02\n"
                             "read page 0     ok  256 bytes, 0 absent\n"
                             "status          ok  0000\n"
                             "Result: ok\n");
    EXPECT_EQ(check.err, "");
}

TEST(CliUnit, ARefusedPluginIsToldAndTheSelfTestFails) {
    CliBench bench;
    const auto missing = bench.root() / "libnothing.so";
    const CliResult check = bench.run({"--unit", missing.string(), "check-unit"});
    EXPECT_EQ(check.status, kFailed);
    // A plugin path that does not exist is reported once on the error stream with its full path.
    EXPECT_EQ(check.err, "The interface unit plugin " + missing.string() + " does not exist.\n");
    // The port-open stage still prints its line, with the failing code, and the self-test goes on
    // to report an overall failure with status 1.
    EXPECT_NE(check.out.find("open port 378   failed  -2 "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Result: failed\n"), std::string::npos) << check.out;
}

TEST(CliUnit, TheSettingsChooseThePluginWhenNoOptionDoes) {
    CliBench bench;
    const auto ini = bench.root() / "TovmeW.ini";
    // Appends a Unit section with Windows line endings to the bench's settings file, giving the
    // plugin and its camcorder file as two separate keys.
    std::ofstream(ini, std::ios::app) << "[Unit]\r\nPlugin=" << TOVME_SIM_PLUGIN << "\r\nParams="
                                      << (bench.root() / "Simulator" / "MZT-KQ40_NTSC_J.txt").string() << "\r\n";
    const CliResult models = bench.run({"models"});
    EXPECT_NE(models.out.find("Interface unit: TovmeW simulated camcorder"), std::string::npos) << models.out;
    // An explicit but empty unit option wins over the settings file and selects the built-in unit.
    EXPECT_NE(bench.run({"--unit", "", "models"}).out.find("Interface unit: built-in simulated camcorder"),
              std::string::npos)
        << "an empty --unit chooses the built-in unit";
}

}  // namespace
