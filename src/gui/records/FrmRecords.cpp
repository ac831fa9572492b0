/*
 * Shows the run records of a source as a filterable list, with record, step chart and trend tabs
 * below it. The window holds a local source and an optional central one, and source_ points at the
 * one in use. refresh reloads that source and refills the choices and the damaged list;
 * applyFilter then rebuilds shown_, the indices of the matching rows, which the table model reads
 * through pointers without copying. Choosing a row rebuilds the record tree and step chart and
 * moves the trend to that run's button. The refills block their boxes' signals so they do not call
 * back into the window halfway.
 */
#include "gui/records/FrmRecords.h"

#include "core/records/RecordDetail.h"
#include "core/records/RecordPath.h"
#include "core/records/RecordPrint.h"
#include "core/records/RecordSeries.h"
#include "core/records/RecordTexts.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "gui/charts/RecordChart.h"
#include "gui/printing/SheetOutput.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

// The list's column of the button's number and title (RecordColumnTitles).
constexpr int kButtonColumn = 6;

// Builds the tree depth-first; a null parent puts the item at the tree's top level, so the first
// call passes nullptr.
void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<RecordNode>& nodes) {
    for (const RecordNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, qt(node.text));
        addNodes(item, tree, node.children);
    }
}

}  // namespace

// The list's rows: only the shown indices, the texts made when a cell is painted, so 100,000
// records cost no widgets.
class RecordTableModel final : public QAbstractTableModel {
public:
    // The column count is the number of titles, so data's column numbers follow the order of
    // RecordColumnTitles.
    RecordTableModel(Language language, QObject* parent) : QAbstractTableModel(parent), language_(language) {
        for (const std::string& title : RecordColumnTitles(language)) titles_ << qt(title);
    }

    // The model keeps pointers, not copies: both vectors must outlive it or be swapped for nulls
    // first. The reset makes the view drop its cached rows.
    void setRows(const std::vector<RecordRow>* rows, const std::vector<std::size_t>* shown) {
        beginResetModel();
        rows_ = rows;
        shown_ = shown;
        endResetModel();
    }

    // A flat table: only the invalid root has rows, and there are none until shown_ is set.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !shown_ ? 0 : static_cast<int>(shown_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : titles_.size(); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
            return titles_[section];
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || !rows_ || !shown_) return {};
        // The view's row is a position in shown_, which gives the index into rows_; with shown_ =
        // {4, 9}, view row 1 reads (*rows_)[9].
        const RecordRow& row = (*rows_)[(*shown_)[static_cast<std::size_t>(index.row())]];
        switch (index.column()) {
        case 0: return qt(row.date);
        case 1: return qt(row.time);
        case 2: return qt(row.kind);
        case 3: return qt(row.model);
        case 4: return qt(row.dest);
        case 5: return qt(row.serial);
        // Column 6 is kButtonColumn, the one the header stretches.
        case 6: return qt(RecordButtonText(row));
        case 7: return qt(RecordOutcomeText(language_, row));
        case 8: return qt(row.workstation);
        case 9: return qt(row.technician);
        }
        return {};
    }

private:
    Language language_;
    QStringList titles_;
    const std::vector<RecordRow>* rows_ = nullptr;
    const std::vector<std::size_t>* shown_ = nullptr;
};

