/*
 * Lists the model-data checker's findings in a read-only table and lets a double click hand a
 * finding to an editor. Recheck runs CheckInstallation on the installation root with the database
 * password, sorts the findings by file and refills the count label and the table. It keeps
 * findings_ in row order, so a row number picks its finding. OpenFinding looks up an opener by the
 * finding's kind; when it has none or the opener returns false, an information message is shown,
 * otherwise the list is checked again.
 */
#include "gui/modeldata/FrmModelDataCheck.h"

#include "core/modeldata/ModelDataTexts.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "gui/shell/QtText.h"
#include "gui/shell/WaitCursor.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

// The least widths of the file and place columns, so an empty list still shows its heads.
constexpr int kFileColumnWidth = 260;
constexpr int kPlaceColumnWidth = 150;

}  // namespace

// editors_ is a reference, so the map must outlive the dialog; RegisterModelDataCheck passes the
// MenuScreens' findingEditors.
FrmModelDataCheck::FrmModelDataCheck(Workstation& ws, const std::map<ModelFileKind, FindingOpener>& editors,
                                     QWidget* parent)
    : QDialog(parent), ws_(ws), editors_(editors) {
    setObjectName("FrmModelDataCheck");
    setWindowTitle(qt(ModelDataWindowTitle(ws_.language)));
    buildLayout();
    resize(980, 560);
    // The first check runs in the constructor, so the table is filled before the dialog is shown.
    Recheck();
}

void FrmModelDataCheck::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    count_ = new QLabel(this);
    count_->setObjectName("lblCount");
    outer->addWidget(count_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("grdFindings");
    QStringList heads;
    for (const std::string& head : ModelDataColumnTitles(ws_.language)) heads << qt(head);
    // The column count comes from the titles, but Recheck fills exactly three columns: file, place
    // and problem.
    grid_->setColumnCount(heads.size());
    grid_->setHorizontalHeaderLabels(heads);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line a finding; the whole text of a long one shows as its tool tip.
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Only the row matters; a double click on any column opens the same finding.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenFinding(row); });
    outer->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* recheck = new QPushButton(qt(ModelDataRecheckCaption(ws_.language)), this);
    recheck->setObjectName("cmdRecheck");
    connect(recheck, &QPushButton::clicked, this, &FrmModelDataCheck::Recheck);
    buttons->addWidget(recheck);
    auto* close = new QPushButton(qt(ModelDataCloseCaption(ws_.language)), this);
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    outer->addLayout(buttons);
}

void FrmModelDataCheck::Recheck() {
    ModelDataCheck check;
    {
        // The wait cursor lives only in the inner scope, so it goes away before the table is
        // refilled.
        const WaitCursor hourglass;
        check = CheckInstallation(ws_.installation().root(), ws_.database.password);
    }
    findings_ = std::move(check.findings);
    SortByFile(findings_);
    count_->setText(
        qt(ModelDataCountText(ws_.language, check.filesChecked, static_cast<int>(findings_.size()))));
    // The row count is set to the new number of findings, growing or shrinking the table before
    // each cell is filled.
    grid_->setRowCount(static_cast<int>(findings_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const ModelDataFinding& finding = findings_[static_cast<std::size_t>(row)];
        int column = 0;
        for (const std::string* text : {&finding.file, &finding.place, &finding.problem}) {
            auto* item = new QTableWidgetItem(qt(*text));
            item->setToolTip(item->text());
            grid_->setItem(row, column++, item);
        }
    }
    // Columns are fitted to their contents, then raised to the least width: file contents of 180
    // px become 260, while 300 px stays 300.
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(1);
    grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), kFileColumnWidth));
    grid_->setColumnWidth(1, std::max(grid_->columnWidth(1), kPlaceColumnWidth));
}

void FrmModelDataCheck::OpenFinding(int row) {
    if (row < 0 || row >= static_cast<int>(findings_.size())) return;
    // A copy, so the finding stays usable even if findings_ is refilled while the opener runs; the
    // opener is given this dialog.
    const ModelDataFinding finding = findings_[static_cast<std::size_t>(row)];
    const auto editor = editors_.find(finding.kind);
    // Short-circuit order: the opener is called only when it exists and is non-empty.
    if (editor == editors_.end() || !editor->second || !editor->second(finding, *this)) {
        msgBox(ws_.messages(), NoEditorForFindingText(ws_.language, finding), MsgButtons::Ok,
               MsgIcon::Information, ModelDataWindowTitle(ws_.language));
        return;
    }
    // Reached only when the opener reported success, so the list then shows the file's new state.
    Recheck();
}

void RegisterModelDataCheck(MenuScreens& screens, Workstation& ws) {
    const auto* editors = &screens.findingEditors;
    // The map is captured by pointer, so each opening sees its current contents; the dialog lives
    // on the stack for the length of exec.
    screens.modelDataCheck = [&ws, editors](QWidget& from) {
        FrmModelDataCheck window(ws, *editors, &from);
        window.exec();
    };
}

}  // namespace tovme
