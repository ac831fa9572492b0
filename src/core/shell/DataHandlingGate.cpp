/*
 * Decides whether the data handling screen may open from the current model's configuration path
 * and the format CheckConfigFormat reports for it. Each refusal shows its own message box before
 * returning false.
 */
#include "core/shell/DataHandlingGate.h"

#include "core/model/ModelConfig.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/TextGetters.h"

namespace tovme {

bool OpenDataHandling(Workstation& ws) {
    const ModelRecord& model = ws.current;
    // An empty cfgPath means no configuration was found for the model, so there is no file to
    // check.
    if (model.cfgPath.empty()) {
        msgBox(ws.messages(),
               "The " + model.model + " model data is not found.  Please set the model with modelSelection.",
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    switch (CheckConfigFormat(model.cfgPath)) {
        case ConfigFormat::Current:
            return true;
        case ConfigFormat::Missing:
            // The message is the model and destination joined by '-', followed by menu text 22 in
            // the workstation's language.
            msgBox(ws.messages(), model.model + "-" + model.dest + MenuText(ws.language, 22), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            return false;
        case ConfigFormat::Unreadable:
            // An unreadable file reuses link code -5, whose text is the fixed English
            // communication-error message.
            ShowLinkError(ws.messages(), ws.language, -5);
            return false;
        case ConfigFormat::Old:
            msgBox(ws.messages(),
                   "The Configuration file for this model is incompatible with this version of TovmeW.\r\n"
                   "You must update the file before you can use it.",
                   MsgButtons::Ok, MsgIcon::Critical, "File Compatibility Error");
            return false;
    }
    // Reached only when CheckConfigFormat returns a value outside the four cases.
    return false;
}

}  // namespace tovme
