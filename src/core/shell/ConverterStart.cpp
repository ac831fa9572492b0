#include "core/shell/ConverterStart.h"

#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"

#include <string>

namespace tovme {

namespace {

void warnAlreadyStarted(Messages& messages) {
    msgBox(messages, "'TovmeW Data Converter' has already been started. ", MsgButtons::Ok,
           MsgIcon::Exclamation, "TovmeW Data Converter");
}

// A missing program is not a running one: the technician learns where it was looked for.
void warnNotInstalled(Messages& messages, const std::filesystem::path& program) {
    msgBox(messages,
           "'TovmeW Data Converter' is not installed." + std::string("\n") + "It was looked for as " +
               program.string() + ".",
           MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW Data Converter");
}

}  // namespace

void StartConverter(Messages& messages, ProgramLauncher& launcher,
                    const std::filesystem::path& installationFolder) {
    if (launcher.isRunning()) {
        warnAlreadyStarted(messages);
        return;
    }
    // Installations copied from Windows may spell the program's name in another case.
    const auto program = ResolvePath(installationFolder, kConverterProgram);
    if (launcher.start(program) == ProgramLauncher::StartResult::NotFound)
        warnNotInstalled(messages, program);
}

}  // namespace tovme
