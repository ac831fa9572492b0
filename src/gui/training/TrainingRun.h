#pragma once

#include <QObject>

#include <memory>

namespace tovme {

class FrmTrainingReport;
struct MenuScreens;
class TrainingBar;
class Workstation;

// A training under way in the workstation on its private installation: the training bar on top of
// the screens, "Finish training" in the test menu, and at the finish the grading, the report saved
// beside the records and shown. Closing the report ends the training.
class TrainingRun final : public QObject {
    Q_OBJECT
public:
    // `ws` works on the private installation StartTraining made.
    explicit TrainingRun(Workstation& ws);
    ~TrainingRun() override;

    // Sets the test menu's "Finish training".
    void registerWith(MenuScreens& screens);
    // Shows the training bar (made the first time, in the language start-up has read).
    void Show();
    // After the question, grades the work, saves the report and shows it. False when the trainee
    // goes on instead (or the work could not be graded, after saying why). A training already
    // graded shows its report again.
    bool Finish();

    TrainingBar* bar() const { return bar_.get(); }
    FrmTrainingReport* report() const { return report_.get(); }

signals:
    // The report was closed: the training is over.
    void ended();

private:
    Workstation& ws_;
    std::unique_ptr<TrainingBar> bar_;
    std::unique_ptr<FrmTrainingReport> report_;
};

}  // namespace tovme
