/*
 * Shared base of the button editor and the Action List editor. A subclass builds its window in
 * order: startLayout, then addMoveButtons, then addGridAndExit, and only then connectActions.
 * connectActions wires CmdDbCtl_, DBGrid1_ and CmdExit_, which stay null until they are built.
 * Each wired control calls one Actions entry and then `show`, so the window always redraws from
 * the editor's state. Timer1 is only made here; the subclasses start it in Form_Load.
 */
#include "gui/autotest/AtmEditorDialog.h"

#include "core/shell/StringTable.h"
#include "gui/autotest/AtmBoxes.h"
#include "gui/shell/ButtonPagePanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tovme {

AtmEditorDialog::AtmEditorDialog(const ModelDataEnv& env, const char* name, QWidget* parent)
    : QDialog(parent), env_(env) {
    setObjectName(name);
    // The window is modal, so the rest of the program waits until the editor closes.
    setModal(true);
}

AtmEditorDialog::~AtmEditorDialog() = default;

QVBoxLayout* AtmEditorDialog::startLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);
    return outer;
}

QPushButton* AtmEditorDialog::makeButton(const QString& name) {
    QPushButton* button = MakeButton(this, name);
    button->setMinimumSize(86, 30);
    return button;
}

void AtmEditorDialog::addMoveButtons(QBoxLayout* row) {
    for (std::size_t k = 0; k < CmdDbCtl_.size(); ++k) {
        // The buttons are named CmdDbCtl(0) and CmdDbCtl(1); index 0 is wired to `up` and index 1
        // to `down`.
        CmdDbCtl_[k] = makeButton(QString("CmdDbCtl(%1)").arg(k));
        row->addWidget(CmdDbCtl_[k]);
    }
}

void AtmEditorDialog::addGridAndExit(QVBoxLayout* outer, int gridHeight, QSize size) {
    // The model is a child of the dialog. Stretch factor 1 gives the grid all the spare height.
    rows_ = new QStandardItemModel(this);
    DBGrid1_ = MakeEditorGrid(this, rows_);
    DBGrid1_->setMinimumHeight(gridHeight);
    outer->addWidget(DBGrid1_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    CmdExit_ = makeButton("CmdExit");
    CmdExit_->setToolTip("Return to the menu. ");
    CmdExit_->setMinimumSize(120, 34);
    bottom->addWidget(CmdExit_);
    outer->addLayout(bottom);
    resize(size);
}

// This must run after addMoveButtons and addGridAndExit, because it connects the buttons and grid
// those two create.
void AtmEditorDialog::connectActions(Actions actions) {
    actions_ = std::move(actions);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1);
    // Timer1 fires once, 1 ms after each start, and calls firstTick.
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        actions_.firstTick();
        actions_.show();
    });
    connect(CmdDbCtl_[0], &QPushButton::clicked, this, [this] {
        actions_.up();
        actions_.show();
    });
    connect(CmdDbCtl_[1], &QPushButton::clicked, this, [this] {
        actions_.down();
        actions_.show();
    });
    const auto chosen = [this](const QModelIndex& index) {
        actions_.selectRow(index.row());
        actions_.show();
    };
    // Both clicked and activated select the row, so the mouse and the keyboard choose a row alike.
    connect(DBGrid1_, &QTableView::clicked, this, chosen);
    connect(DBGrid1_, &QTableView::activated, this, chosen);
    // EXIT goes through accept() and so through done(), which subclasses may override.
    connect(CmdExit_, &QPushButton::clicked, this, &QDialog::accept);
}

QString AtmEditorDialog::caption(int id) const {
    return QString::fromStdString(LocalText(env_.language, id));
}

void AtmEditorDialog::setMoveAndExitCaptions(int up, int down, int exit) {
    CmdDbCtl_[0]->setText(caption(up));
    CmdDbCtl_[1]->setText(caption(down));
    CmdExit_->setText(caption(exit));
}

void AtmEditorDialog::showRows(const std::vector<std::string>& heads, const std::vector<EditorRow>& rows,
                               int current) {
    ShowEditorRows(DBGrid1_, rows_, heads, rows, current);
}

}  // namespace tovme
