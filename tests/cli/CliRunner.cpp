/*
 * Runs the command-line tool built for the tests as a child process through the shell, on a demo
 * installation copied into a temporary folder. It collects the exit status and the full text the
 * tool wrote to standard output and standard error.
 */
#include "cli/CliRunner.h"

#include "support/DemoCopy.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tovme::test {

namespace {

// Wraps text in single quotes for the shell. Each embedded quote becomes '\'' so the quoting
// closes, adds an escaped quote and reopens; for example it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Throws if standard output is not one JSON document.
nlohmann::json CliResult::json() const {
    return nlohmann::json::parse(out);
}

// Lines that do not start with '{' are skipped, so plain text mixed into standard error does no
// harm. A line that starts with '{' but is not valid JSON still throws.
std::vector<nlohmann::json> CliResult::errJson() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    return lines;
}

CliBench::CliBench() : root_(folder_.path() / "TovmeW") {
    CopyDemoInstallation(root_);
}

CliResult CliBench::run(const std::vector<std::string>& args) const {
    // --root goes ahead of the caller's arguments, before the command name.
    std::vector<std::string> all{"--root", root_.string()};
    all.insert(all.end(), args.begin(), args.end());
    return runBare(all);
}

CliResult CliBench::runBare(const std::vector<std::string>& args) const {
    const auto out = folder_.path() / "out.txt";
    const auto err = folder_.path() / "err.txt";
    // Clears TOVMEW_ROOT and points the config and data homes into the temporary folder, so the
    // user's environment and stored settings cannot leak in. Standard input comes from /dev/null,
    // and both output files are overwritten on each run.
    std::string command =
        "env -u TOVMEW_ROOT XDG_CONFIG_HOME=" + quoted((folder_.path() / "config").string()) +
        " XDG_DATA_HOME=" + quoted((folder_.path() / "data").string()) + " " + quoted(TOVMEW_CLI_BINARY);
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " <" + quoted("/dev/null") + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    CliResult result;
    // A child that did not exit normally, for example one killed by a signal, gives status -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

}  // namespace tovme::test
