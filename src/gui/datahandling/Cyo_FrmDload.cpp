/*
 * Gives the Data Load window its LOAD button, and through the private constructor that backups
 * uses, a backup variant with its own title, no DELETE and a true flag passed on to
 * DataFileWindow. run hands the typed name to chooseForLoad and closes the dialog with accept only
 * when that call succeeds, so a failed choice leaves the window open.
 */
#include "gui/datahandling/Cyo_FrmDload.h"

#include <QLineEdit>

namespace tovme {

Cyo_FrmDload::Cyo_FrmDload(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent)
    : DataFileWindow(ws, dataFolder, "Data Load", parent) {
    setObjectName("Cyo_FrmDload");
    addActionButton("CmdLoad", "LOAD");
}

Cyo_FrmDload::Cyo_FrmDload(Workstation& ws, const std::filesystem::path& backupFolder, const QString& caption,
                           QWidget* parent)
    : DataFileWindow(ws, backupFolder, caption, parent, true) {
    setObjectName("Cyo_FrmDloadBackup");
    addActionButton("CmdLoad", "LOAD");
    hideDelete();
}

Cyo_FrmDload* Cyo_FrmDload::backups(Workstation& ws, const std::filesystem::path& backupFolder,
                                    QWidget* parent) {
    // The caption follows the workstation language: Japanese gets the Japanese title, and every
    // other language gets the English one.
    const QString caption = ws.language == Language::Japanese ? QStringLiteral("バックアップから復元")
                                                              : QStringLiteral("Restore from Backup");
    return new Cyo_FrmDload(ws, backupFolder, caption, parent);
}

void Cyo_FrmDload::run() {
    if (chooser().chooseForLoad(name().toStdString())) accept();
}

}  // namespace tovme
