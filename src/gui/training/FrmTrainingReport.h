#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "core/printing/PrintLayout.h"
#include "core/training/TrainingReport.h"

namespace tovme {

class Workstation;

// The report of a graded training: the scenario, the trainee, the time taken, the score and every
// check with passed or failed and why; where the report was saved; Print and Save as PDF….
class FrmTrainingReport final : public QWidget {
    Q_OBJECT
public:
    // `savedNote` tells where the report was saved, or why it was not.
    FrmTrainingReport(Workstation& ws, TrainingReport report, const std::string& savedNote,
                      QWidget* parent = nullptr);

    const TrainingReport& report() const { return report_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(const std::string& savedNote);
    // The report's lines on sheets of the installation's paper.
    std::vector<PrintDocument> sheets() const;
    void print();
    void savePdf();

    Workstation& ws_;
    TrainingReport report_;
};

}  // namespace tovme
