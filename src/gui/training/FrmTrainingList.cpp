/*
 * Lists the scenario entries it is given in a read-only table with single-row selection, and turns
 * the trainee's pick into chosen(). Each row holds the title, then the model, destination and
 * system, then the file name. Table rows follow entries_ index for index, so start() maps the
 * current row straight back to an entry's file. Start is enabled only while a row is selected, and
 * a double click also starts. With no entries, the prompt names the folder instead and Start stays
 * disabled.
 */
#include "gui/training/FrmTrainingList.h"

#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/QtText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tovme {

namespace {

// The title in the language, or the file's name for a file that cannot be read.
std::string ShownTitle(const ScenarioEntry& entry, Language language) {
    // An entry with no title in this language falls back to its file name, so no row shows a blank
    // title.
    const std::string& title = entry.title.in(language);
    return title.empty() ? entry.file.filename().string() : title;
}

}  // namespace

FrmTrainingList::FrmTrainingList(Language language, std::vector<ScenarioEntry> entries,
                                 const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
    setObjectName("FrmTrainingList");
    setWindowTitle(qt(TrainingLabelText(language, TrainingLabel::ListTitle)));

    auto* outer = new QVBoxLayout(this);
    // With an empty list the prompt reports the folder that was searched, instead of asking the
    // trainee to choose.
    auto* prompt = new QLabel(qt(entries_.empty() ? NoScenariosText(language, folder.string())
                                                  : TrainingLabelText(language, TrainingLabel::ListPrompt)),
                              this);
    prompt->setObjectName("lblPrompt");
    prompt->setWordWrap(true);
    outer->addWidget(prompt);

    table_ = new QTableWidget(int(entries_.size()), 3, this);
    table_->setObjectName("tblScenarios");
    QStringList headers;
    for (const std::string& header : ScenarioListColumnTitles(language)) headers << qt(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i holds entries_[i]; start() relies on this order to find the chosen file.
    for (int row = 0; row < int(entries_.size()); ++row) {
        const ScenarioEntry& entry = entries_[std::size_t(row)];
        table_->setItem(row, 0, new QTableWidgetItem(qt(ShownTitle(entry, language))));
        // The three values are joined with single spaces, so an empty value leaves a double space
        // in the cell.
        table_->setItem(row, 1, new QTableWidgetItem(qt(entry.model + " " + entry.destination + " " + entry.system)));
        table_->setItem(row, 2, new QTableWidgetItem(qt(entry.file.filename().string())));
        // Entries with problems are greyed but stay selectable, so they can still be chosen.
        if (!entry.problems.empty())
            for (int column = 0; column < 3; ++column) table_->item(row, column)->setForeground(Qt::gray);
    }
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    outer->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    start_ = new QPushButton(qt(TrainingLabelText(language, TrainingLabel::Start)), this);
    start_->setObjectName("btnStart");
    start_->setDefault(true);
    auto* cancel = new QPushButton(qt(TrainingLabelText(language, TrainingLabel::Cancel)), this);
    cancel->setObjectName("btnCancel");
    for (QPushButton* button : {start_, cancel}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    // Start stays disabled until the selection handler sees a selected row. The selectRow(0) call
    // below triggers that handler, so a non-empty list opens with Start already enabled.
    start_->setEnabled(false);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { start_->setEnabled(!table_->selectedItems().isEmpty()); });
    // A double click goes through start() like the button does, so it gets the same row check.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { start(); });
    connect(start_, &QPushButton::clicked, this, &FrmTrainingList::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This call runs after the connections so that the selection handler enables Start.
    if (!entries_.empty()) table_->selectRow(0);
    resize(640, 360);
}

void FrmTrainingList::start() {
    const int row = table_->currentRow();
    // currentRow() is -1 when no row is current. Returning here leaves chosen_ empty and the
    // dialog open.
    if (row < 0 || row >= int(entries_.size())) return;
    // chosen_ is set before accept(), so a caller that reads chosen() after exec() returns finds
    // the file.
    chosen_ = entries_[std::size_t(row)].file;
    accept();
}

}  // namespace tovme
