#include "gui/datahandling/Cyo_FrmDsave.h"

#include <QLineEdit>

namespace tovme {

Cyo_FrmDsave::Cyo_FrmDsave(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent)
    : DataFileWindow(ws, dataFolder, "Data Save", parent) {
    setObjectName("Cyo_FrmDsave");
    addActionButton("CmdSave", "SAVE  ");
    nameBox()->setMaxLength(DataFileChooser::kSaveNameMaxLength);
}

void Cyo_FrmDsave::run() {
    if (chooser().chooseForSave(name().toStdString())) accept();
}

}  // namespace tovme
