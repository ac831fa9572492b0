#pragma once

#include <QDialog>

#include <filesystem>
#include <vector>

#include "core/training/TrainingSession.h"

class QPushButton;
class QTableWidget;

namespace tovme {

// The training scenarios of the installation's Scenarios folder, with their titles in the
// technician's language; Start (or a double click) chooses one.
class FrmTrainingList final : public QDialog {
    Q_OBJECT
public:
    FrmTrainingList(Language language, std::vector<ScenarioEntry> entries, const std::filesystem::path& folder,
                    QWidget* parent = nullptr);

    // The scenario chosen; empty before Start.
    const std::filesystem::path& chosen() const { return chosen_; }

private:
    void start();

    std::vector<ScenarioEntry> entries_;
    std::filesystem::path chosen_;
    QTableWidget* table_ = nullptr;
    QPushButton* start_ = nullptr;
};

}  // namespace tovme
