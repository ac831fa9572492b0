#pragma once

#include "core/autotest/ActionListEditor.h"
#include "core/autotest/ModelDataEnv.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace tovme {

// What the two auto-test editors (the button editor and the Action List editor) build alike: the
// window's margins, UP and DOWN, the grid of rows with EXIT below it, and Timer1, which gives the
// editor its first tick once the window is up. Each editor lays out its own controls around these
// and says what its editor does on each of them.
class AtmEditorDialog : public QDialog {
    Q_OBJECT
public:
    ~AtmEditorDialog() override;

protected:
    // What the shared controls ask of the editor; after each the window shows the editor again.
    struct Actions {
        std::function<void()> firstTick;
        std::function<void()> up;
        std::function<void()> down;
        std::function<void(int row)> selectRow;
        std::function<void()> show;
    };

    AtmEditorDialog(const ModelDataEnv& env, const char* name, QWidget* parent);

    // The window's own layout, with the editors' margins.
    QVBoxLayout* startLayout();
    // A push button with the control name that never takes Enter as its own.
    QPushButton* makeButton(const QString& name);
    // UP and DOWN (CmdDbCtl(0..1)) added to `row`.
    void addMoveButtons(QBoxLayout* row);
    // The grid (DBGrid1) at least `gridHeight` high, then EXIT at the bottom right; the window
    // takes `size`.
    void addGridAndExit(QVBoxLayout* outer, int gridHeight, QSize size);
    // Timer1 made and the shared controls connected to `actions`; EXIT closes the window.
    void connectActions(Actions actions);
    // The captions of UP, DOWN and EXIT from the string table.
    void setMoveAndExitCaptions(int up, int down, int exit);
    QString caption(int id) const;
    void showRows(const std::vector<std::string>& heads, const std::vector<EditorRow>& rows, int current);

    ModelDataEnv env_;
    std::array<QPushButton*, 2> CmdDbCtl_{};
    QTableView* DBGrid1_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QPushButton* CmdExit_ = nullptr;
    QTimer* Timer1_ = nullptr;

private:
    Actions actions_;
};

}  // namespace tovme
