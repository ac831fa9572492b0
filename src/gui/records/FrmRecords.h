#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "core/records/CentralRecordSource.h"
#include "core/records/RecordIndex.h"
#include "core/records/RecordSeries.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace tovme {

class Workstation;
class RecordTableModel;
class RecordChart;

// The run records window: the list of runs with its filters and count, the damaged files, the
// chosen record's steps as a tree and its measured steps as a chart, and the trend of a model's
// button over the filtered runs (pass rate per day, final values). Reads through a RecordSource:
// the local folder, or, where one is set and chosen, the central database.
class FrmRecords final : public QWidget {
    Q_OBJECT
public:
    // `central` null: no central database is set, and there is no choice of source.
    FrmRecords(Workstation& ws, std::unique_ptr<RecordSource> source,
               std::unique_ptr<CentralRecordSource> central = nullptr, QWidget* parent = nullptr);
    ~FrmRecords() override;

    // Re-reads the source (only what changed) and shows the list under the current filters.
    void refresh();
    // The filters as the controls hold them.
    RecordFilter filter() const;
    // The row shown at `line` of the list; null past its end.
    const RecordRow* shownRow(int line) const;
    // Shows the record at `line` of the list in the tree.
    void showRecord(int line);

    // The charts' choices: the chosen record's measured steps, the filtered runs' buttons.
    void showStep(int index);
    void showTrend(int index);
    // Lists the local folder (0) or the central database (1).
    void chooseSource(int index);

private:
    void buildLayout();
    QWidget* buildRecordTab();
    QWidget* buildStepTab();
    QWidget* buildTrendTab();
    void fillButtons();
    // Brings the chosen run's model and button into the trend.
    void followButton(const RecordRow& row);
    void saveChartImage(RecordChart* chart, const std::string& name);
    void fillChoices();
    void applyFilter();
    void openFile();
    void printRecord(bool toPdf);

    Workstation& ws_;
    std::unique_ptr<RecordSource> local_;
    std::unique_ptr<CentralRecordSource> central_;
    RecordSource* source_ = nullptr;  // the one listed
    std::vector<std::size_t> shown_;
    int current_ = -1;  // the line shown in the tree

    QComboBox* sourceChoice_ = nullptr;
    QPushButton* openFile_ = nullptr;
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
    QTabWidget* tabs_ = nullptr;
    std::vector<MeasuredStep> steps_;  // of the record shown
    QComboBox* step_ = nullptr;
    RecordChart* attempts_ = nullptr;
    std::vector<RecordButton> buttons_;  // of the filtered runs
    QComboBox* button_ = nullptr;
    RecordChart* passRate_ = nullptr;
    RecordChart* histogram_ = nullptr;
};

}  // namespace tovme