FrmRecords::FrmRecords(Workstation& ws, std::unique_ptr<RecordSource> source,
                       std::unique_ptr<CentralRecordSource> central, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ws_(ws),
      local_(std::move(source)),
      central_(std::move(central)),
      source_(local_.get()) {
    // source_ starts at local_, so the first refresh loads the local records, and it runs only
    // after buildLayout has made every widget it fills.
    setObjectName("FrmRecords");
    setWindowTitle(qt(RecordsWindowTitle(ws_.language)));
    buildLayout();
    resize(1100, 720);
    refresh();
}

// The list's model reads the window's rows; they go before the child widgets do, and the list may
// still ask for cells while it is taken down (its columns' widths follow their contents).
FrmRecords::~FrmRecords() {
    tableModel_->setRows(nullptr, nullptr);
}

void FrmRecords::buildLayout() {
    const bool ja = ws_.language == Language::Japanese;
    auto* outer = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    auto lineEdit = [&](const char* name, const QString& hint, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        edit->setMaximumWidth(width);
        // Each keystroke in a filter field filters the list again at once.
        connect(edit, &QLineEdit::textChanged, this, &FrmRecords::applyFilter);
        return edit;
    };
    auto combo = [&](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(box, &QComboBox::currentIndexChanged, this, &FrmRecords::applyFilter);
        return box;
    };
    // The central database is asked only once it is chosen: the window opens on the local folder.
    sourceChoice_ = new QComboBox(this);
    sourceChoice_->setObjectName("cboSource");
    sourceChoice_->addItem(qt(RecordSourceText(ws_.language, false)));
    sourceChoice_->addItem(qt(RecordSourceText(ws_.language, true)));
    // Without a central source the choice is hidden and local stays the only source.
    sourceChoice_->setVisible(central_ != nullptr);
    connect(sourceChoice_, &QComboBox::currentIndexChanged, this, &FrmRecords::chooseSource);
    filters->addWidget(sourceChoice_);
    from_ = lineEdit("txtFrom", ja ? "開始日 YYYY-MM-DD" : "From YYYY-MM-DD", 150);
    to_ = lineEdit("txtTo", ja ? "終了日 YYYY-MM-DD" : "To YYYY-MM-DD", 150);
    kind_ = combo("cboKind");
    model_ = combo("cboModel");
    serial_ = lineEdit("txtSerial", ja ? "シリアル" : "Serial", 160);
    outcome_ = combo("cboOutcome");
    // The first item moves the box from index -1 to 0 and emits currentIndexChanged before the
    // table exists; applyFilter's check on tableModel_ absorbs that call.
    outcome_->addItem(ja ? "すべての結果" : "Any outcome");
    for (RunResult result : {RunResult::Completed, RunResult::Ng, RunResult::Stopped, RunResult::NotRun}) {
        RecordRow row;
        row.result = result;
        outcome_->addItem(qt(RecordOutcomeText(ws_.language, row)), static_cast<int>(result));
    }
    auto* reload = new QPushButton(ja ? "更新" : "Refresh", this);
    reload->setObjectName("btnRefresh");
    connect(reload, &QPushButton::clicked, this, &FrmRecords::refresh);
    for (QWidget* w : std::initializer_list<QWidget*>{from_, to_, kind_, model_, serial_, outcome_, reload})
        filters->addWidget(w);
    filters->addStretch();
    outer->addLayout(filters);

    count_ = new QLabel(this);
    count_->setObjectName("lblCount");
    outer->addWidget(count_);

    auto* split = new QSplitter(Qt::Vertical, this);
    table_ = new QTableView(split);
    table_->setObjectName("tblRuns");
    tableModel_ = new RecordTableModel(ws_.language, this);
    table_->setModel(tableModel_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // One line a run: a long button title is cut, not wrapped into a double-height row.
    table_->setWordWrap(false);
    // Row height is fixed at the font's height plus 6 pixels, which matches the single-line rows.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Each column as wide as its header and the runs in view need ("ワークステーション" is wider
    // than the default); the button's title, the longest text of a run, takes the room left (it was
    // cut to "10 Video lev..." while every short column kept a default width).
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kButtonColumn, QHeaderView::Stretch);
    // The row given is a position in shown_, which is what showRecord and shownRow expect.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { showRecord(index.row()); });

    auto* lower = new QWidget(split);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    note_ = new QLabel(lower);
    note_->setObjectName("lblNote");
    note_->setStyleSheet("color: #a00000;");
    note_->setWordWrap(true);
    note_->hide();
    lowerLayout->addWidget(note_);
    tabs_ = new QTabWidget(lower);
    tabs_->setObjectName("tabRecord");
    tabs_->addTab(buildRecordTab(), ja ? "記録" : "Record");
    tabs_->addTab(buildStepTab(), ja ? "ステップのグラフ" : "Step chart");
    tabs_->addTab(buildTrendTab(), ja ? "傾向" : "Trend");
    lowerLayout->addWidget(tabs_, 1);
    // Damaged records are listed here; refresh shows the list only when the source reports some.
    damaged_ = new QListWidget(lower);
    damaged_->setObjectName("lstDamaged");
    damaged_->setMaximumHeight(80);
    lowerLayout->addWidget(damaged_);
    split->addWidget(table_);
    split->addWidget(lower);
    split->setSizes({300, 420});
    outer->addWidget(split, 1);
}

QWidget* FrmRecords::buildRecordTab() {
    const bool ja = ws_.language == Language::Japanese;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    tree_ = new QTreeWidget(page);
    tree_->setObjectName("treeRecord");
    tree_->setHeaderHidden(true);
    layout->addWidget(tree_);
    auto* buttons = new QHBoxLayout;
    openFile_ = new QPushButton(ja ? "ファイルを開く" : "Open file", page);
    openFile_->setObjectName("btnOpenFile");
    connect(openFile_, &QPushButton::clicked, this, &FrmRecords::openFile);
    buttons->addWidget(openFile_);
    auto* print = new QPushButton(ja ? "印刷" : "Print", page);
    print->setObjectName("btnPrint");
    // Both buttons use printRecord; the flag chooses PDF or printer.
    connect(print, &QPushButton::clicked, this, [this] { printRecord(false); });
    buttons->addWidget(print);
    auto* pdf = new QPushButton(ja ? "PDFで保存" : "Save as PDF", page);
    pdf->setObjectName("btnSavePdf");
    connect(pdf, &QPushButton::clicked, this, [this] { printRecord(true); });
    buttons->addWidget(pdf);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

namespace {

QPushButton* saveImageButton(const char* name, Language language, QWidget* parent) {
    auto* button = new QPushButton(language == Language::Japanese ? "画像を保存" : "Save image", parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

QWidget* FrmRecords::buildStepTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    step_ = new QComboBox(page);
    step_->setObjectName("cboStep");
    step_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(step_, &QComboBox::currentIndexChanged, this, &FrmRecords::showStep);
    top->addWidget(step_);
    top->addStretch();
    auto* save = saveImageButton("btnSaveStepImage", ws_.language, page);
    connect(save, &QPushButton::clicked, this, [this] {
        const RecordRow* row = shownRow(current_);
        const int i = step_->currentIndex();
        if (!row || i < 0) return;
        // steps_ and the step box are filled in the same order, so the box index is the steps_
        // index; the file name is made of the model, the serial and the step number.
        saveChartImage(attempts_, row->model + "-" + row->serial + "-step-" + steps_[static_cast<std::size_t>(i)].no);
    });
    top->addWidget(save);
    layout->addLayout(top);
    attempts_ = new RecordChart(ws_.language, page);
    attempts_->setObjectName("chartAttempts");
    layout->addWidget(attempts_, 1);
    return page;
}

QWidget* FrmRecords::buildTrendTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    button_ = new QComboBox(page);
    button_->setObjectName("cboButton");
    button_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(button_, &QComboBox::currentIndexChanged, this, &FrmRecords::showTrend);
    top->addWidget(button_);
    top->addStretch();
    // Gives an empty name when nothing is chosen; both save buttons also check the index first.
    auto trendName = [this](const char* what) {
        const int i = button_->currentIndex();
        if (i < 0) return std::string();
        const RecordButton& b = buttons_[static_cast<std::size_t>(i)];
        // Button 10 of model M gives "M-10-pass-rate" or "M-10-final-values".
        return b.model + "-" + std::to_string(b.number) + "-" + what;
    };
    auto* saveRate = saveImageButton("btnSavePassRateImage", ws_.language, page);
    connect(saveRate, &QPushButton::clicked, this, [this, trendName] {
        if (button_->currentIndex() >= 0) saveChartImage(passRate_, trendName("pass-rate"));
    });
    auto* saveHistogram = saveImageButton("btnSaveHistogramImage", ws_.language, page);
    connect(saveHistogram, &QPushButton::clicked, this, [this, trendName] {
        if (button_->currentIndex() >= 0) saveChartImage(histogram_, trendName("final-values"));
    });
    layout->addLayout(top);
    auto* charts = new QHBoxLayout;
    auto chartColumn = [&](RecordChart* chart, QPushButton* save) {
        auto* column = new QVBoxLayout;
        column->addWidget(chart, 1);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(save);
        column->addLayout(row);
        charts->addLayout(column, 1);
    };
    passRate_ = new RecordChart(ws_.language, page);
    passRate_->setObjectName("chartPassRate");
    histogram_ = new RecordChart(ws_.language, page);
    histogram_->setObjectName("chartHistogram");
    chartColumn(passRate_, saveRate);
    chartColumn(histogram_, saveHistogram);
    layout->addLayout(charts, 1);
    return page;
}

void FrmRecords::refresh() {
    source_->refresh();
    // The failure is shown only when the central source is current, and the rest of the refresh
    // still runs on whatever rows the source then holds.
    if (source_ == central_.get() && central_->failure())
        msgBox(ws_.messages(), CentralRecordsFailedText(ws_.language, *central_->failure()), MsgButtons::Ok,
               MsgIcon::Exclamation, RecordsWindowTitle(ws_.language));
    fillChoices();
    damaged_->clear();
    for (const DamagedRecord& d : source_->damaged()) damaged_->addItem(qt(DamagedRecordText(ws_.language, d)));
    damaged_->setVisible(!source_->damaged().empty());
    applyFilter();
}

void FrmRecords::chooseSource(int index) {
    // Index 1 is the central entry; without a central source every index means local. Choosing the
    // source already in use does nothing, so nothing is reloaded.
    RecordSource* chosen = index == 1 && central_ ? central_.get() : local_.get();
    if (chosen == source_) return;
    source_ = chosen;
    // A central record has no file on this workstation.
    openFile_->setEnabled(source_ == local_.get());
    refresh();
}

// The kind and model choices are the values the records hold; the current choice is kept.
void FrmRecords::fillChoices() {
    const bool ja = ws_.language == Language::Japanese;
    auto fill = [&](QComboBox* box, const QString& any, const std::vector<std::string>& values) {
        // Index 0 is the "any" entry, so only a real choice is remembered. findText gives -1 when
        // that value is gone, and max turns it into 0, the "any" entry. Signals are blocked so the
        // clear and refill do not filter halfway; refresh filters afterwards.
        const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(any);
        for (const std::string& v : values) box->addItem(qt(v));
        box->setCurrentIndex(std::max(0, box->findText(chosen)));
    };
    fill(kind_, ja ? "すべての種類" : "Any kind", DistinctKinds(source_->rows()));
    fill(model_, ja ? "すべての機種" : "Any model", DistinctModels(source_->rows()));
}

RecordFilter FrmRecords::filter() const {
    RecordFilter f;
    f.fromDate = from_->text().trimmed().toStdString();
    f.toDate = to_->text().trimmed().toStdString();
    // Boxes left on their "any" entry leave kind, model and result unset; dates and serial go over
    // as trimmed text.
    if (kind_->currentIndex() > 0) f.kind = kind_->currentText().toStdString();
    if (model_->currentIndex() > 0) f.model = model_->currentText().toStdString();
    f.serial = serial_->text().trimmed().toStdString();
    // The item data is the RunResult stored as an int when the outcome box was filled.
    if (outcome_->currentIndex() > 0) f.result = static_cast<RunResult>(outcome_->currentData().toInt());
    return f;
}

void FrmRecords::applyFilter() {
    if (!tableModel_) return;  // a control that changes while the window is still being built
    // shown_ is rebuilt from scratch, and the model is reset with it before showRecord(-1) clears
    // the detail, because an old line number may now point at another run.
    shown_ = FilterRecords(source_->rows(), filter());
    tableModel_->setRows(&source_->rows(), &shown_);
    std::string count = RecordCountText(ws_.language, CountRecords(source_->rows(), shown_));
    // The cut note goes after the count only for the central source.
    if (source_ == central_.get() && central_->cut()) count += " " + CentralRecordsCutText(ws_.language, central_->cap());
    count_->setText(qt(count));
    showRecord(-1);
    fillButtons();
}

// The trend's choices are the buttons of the filtered runs; the chosen one is kept while it is there.
void FrmRecords::fillButtons() {
    const int old = button_->currentIndex();
    // The old choice is copied by value because buttons_ is about to be replaced; it is matched
    // again by model and number only.
    const std::optional<RecordButton> chosen =
        old >= 0 && static_cast<std::size_t>(old) < buttons_.size() ? std::optional(buttons_[static_cast<std::size_t>(old)])
                                                                    : std::nullopt;
    buttons_ = DistinctButtons(source_->rows(), shown_);
    // Without a choice yet, the button run most often: the trend worth a look.
    int index = -1;
    std::size_t most = 0;
    // Picks the first button with the most runs, since the strict > keeps the earlier one on a
    // tie: runs {3, 5, 5} give index 1. A previous choice that is still listed overrides this
    // below.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::size_t runs = RunsOfButton(source_->rows(), shown_, buttons_[i]).size();
        if (index < 0 || runs > most) {
            index = static_cast<int>(i);
            most = runs;
        }
    }
    {
        // Blocked so setCurrentIndex does not call showTrend; showTrend is called once afterwards,
        // and with -1, when no buttons are left, it clears both charts.
        const QSignalBlocker block(button_);
        button_->clear();
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            button_->addItem(qt(ButtonChoiceText(buttons_[i])));
            if (chosen && buttons_[i].model == chosen->model && buttons_[i].number == chosen->number)
                index = static_cast<int>(i);
        }
        button_->setCurrentIndex(index);
    }
    showTrend(index);
}

void FrmRecords::showTrend(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) {
        passRate_->clear();
        histogram_->clear();
        return;
    }
    const std::vector<std::size_t> runs = RunsOfButton(source_->rows(), shown_, buttons_[static_cast<std::size_t>(index)]);
    // The runs' measurements are completed before the two charts read them.
    source_->completeMeasurements(runs);
    passRate_->showPassRate(PassRatePerDay(source_->rows(), runs));
    histogram_->showHistogram(FinalValueHistogram(source_->rows(), runs));
}

