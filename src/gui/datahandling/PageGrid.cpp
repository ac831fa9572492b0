/*
 * Shows one page of the PageStore in a table of kGridLines × kGridLines cells. The model maps each
 * cell to an address through AddressOfCell, takes the headers from ColumnHeaderText and
 * RowHeaderText, and takes byte texts and edit marks from the store or from an installed
 * CellSource. The model only emits dataChanged, so callers must call refresh or refreshAddress
 * after the store changes. PageGrid fixes the cell sizes, turns off editing, headers, scroll bars
 * and keyboard search, and reports current-cell changes as cursorMoved, except those made by
 * moveCursorTo.
 */
#include "gui/datahandling/PageGrid.h"

#include "core/datahandling/PageStore.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace tovme {

namespace {

// The proportions of the original grid (300 and 330 twips wide, 240 twips high), a little larger
// so that the bytes read well on today's screens.
constexpr int kHeaderColumnWidth = 30;
// Column and row sizes are in pixels.
constexpr int kColumnWidth = 28;
constexpr int kRowHeight = 20;

const QColor kEdited(255, 255, 0);
const QColor kFixed(0xE4, 0xE4, 0xE0);
// Light green: apart from the yellow edit mark and from the blue of the selection, and readable
// behind black digits.
const QColor kCompared(0xA8, 0xE6, 0xA0);

}  // namespace

PageGridModel::PageGridModel(const PageStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void PageGridModel::setPage(std::optional<int> page) {
    page_ = page;
    refresh();
}

void PageGridModel::setCellSource(CellSource source) {
    source_ = std::move(source);
    refresh();
}

void PageGridModel::setDataAlignment(Qt::Alignment alignment) {
    dataAlignment_ = alignment;
    // The range starts at row 0 because alignment also changes the column headers. Column 0 is
    // left out because its alignment is fixed.
    emit dataChanged(index(0, 1), index(kGridLines - 1, kGridLines - 1));
}

void PageGridModel::refresh() {
    // The range starts at (1, 1): the header texts never change.
    emit dataChanged(index(1, 1), index(kGridLines - 1, kGridLines - 1));
}

void PageGridModel::setCompareMarks(const std::bitset<256>& addresses) {
    compareMarks_ = addresses;
    refresh();
}

QColor PageGridModel::compareColour() {
    return kCompared;
}

void PageGridModel::refreshAddress(int address) {
    const GridCell cell = CellOfAddress(address);
    // Only this one cell is repainted.
    const QModelIndex at = index(cell.row, cell.col);
    emit dataChanged(at, at);
}

int PageGridModel::rowCount(const QModelIndex& parent) const {
    // As a flat table, the model has no rows under a valid parent.
    return parent.isValid() ? 0 : kGridLines;
}

int PageGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridLines;
}

QVariant PageGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    const bool header = row == 0 || col == 0;
    // The address is computed for every cell, but it is used only for data cells.
    const int address = AddressOfCell(GridCell{row, col});
    switch (role) {
        case Qt::DisplayRole:
            if (row == 0) return QString::fromStdString(ColumnHeaderText(col));
            if (col == 0) return QString::fromStdString(RowHeaderText(row));
            if (!page_) return QString();
            // An installed source supplies the text of every data cell, so the "XX" rule below
            // applies only to store values.
            if (source_.text) return source_.text(*page_, address);
            // "XX" typed with Enter: a byte never to be sent, shown as it was typed.
            if (store_.edited(*page_, address) && store_.value(*page_, address).isAbsent())
                return QString("XX");
            return QString::fromStdString(store_.value(*page_, address).text());
        case Qt::BackgroundRole:
            if (header) return QBrush(kFixed);
            // The compare colour comes first and hides the yellow of an edited byte.
            if (page_ && compareMarks_.test(static_cast<std::size_t>(address))) return QBrush(kCompared);
            // With a marked source, the store's edit state is not consulted; an unmarked cell gets
            // the default background.
            if (page_ && source_.marked)
                return source_.marked(*page_, address) ? QBrush(kEdited) : QVariant();
            if (page_ && store_.edited(*page_, address)) return QBrush(kEdited);
            return {};
        case Qt::TextAlignmentRole:
            // Column 0 is always left and bottom; the other columns follow setDataAlignment.
            return QVariant::fromValue(col == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom)
                                                : dataAlignment_);
        default:
            return {};
    }
}

Qt::ItemFlags PageGridModel::flags(const QModelIndex& index) const {
    // Header cells are enabled but not selectable, so the selection stays on bytes.
    if (index.row() == 0 || index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

PageGrid::PageGrid(const PageStore& store, int index, QWidget* parent)
    : QTableView(parent), model_(store, this) {
    // The index goes into the name: index 2 gives "MSFlexGrid1(2)".
    setObjectName(QString("MSFlexGrid1(%1)").arg(index));
    setModel(&model_);
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    // The Qt headers are hidden; the model's row 0 and column 0 act as the headers.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setMinimumSectionSize(10);
    setColumnWidth(0, kHeaderColumnWidth);
    for (int col = 1; col < kGridLines; ++col) setColumnWidth(col, kColumnWidth);
    for (int row = 0; row < kGridLines; ++row) setRowHeight(row, kRowHeight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    // For 17 lines: 30 + 16 × 28 = 478 wide and 17 × 20 = 340 high, plus the frame on both sides.
    const int width = kHeaderColumnWidth + (kGridLines - 1) * kColumnWidth + 2 * frameWidth();
    const int height = kGridLines * kRowHeight + 2 * frameWidth();
    setFixedSize(width, height);
    // The cursor starts on the default cell without emitting cursorMoved.
    moveCursorTo(GridCell{});

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // moving_ suppresses the report during moveCursorTo. Cells with a negative address are
        // never reported.
        if (moving_ || !current.isValid()) return;
        const GridCell cell{current.row(), current.column()};
        if (AddressOfCell(cell) >= 0) emit cursorMoved(cell);
    });
    // Clicks are reported apart from cursor moves, so clicking the current cell again still emits
    // cellClicked.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const GridCell cell{index.row(), index.column()};
        if (AddressOfCell(cell) >= 0) emit cellClicked(cell);
    });
}

// The override is empty, so typing never moves the cursor.
void PageGrid::keyboardSearch(const QString&) {}

GridCell PageGrid::cursor() const {
    const QModelIndex current = currentIndex();
    // With no current index, the default GridCell is returned.
    return current.isValid() ? GridCell{current.row(), current.column()} : GridCell{};
}

void PageGrid::moveCursorTo(GridCell cell) {
    // currentChanged fires inside setCurrentIndex, so the flag must be set around that call.
    moving_ = true;
    setCurrentIndex(model_.index(cell.row, cell.col));
    moving_ = false;
}

}  // namespace tovme
