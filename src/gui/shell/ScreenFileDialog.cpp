#include "gui/shell/ScreenFileDialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace tovme {

namespace {

// Qt's own dialog opens too narrow for its detail columns: sizes, types and dates came out cut
// ("36....KiB", "14 Dec....:04:44"). Those columns take the width of what they show, and the name
// the rest of a dialog wide enough for them.
void ShowColumnsInFull(QFileDialog& dialog) {
    if (auto* view = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QSize hint = dialog.sizeHint();
    dialog.resize(std::max(hint.width(), 760), std::max(hint.height(), 440));
}

}  // namespace

QString ChooseScreenFile(QWidget* parent, const ScreenFileRequest& request) {
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(request.start, ec);
    const std::filesystem::path directory = folder ? request.start : request.start.parent_path();
    QFileDialog dialog(parent, request.caption, QString::fromStdString(directory.string()), request.filter);
    dialog.setObjectName(request.objectName);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowColumnsInFull(dialog);
    // Proposed once the suffix is known: a name given without it ("MZT-KQ40") then stands for the
    // file that has it, and Open is offered at once.
    if (!folder && request.start.has_filename())
        dialog.selectFile(QString::fromStdString(request.start.filename().string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

std::optional<std::filesystem::path> ChooseScreenPath(QWidget* parent, const ScreenFileRequest& request) {
    const QString file = ChooseScreenFile(parent, request);
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace tovme
