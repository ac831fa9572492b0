#pragma once

#include "core/modeldata/ModelDataChecker.h"
#include "gui/shell/MenuScreens.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace tovme {

class Workstation;

// "Check model data": every finding of the model-data checker on the installation, sorted by
// file. A double click on a finding opens the editor that owns its file at its place; the list is
// checked again when the editor closes.
class FrmModelDataCheck final : public QDialog {
    Q_OBJECT
public:
    FrmModelDataCheck(Workstation& ws, const std::map<ModelFileKind, FindingOpener>& editors,
                      QWidget* parent = nullptr);

    // Checks the installation afresh and lists what it finds.
    void Recheck();

    const std::vector<ModelDataFinding>& findings() const { return findings_; }
    // The finding in `row` opened in its editor (what a double click does).
    void OpenFinding(int row);

private:
    void buildLayout();

    Workstation& ws_;
    const std::map<ModelFileKind, FindingOpener>& editors_;
    std::vector<ModelDataFinding> findings_;
    QLabel* count_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

// The data-creating menu's "* Check model data".
void RegisterModelDataCheck(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