// The trend follows the run chosen in the list: its model's button, when the run had one.
void FrmRecords::followButton(const RecordRow& row) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].model == row.model && buttons_[i].number == row.button) {
            // setCurrentIndex emits currentIndexChanged, so showTrend redraws; when no button
            // matches, the trend stays as it was.
            button_->setCurrentIndex(static_cast<int>(i));
            return;
        }
}

void FrmRecords::showStep(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= steps_.size()) {
        attempts_->clear();
        return;
    }
    // The box's text for that step goes to the chart with the step.
    attempts_->showAttempts(steps_[static_cast<std::size_t>(index)], step_->itemText(index));
}

void FrmRecords::saveChartImage(RecordChart* chart, const std::string& name) {
    const bool ja = ws_.language == Language::Japanese;
    ScreenFileRequest request;
    request.objectName = "ImageFileDialog";
    request.caption = ja ? "画像を保存" : "Save image";
    // The name passes through RecordNamePart before ".png" is added, and the dialog starts in the
    // home folder.
    request.start = std::filesystem::path(QDir::homePath().toStdString()) / (RecordNamePart(name) + ".png");
    request.filter = "PNG (*.png)";
    request.save = true;
    request.defaultSuffix = "png";
    const QString file = ChooseScreenFile(this, request);
    if (file.isEmpty()) return;
    if (chart->saveImage(file))
        ShowFileSaved(ws_.messages(), ws_.language, file.toStdString());
    else
        msgBox(ws_.messages(), ImageNotSavedText(ws_.language, file.toStdString()), MsgButtons::Ok,
               MsgIcon::Exclamation, RecordsWindowTitle(ws_.language));
}

