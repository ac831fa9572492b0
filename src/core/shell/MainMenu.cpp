/*
 * Ties the main and test menus to the workstation's language, link and model record in ws.current.
 * LoadMainMenu reads the language before the instance check, so a refusal is worded in the right
 * language, then reopens the link and adopts the saved model. ModelLine reads the saved settings
 * without disturbing the run's model, and UnloadMainMenu closes the link and clears the
 * confirmation.
 */
#include "core/shell/MainMenu.h"

#include "core/link/MemoryAccess.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/LanguageFile.h"
#include "core/shell/Messages.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"

namespace tovme {

std::string AlreadyRunningText(Language language) {
    return language == Language::Japanese ? "既に起動されています" : "TovmeW is already running.";
}

bool LoadMainMenu(Workstation& ws, InstanceCheck& instance) {
    // The result is ignored: without a readable Language.dat the language stays as it was.
    ReadLanguageFile(ws);
    if (instance.anotherInstanceRunning()) {
        msgBox(ws.messages(), AlreadyRunningText(ws.language));
        return false;
    }
    // Opened on the port held so far (none at the first start); screens that need the camcorder
    // check the link themselves.
    ws.link.library().Kiro_Close();
    // OpenLink's result is not checked, so the menu loads even when the unit does not answer.
    OpenLink(ws);
    // Model paths are applied only when model, destination and port were all saved.
    if (ReadModelSettings(ws) == 1) ApplyModelPaths(ws.current, ws.installation().modelRoot());
    return true;
}

std::string ModelLine(Workstation& ws) {
    const ModelRecord run = ws.current;
    // ReadModelSettings overwrites ws.current, so the run's record is kept in `run` and restored,
    // while `read` holds what the file says.
    const bool saved = ReadModelSettings(ws) == 1;
    const ModelRecord read = ws.current;
    ws.current = run;
    // When model, destination or port is missing from the file, the localised request text is
    // returned instead.
    if (!saved) return LocalText(ws.language, 1062);
    return "*** " + read.model + "/" + read.dest + "/" + read.tvSystem + " ***";
}

bool ModelIsSet(const Workstation& ws) {
    return !ws.current.model.empty() && !ws.current.dest.empty() && !ws.current.port.empty();
}

void WarnModelNotSet(Workstation& ws) {
    msgBox(ws.messages(), MenuText(ws.language, 17), MsgButtons::Ok, MsgIcon::Exclamation);
}

void UnloadMainMenu(Workstation& ws) {
    ws.link.library().Kiro_Close();
    ws.modelConfirmed = false;
}

std::int16_t LoadTestMenu(Workstation& ws) {
    const std::int16_t result = OpenLink(ws);
    if (result < 0) ShowUnitError(ws.messages(), ws.language, result);
    return result;
}

}  // namespace tovme
