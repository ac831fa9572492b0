#include "gui/shell/ScreenFileDialog.h"

#include <QFileDialog>

namespace tovme {

QString ChooseScreenFile(QWidget* parent, const ScreenFileRequest& request) {
    QFileDialog dialog(parent, request.caption, QString::fromStdString(request.start.string()),
                       request.filter);
    dialog.setObjectName(request.objectName);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace tovme
