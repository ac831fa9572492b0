#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tovme {

class CliSession;

// Each command prints its result to `out` (text, or one JSON document with --json) and returns the
// exit status. The system's messages go through the session's message service.

int ModelsCommand(CliSession& session, std::ostream& out);

struct ReadArgs {
    std::string page;               // empty: every page of the model
    std::filesystem::path outFile;  // empty: the pages are dumped instead of saved
};
int ReadCommand(CliSession& session, const ReadArgs& args, std::ostream& out);
struct WriteArgs {
    std::filesystem::path file;
    std::string page;    // empty: every page of the model
    bool force = false;  // write a file that looks like another model's
};
int WriteCommand(CliSession& session, const WriteArgs& args, std::ostream& out);
int PokeCommand(CliSession& session, const std::vector<std::string>& pokes, std::ostream& out);

int AdjustCommand(CliSession& session, int button, bool list, std::ostream& out);
int AutoTestCommand(CliSession& session, int button, bool list, const std::filesystem::path& file,
                    std::ostream& out);

int DiagCommand(CliSession& session, const std::string& clear, std::ostream& out);
struct RecordsArgs {
    int last = 0;  // 0: every record
};
int RecordsCommand(CliSession& session, const RecordsArgs& args, std::ostream& out);
int CheckCommand(CliSession& session, std::ostream& out);
// A training scenario checked against the installation: every problem with its place; failed on
// any problem.
int ScenarioCheckCommand(CliSession& session, const std::filesystem::path& file, std::ostream& out);
// The training of the installation graded, its report printed and saved beside the records; failed
// unless every check passed (and when the installation is no training).
int ScenarioGradeCommand(CliSession& session, std::ostream& out);
// A read-only self-test of the interface unit in use (UnitSelfTest.h).
int CheckUnitCommand(CliSession& session, std::ostream& out);

}  // namespace tovme
