#include "core/shell/StartUp.h"

#include "core/link/SimulatedCamcorder.h"
#include "core/model/VersionStamp.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/FirstRun.h"
#include "core/shell/Messages.h"
#include "core/shell/OperatingModeRule.h"
#include "core/shell/PathResolver.h"

#include <system_error>

namespace tovme {

namespace {

bool modelFolderExists(const Workstation& ws) {
    const auto& folder = ws.installation().modelRoot();
    std::error_code ec;
    return std::filesystem::is_directory(ResolvePath(folder.parent_path(), folder.filename()), ec);
}

// A save killed by a crash or a power cut leaves its temporary beside the file. The installation's
// own files are cleared of them here, since some are seldom saved again; the others' go with
// their next save.
void removeLeftoverTemporaries(const Installation& installation) {
    RemoveLeftoverTemporaries(installation.iniFile());
    RemoveLeftoverTemporaries(installation.languageFile());
    RemoveLeftoverTemporaries(installation.registryFile());
    RemoveLeftoverTemporariesIn(SimulatedCamcorderFile(installation.root(), ModelRecord{}).parent_path(),
                                ".txt");
}

// The version stamp: update, refuse, or carry on.
StartUpResult checkVersionStamp(Workstation& ws, StartUpScreens& screens) {
    const auto languageFile = ws.installation().languageFile();
    const int stamp = ReadVersionStamp(languageFile);
    if (stamp == kStampNeedsUpdate) {
        const auto answer =
            msgBox(ws.messages(),
                   "Your Configuration Files Need to be Updated Before Running This Version of "
                   "TovmeW.\r\rDo you like to update files now?",
                   MsgButtons::YesNo, MsgIcon::Critical, "Files Not Updated");
        if (answer == MsgAnswer::Yes)
            return screens.runConversion() ? StartUpResult::ShowMenu : StartUpResult::End;
        msgBox(
            ws.messages(),
            "You can update the files manually by executing the program ConvertFiles.exe at any time later.",
            MsgButtons::Ok, MsgIcon::Information, "Update Files Manually");
        return StartUpResult::End;
    }
    if (stamp == kStampUnreadable) {
        msgBox(ws.messages(), "Unable to check program version. A required file might be missing.",
               MsgButtons::Ok, MsgIcon::Critical, "Missing or corrupted file");
        return StartUpResult::End;
    }
    if (stamp > 0 && StampOlderThanProgram(stamp)) WriteVersionStamp(languageFile);
    return StartUpResult::ShowMenu;
}

}  // namespace

StartUpResult Main(Workstation& ws, StartUpScreens& screens) {
    ws.modelConfirmed = false;
    ws.editorFlag = false;
    ws.modeFixed = false;
    removeLeftoverTemporaries(ws.installation());
    // The first start after installing the program: no installation folder to start into yet.
    if (IsNewInstallationFolder(ws.installation()) && !OfferDemoInstallation(ws)) return StartUpResult::End;
    if (!modelFolderExists(ws)) {
        msgBox(ws.messages(), "There is no Model data. You MUST install models first. The program will end. ",
               MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        return StartUpResult::End;
    }
    screens.showSplash();
    DecideOperatingMode(ws);
    screens.closeSplash();
    return checkVersionStamp(ws, screens);
}

}  // namespace tovme
