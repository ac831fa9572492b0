// The safe-write parts of the data handling screen: the menu's verify and backup ticks, restoring a
// backup, and compare mode.
#include "gui/datahandling/Cyo_FrmMain.h"

#include "core/datahandling/GridCursor.h"
#include "core/datahandling/PageStore.h"
#include "gui/datahandling/Cyo_FrmDload.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/shell/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace tovme {

namespace {

// A caption in the screen's language.
QString Local(Language language, const char* english, const char* japanese) {
    // Only Language::Japanese gets the Japanese text; every other language gets English. Both
    // literals are read as UTF-8.
    return language == Language::Japanese ? QString::fromUtf8(japanese) : QString::fromUtf8(english);
}

}  // namespace

// The static_cast needs the caller to pass a QMenuBar. The actions are created without text;
// setSafeWriteCaptions fills them in, so it must run after this method.
void Cyo_FrmMain::buildSafeWriteMenu(QWidget* barWidget) {
    auto* bar = static_cast<QMenuBar*>(barWidget);
    MnuSafe_ = bar->addMenu(QString());
    MnuSafe_->setObjectName("MnuSafe");
    const auto action = [this](const char* name) {
        auto* a = MnuSafe_->addAction(QString());
        a->setObjectName(name);
        return a;
    };
    // The verify tick is set from the screen before its toggled connection exists, so this first
    // setChecked does not write back to the screen.
    MnuVerify_ = action("MnuVerify");
    MnuVerify_->setCheckable(true);
    MnuVerify_->setChecked(screen_.verifyWrites());
    MnuBackup_ = action("MnuBackup");
    MnuBackup_->setCheckable(true);
    MnuBackup_->setChecked(screen_.backupWrites());
    MnuRestoreBackup_ = action("MnuRestoreBackup");
    MnuSafe_->addSeparator();
    MnuCompareFile_ = action("MnuCompareFile");
    MnuCompareFiles_ = action("MnuCompareFiles");
    MnuCompareEnd_ = action("MnuCompareEnd");
    // End Compare stays disabled until showComparison finds an active comparison.
    MnuCompareEnd_->setEnabled(false);

    // toggled carries the new state, so every later change of the tick reaches the screen's
    // setting.
    connect(MnuVerify_, &QAction::toggled, this, [this](bool on) { screen_.setVerifyWrites(on); });
    connect(MnuBackup_, &QAction::toggled, this, [this](bool on) { screen_.setBackupWrites(on); });
    connect(MnuRestoreBackup_, &QAction::triggered, this, &Cyo_FrmMain::restoreFromBackup);
    connect(MnuCompareFile_, &QAction::triggered, this, &Cyo_FrmMain::chooseCompareFile);
    connect(MnuCompareFiles_, &QAction::triggered, this, &Cyo_FrmMain::chooseCompareFiles);
    connect(MnuCompareEnd_, &QAction::triggered, this, &Cyo_FrmMain::endCompare);
}