const RecordRow* FrmRecords::shownRow(int line) const {
    // line is a position in the list, not in rows; -1 or a position past the end gives null.
    if (line < 0 || static_cast<std::size_t>(line) >= shown_.size()) return nullptr;
    return &source_->rows()[shown_[static_cast<std::size_t>(line)]];
}

void FrmRecords::showRecord(int line) {
    // current_ keeps the line for the print, open-file and step-image buttons, which read it later
    // through shownRow.
    current_ = line;
    tree_->clear();
    note_->hide();
    steps_.clear();
    {
        // Blocked so clearing does not call showStep partway; the chart is cleared explicitly just
        // after.
        const QSignalBlocker block(step_);
        step_->clear();
    }
    showStep(-1);
    const RecordRow* row = shownRow(line);
    if (!row) return;
    followButton(*row);
    const auto text = source_->recordText(*row);
    // No text means the record can no longer be read; only the note is shown, and the tree and
    // step chart stay empty.
    if (!text) {
        note_->setText(qt(RecordGoneText(ws_.language, row->location)));
        note_->show();
        return;
    }
    std::string note;
    // RecordTree may fill note, which the label shows only when it is not empty.
    addNodes(nullptr, tree_, RecordTree(*text, ws_.language, &note));
    tree_->expandToDepth(1);
    note_->setText(qt(note));
    note_->setVisible(!note.empty());
    steps_ = MeasuredSteps(*text);
    {
        const QSignalBlocker block(step_);
        for (const MeasuredStep& step : steps_) step_->addItem(qt(MeasuredStepText(ws_.language, step)));
        // The last measured step: the one that decided the run.
        const MeasuredStep* last = LastMeasuredStep(steps_);
        // The pointer difference is the last measured step's index in steps_; with none, nothing
        // is selected and the chart stays clear.
        step_->setCurrentIndex(last ? static_cast<int>(last - steps_.data()) : -1);
    }
    showStep(step_->currentIndex());
}

// The shown record through the printing layer: on the default printer, or into a PDF file.
void FrmRecords::printRecord(bool toPdf) {
    const RecordRow* row = shownRow(current_);
    if (!row) return;
    // The text is read again at print time, so a record that went away after it was shown gives
    // the gone message instead of a print.
    const auto text = source_->recordText(*row);
    if (!text) {
        msgBox(ws_.messages(), RecordGoneText(ws_.language, row->location), MsgButtons::Ok, MsgIcon::Exclamation,
               RecordsWindowTitle(ws_.language));
        return;
    }
    const std::vector<PrintDocument> sheets = PrintTextLines(RecordPrintRequest(*text, *row, ws_));
    if (toPdf)
        SaveSheetsAsChosenPdf(this, ws_, sheets, RecordPdfName(*row));
    else
        PrintOnDefaultPrinter(sheets, ws_);
}

void FrmRecords::openFile() {
    const RecordRow* row = shownRow(current_);
    if (!row) return;
    // Opening only tells the user where the record's file is, in a message box.
    msgBox(ws_.messages(), RecordFilePlaceText(ws_.language, row->location), MsgButtons::Ok, MsgIcon::Information,
           RecordsWindowTitle(ws_.language));
}

}  // namespace tovme
