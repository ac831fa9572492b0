#pragma once

#include "core/datahandling/GridCursor.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <bitset>
#include <functional>
#include <optional>

namespace tovme {

class PageStore;

// One page of the store as a 17 × 17 grid: row 0 and column 0 hold the address headers, the
// other cells the bytes, yellow where the technician changed them.
class PageGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PageGridModel(const PageStore& store, QObject* parent = nullptr);

    // The store page the grid shows; none for a tab not in use (an empty grid).
    void setPage(std::optional<int> page);
    std::optional<int> page() const { return page_; }
    // The store changed: every cell is read again.
    void refresh();
    void refreshAddress(int address);
    // Compare mode: the addresses that differ from the compared file get their own colour; an
    // empty set is the ordinary colours again.
    void setCompareMarks(const std::bitset<256>& addresses);
    static QColor compareColour();

    // What the data cells show instead of the store's values, and which are yellow: a grid that
    // shows entries of its own (the EVR editor's) over the same layout.
    struct CellSource {
        std::function<QString(int page, int address)> text;
        std::function<bool(int page, int address)> marked;
    };
    void setCellSource(CellSource source);
    // Alignment of the columns 1–16 (left and bottom unless set); column 0 stays left and bottom.
    void setDataAlignment(Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const PageStore& store_;
    std::optional<int> page_;
    std::bitset<256> compareMarks_;
    CellSource source_;
    Qt::Alignment dataAlignment_ = Qt::AlignLeft | Qt::AlignBottom;
};

// The grid control MSFlexGrid1(n) over its model. Its current cell is the grid's cursor.
class PageGrid final : public QTableView {
    Q_OBJECT
public:
    PageGrid(const PageStore& store, int index, QWidget* parent = nullptr);

    PageGridModel& pageModel() { return model_; }
    GridCell cursor() const;
    // Moves the cursor without it counting as the technician's move.
    void moveCursorTo(GridCell cell);

    // Typing never moves the cursor: the keys are the technician's data, not a search of the
    // cells' texts (which put the cursor on a byte or header beginning with the digit typed).
    void keyboardSearch(const QString& search) override;

signals:
    // The technician moved the cursor (click or keys).
    void cursorMoved(tovme::GridCell cell);
    void cellClicked(tovme::GridCell cell);

private:
    PageGridModel model_;
    bool moving_ = false;
};

}  // namespace tovme