// The panel is built hidden; showComparison shows it only while a comparison is active. The caller
// places the returned widget.
QWidget* Cyo_FrmMain::buildComparePanel() {
    ComparePanel_ = new QWidget(this);
    ComparePanel_->setObjectName("ComparePanel");
    auto* layout = new QVBoxLayout(ComparePanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    LblCompare_ = new QLabel(ComparePanel_);
    LblCompare_->setObjectName("LblCompare");
    LblCompare_->setWordWrap(true);
    // The list's heading carries the grids' compare colour, so the two read as one.
    LblCompare_->setStyleSheet(QString("background: %1; padding: 2px; font-weight: bold;")
                                   .arg(PageGridModel::compareColour().name()));
    LstCompare_ = new QListWidget(ComparePanel_);
    LstCompare_->setObjectName("LstCompare");
    // A fixed-width font keeps the characters of the difference lines lined up from line to line.
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    LstCompare_->setFont(fixed);
    layout->addWidget(LblCompare_);
    layout->addWidget(LstCompare_, 1);
    ComparePanel_->hide();
    // Choosing a row moves the grid to that difference; showComparison blocks this signal while it
    // refills the list.
    connect(LstCompare_, &QListWidget::currentRowChanged, this, &Cyo_FrmMain::compareRowChosen);
    return ComparePanel_;
}

void Cyo_FrmMain::setSafeWriteCaptions() {
    const Language l = ws_.language;
    MnuSafe_->setTitle(Local(l, "Safe Write", "安全書き込み"));
    MnuVerify_->setText(Local(l, "Verify after Write", "書き込み後に照合"));
    MnuBackup_->setText(Local(l, "Backup before Write", "書き込み前にバックアップ"));
    MnuRestoreBackup_->setText(Local(l, "Restore from backup…", "バックアップから復元…"));
    MnuCompareFile_->setText(Local(l, "Compare with File…", "ファイルと比較…"));
    MnuCompareFiles_->setText(Local(l, "Compare Two Files…", "2つのファイルを比較…"));
    MnuCompareEnd_->setText(Local(l, "End Compare", "比較を終了"));
}

// The progress bar is reset and shown before the backups window loads. The unique_ptr deletes the
// window when this method returns, after loadWith has used it.
void Cyo_FrmMain::restoreFromBackup() {
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    std::unique_ptr<Cyo_FrmDload> window(Cyo_FrmDload::backups(ws_, screen_.backupFolder(), this));
    loadWith(*window);
}

namespace {

// Callers treat an empty result as no file chosen.
QString ChooseFile(QWidget* parent, const QString& caption, const std::filesystem::path& folder) {
    ScreenFileRequest request;
    request.objectName = "CompareFileDialog";
    request.caption = caption;
    request.start = folder;
    request.filter = "Data files (*.dat *.DAT *.pri *.PRI);;All files (*)";
    return ChooseScreenFile(parent, request);
}

}  // namespace

// The dialog opens in the "Usr" folder under the screen's data folder.
void Cyo_FrmMain::chooseCompareFile() {
    const QString file = ChooseFile(this, Local(ws_.language, "Compare with File", "ファイルと比較"),
                                    screen_.DataFolder() / "Usr");
    if (!file.isEmpty()) compareWithFile(file.toStdString());
}

void Cyo_FrmMain::chooseCompareFiles() {
    const QString left =
        ChooseFile(this, Local(ws_.language, "First File", "1つ目のファイル"), screen_.DataFolder() / "Usr");
    if (left.isEmpty()) return;
    // The second dialog starts in the first file's folder.
    const QString right = ChooseFile(this, Local(ws_.language, "Second File", "2つ目のファイル"),
                                     std::filesystem::path(left.toStdString()).parent_path());
    // If the second choice is cancelled, nothing is compared.
    if (!right.isEmpty()) compareFiles(left.toStdString(), right.toStdString());
}

void Cyo_FrmMain::compareWithFile(const std::filesystem::path& file) {
    // The wait cursor lasts for the comparison. The view is refreshed only when CompareWithFile
    // succeeds, so a failed compare leaves the earlier view as it was.
    const WaitCursor wait;
    if (screen_.CompareWithFile(file)) showComparison();
}

void Cyo_FrmMain::compareFiles(const std::filesystem::path& left, const std::filesystem::path& right) {
    const WaitCursor wait;
    if (screen_.CompareFiles(left, right)) showComparison();
}

void Cyo_FrmMain::endCompare() {
    // After EndCompare, showComparison reloads the grids' marks, hides the panel, disables End
    // Compare and empties the list.
    screen_.EndCompare();
    showComparison();
}

void Cyo_FrmMain::showComparison() {
    // The comparison is refreshed first, so the marks and differences read below are current.
    screen_.RefreshComparison();
    const auto& comparison = screen_.comparison();
    // Every grid up to kMaxTabs is updated. A tab without a page gets an empty set, which brings
    // back its ordinary colours.
    for (int tab = 0; tab < PageList::kMaxTabs; ++tab) {
        const auto page = screen_.pages().pageOfTab(tab);
        grid(tab)->pageModel().setCompareMarks(page ? screen_.compareMarks(*page) : std::bitset<256>{});
    }
    MnuCompareEnd_->setEnabled(comparison.active);
    ComparePanel_->setVisible(comparison.active);
    if (!comparison.active) {
        LstCompare_->clear();
        return;
    }
    const Language l = ws_.language;
    const QString left =
        comparison.withStore ? Local(l, "Screen", "画面") : qt(comparison.left.filename().string());
    LblCompare_->setText(qt(CompareSummary(comparison.differences.size(), l)) + "\n" + left + "  ↔  " +
                         qt(comparison.right.filename().string()));
    // Without the blocker, clear and addItem would fire currentRowChanged and move the grid cursor
    // while the list is rebuilt. The blocker is released when the method returns.
    const QSignalBlocker block(LstCompare_);
    LstCompare_->clear();
    for (const auto& difference : comparison.differences) LstCompare_->addItem(qt(CompareLine(difference)));
}

// A line of the list chosen: its cell is shown, when the screen has the page.
void Cyo_FrmMain::compareRowChosen(int row) {
    const auto& differences = screen_.comparison().differences;
    // Rows outside the list are ignored, and so is every row of a file-to-file comparison, since
    // only a comparison with the screen has cells on the grids.
    if (row < 0 || row >= static_cast<int>(differences.size()) || !screen_.comparison().withStore) return;
    const CompareDifference& d = differences[static_cast<std::size_t>(row)];
    // Only tabs in use are searched. If no tab shows the difference's page, nothing moves.
    for (int tab = 0; tab < screen_.pages().TabCount(); ++tab) {
        if (screen_.pages().pageOfTab(tab) != d.page) continue;
        TabPage_->setCurrentIndex(tab);
        const GridCell cell = CellOfAddress(d.address);
        // moveCursorTo does not emit cursorMoved, so gridCursorMoved is called directly to update
        // the screen as a technician's move would.
        grid(tab)->moveCursorTo(cell);
        gridCursorMoved(cell);
        return;
    }
}

}  // namespace tovme
