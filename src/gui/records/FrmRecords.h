#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "core/records/RecordIndex.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;

namespace tovme {

class Workstation;
class RecordTableModel;

// The run records window: the list of runs with its filters and count, the damaged files, and the
// chosen record's steps as a tree. Reads through a RecordSource, the local folder by default.
class FrmRecords final : public QWidget {
    Q_OBJECT
public:
    FrmRecords(Workstation& ws, std::unique_ptr<RecordSource> source, QWidget* parent = nullptr);
    ~FrmRecords() override;

    // Re-reads the source (only what changed) and shows the list under the current filters.
    void refresh();
    // The filters as the controls hold them.
    RecordFilter filter() const;
    // The row shown at `line` of the list; null past its end.
    const RecordRow* shownRow(int line) const;
    // Shows the record at `line` of the list in the tree.
    void showRecord(int line);

private:
    void buildLayout();
    void fillChoices();
    void applyFilter();
    void openFile();

    Workstation& ws_;
    std::unique_ptr<RecordSource> source_;
    std::vector<std::size_t> shown_;
    int current_ = -1;  // the line shown in the tree

    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QComboBox* outcome_ = nullptr;
    QLabel* count_ = nullptr;
    QTableView* table_ = nullptr;
    RecordTableModel* tableModel_ = nullptr;
    QListWidget* damaged_ = nullptr;
    QLabel* note_ = nullptr;
    QTreeWidget* tree_ = nullptr;
};

}  // namespace tovme
