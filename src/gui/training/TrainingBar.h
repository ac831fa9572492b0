#pragma once

#include <QWidget>

#include <string>

#include "core/shell/Workstation.h"

class QPushButton;

namespace tovme {

// The small bar that stays on top of every screen while a training runs: the scenario, the
// trainee and the "Finish training" button, at the top edge of the display where no screen opens.
class TrainingBar final : public QWidget {
    Q_OBJECT
public:
    TrainingBar(Language language, const std::string& scenarioTitle, const std::string& trainee,
                QWidget* parent = nullptr);

    // Shows the bar at the top centre of the display.
    void showOnTop();

signals:
    void finishRequested();

private:
    QPushButton* finish_ = nullptr;
};

}  // namespace tovme
