#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace tovme::test {

// What one run of tovmew-cli left: its exit status and what it printed.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
    // Standard output as one JSON document; standard error as one JSON object per line.
    nlohmann::json json() const;
    std::vector<nlohmann::json> errJson() const;
};

// A demo installation in a temporary folder and tovmew-cli run on it as a process, with standard
// input that is not a terminal and a registry store of its own.
class CliBench {
public:
    CliBench();
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path modelRoot() const { return root_ / "Model"; }
    // tovmew-cli --root <demo> args...
    CliResult run(const std::vector<std::string>& args) const;
    // Without --root: args are all there is.
    CliResult runBare(const std::vector<std::string>& args) const;

private:
    TempFolder folder_;
    std::filesystem::path root_;
};

}  // namespace tovme::test
