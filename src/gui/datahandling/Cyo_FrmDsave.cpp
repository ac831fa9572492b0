/*
 * Adds SAVE and a typing limit of kSaveNameMaxLength to the window; run accepts the dialog only
 * when chooseForSave succeeds with the typed name.
 */
#include "gui/datahandling/Cyo_FrmDsave.h"

namespace tovme {

Cyo_FrmDsave::Cyo_FrmDsave(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent)
    : DataFileWindow(ws, dataFolder, "Data Save", parent) {
    setObjectName("Cyo_FrmDsave");
    addActionButton("CmdSave", "SAVE  ");
    setTypingLimit(DataFileChooser::kSaveNameMaxLength);
}

void Cyo_FrmDsave::run() {
    if (chooser().chooseForSave(name().toStdString())) accept();
}

}  // namespace tovme
