#include "core/shell/ConverterStart.h"

#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"

namespace tovme {

namespace {

void warnAlreadyStarted(Messages& messages) {
    msgBox(messages, "'TovmeW Data Converter' has already been started. ", MsgButtons::Ok,
           MsgIcon::Exclamation, "TovmeW Data Converter");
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
    if (launcher.start(program) == ProgramLauncher::StartResult::NotFound) warnAlreadyStarted(messages);
}

}  // namespace tovme
