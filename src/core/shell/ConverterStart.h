#pragma once

#include <filesystem>

namespace tovme {

class Messages;

// The external data converter, started from the data-creating menu.
inline constexpr char kConverterProgram[] = "TovmeW_excel";

// How the menu starts the converter and learns whether it runs.
class ProgramLauncher {
public:
    enum class StartResult { Started, NotFound, Failed };
    virtual ~ProgramLauncher() = default;
    virtual bool isRunning() = 0;
    virtual StartResult start(const std::filesystem::path& program) = 0;
};

// Starts the converter of the installation folder unless it already runs; warns when it runs
// already, or that it is not installed (with the path looked for) when the program is missing.
// Any other failure to start is not reported.
void StartConverter(Messages& messages, ProgramLauncher& launcher,
                    const std::filesystem::path& installationFolder);

}  // namespace tovme
