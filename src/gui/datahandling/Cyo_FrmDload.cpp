#include "gui/datahandling/Cyo_FrmDload.h"

#include <QLineEdit>

namespace tovme {

Cyo_FrmDload::Cyo_FrmDload(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent)
    : DataFileWindow(ws, dataFolder, "Data Load", parent) {
    setObjectName("Cyo_FrmDload");
    addActionButton("CmdLoad", "LOAD");
}

void Cyo_FrmDload::run() {
    if (chooser().chooseForLoad(name().toStdString())) accept();
}

}  // namespace tovme
