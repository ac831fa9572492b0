/*
 * Builds the modal dialog that the load and save windows share, around a DataFileChooser made from
 * the workstation's page store, messages and language. The constructor opens the chooser on the
 * data folder and fills the list from the chooser's file names. A click puts the file's path in
 * the label and its name in the name box; a double-click, Enter or the action button calls the
 * subclass's run. DELETE removes the named file through the chooser and refills the list. CANCEL
 * cancels the chooser and rejects the dialog. The name box's maximum length is kept by fitLimitTo,
 * so names the window writes in itself are never cut.
 */
#include "gui/datahandling/DataFileWindow.h"

#include "core/datahandling/PageStore.h"
#include "core/shell/Workstation.h"

#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path.string()));
}

}  // namespace

DataFileWindow::DataFileWindow(Workstation& ws, const std::filesystem::path& dataFolder,
                               const QString& caption, QWidget* parent, bool exactFolder)
    : QDialog(parent), chooser_(ws.pageStore(), ws.messages(), ws.language) {
    setWindowTitle(caption);
    setModal(true);

    auto* title = new QLabel(caption, this);
    title->setObjectName("Label2");
    QFont big = title->font();
    // The title is 1.6 times the default size, so a 9 pt font becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet("color: #000080;");

    path_ = new QLabel(this);
    path_->setObjectName("lblPath");
    path_->setWordWrap(true);
    path_->setFrameShape(QFrame::StyledPanel);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    files_ = new QListWidget(this);
    files_->setObjectName("File");
    files_->setMinimumHeight(180);

    // The folder and drive lists of the old window; the files always come from "Usr".
    auto* folders = new QListWidget(this);
    folders->setObjectName("Dirdt");
    folders->hide();
    auto* drives = new QComboBox(this);
    drives->setObjectName("Drive");
    drives->hide();

    auto* nameLabel = new QLabel("FileName", this);
    nameLabel->setObjectName("Label1");
    name_ = new QLineEdit(this);
    name_->setObjectName("TxtSerialNo");
    // The name box starts with the store's serial number, through putName, so the limit is first
    // widened to fit it.
    putName(QString::fromStdString(ws.pageStore().SerialNo()));
    nameLabel->setBuddy(name_);

    buttons_ = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    delete_ = new QPushButton("DELETE", buttons_);
    delete_->setObjectName("CmdDEL");
    auto* cancel = new QPushButton("CANCEL", buttons_);
    cancel->setObjectName("CmdCancel");
    // With auto-default off, Enter in the name box reaches returnPressed and run instead of
    // pressing DELETE or CANCEL.
    for (auto* button : {delete_, cancel}) button->setAutoDefault(false);
    buttonRow->addStretch();
    buttonRow->addWidget(delete_);
    buttonRow->addWidget(cancel);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(path_);
    layout->addWidget(files_, 1);
    layout->addLayout(nameRow);
    layout->addWidget(buttons_);
    setMinimumWidth(380);

    connect(files_, &QListWidget::itemClicked, this, &DataFileWindow::fileClicked);
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        fileClicked(item);
        run();
    });
    connect(name_, &QLineEdit::returnPressed, this, [this] { run(); });
    connect(name_, &QLineEdit::textEdited, this, &DataFileWindow::fitLimitTo);
    connect(delete_, &QPushButton::clicked, this, &DataFileWindow::remove);
    connect(cancel, &QPushButton::clicked, this, &DataFileWindow::cancel);

    // With exactFolder the result of openExact is not checked and the label shows dataFolder
    // itself. Otherwise the label is set only when open succeeds. The list is filled in both
    // cases.
    if (exactFolder) {
        chooser_.openExact(dataFolder);
        path_->setText(native(dataFolder));
    } else if (chooser_.open(dataFolder)) {
        path_->setText(native(chooser_.folder()));
    }
    fillFileList();
}

void DataFileWindow::hideDelete() {
    delete_->hide();
}

QPushButton* DataFileWindow::addActionButton(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption, buttons_);
    button->setObjectName(objectName);
    button->setDefault(false);
    button->setAutoDefault(false);
    // The row holds the stretch at 0, then DELETE and CANCEL, so inserting at 1 puts the action
    // button to their left. A second button added later would go left of the first.
    static_cast<QHBoxLayout*>(buttons_->layout())->insertWidget(1, button);
    connect(button, &QPushButton::clicked, this, [this] { run(); });
    return button;
}

QString DataFileWindow::name() const {
    return name_->text();
}

void DataFileWindow::fillFileList() {
    files_->clear();
    for (const auto& file : chooser_.fileNames()) files_->addItem(QString::fromStdString(file));
}

void DataFileWindow::fileClicked(QListWidgetItem* item) {
    if (!item) return;
    const std::string file = item->text().toStdString();
    // The label shows the chosen file's full path in native form.
    path_->setText(native(chooser_.folder()) + QDir::separator() + item->text());
    putName(QString::fromStdString(DataFileChooser::nameOfFile(file)));
}

void DataFileWindow::setTypingLimit(int characters) {
    typingLimit_ = characters;
    // The text already in the box is fitted again under the new limit.
    fitLimitTo(name_->text());
}

void DataFileWindow::putName(const QString& text) {
    // The limit is raised before setText because setText cuts the text to the current maximum
    // length. With a limit of 8 and a 10-character name, the maximum becomes 10 first, so the name
    // is kept whole.
    fitLimitTo(text);
    name_->setText(text);
}

// The box's own limit cuts every text it is given, so it follows the text: never below the typing
// limit, never below the length of what is there. Typing cannot lengthen a text beyond the limit,
// deleting brings the limit back down.
void DataFileWindow::fitLimitTo(const QString& text) {
    // A limit of zero or below leaves the box's maximum length as it is.
    if (typingLimit_ <= 0) return;
    // With a limit of 8, a 5-character text gives 8 and a 10-character text gives 10.
    name_->setMaxLength(std::max<int>(typingLimit_, static_cast<int>(text.size())));
}

void DataFileWindow::remove() {
    // The list is refilled only when the chooser reports that the file was removed.
    if (chooser_.remove(name().toStdString())) fillFileList();
}

void DataFileWindow::cancel() {
    // The chooser is cancelled first, then the dialog closes as rejected.
    chooser_.cancel();
    reject();
}

}  // namespace tovme
