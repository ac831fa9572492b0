#pragma once

#include "core/autotest/ActionListEditor.h"

#include <QObject>

#include <string>
#include <vector>

class QLabel;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace tovme {

// What the entry boxes of the auto-test editors do beyond typing: entering a box selects its text,
// Enter moves on to the next box, and in hexadecimal boxes only hexadecimal characters and the
// editing keys pass (a–f typed as upper case).
class AtmBoxFilter final : public QObject {
    Q_OBJECT
public:
    AtmBoxFilter(bool hexOnly, QObject* parent) : QObject(parent), hexOnly_(hexOnly) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hexOnly_;
};

// The grid of an editor: a read-only table of whole rows, one selected at a time.
QTableView* MakeEditorGrid(QWidget* parent, QStandardItemModel* model);
// Fills the grid with `rows` under `heads` and selects row `current` (none when -1).
void ShowEditorRows(QTableView* grid, QStandardItemModel* model, const std::vector<std::string>& heads,
                    const std::vector<EditorRow>& rows, int current);

}  // namespace tovme
