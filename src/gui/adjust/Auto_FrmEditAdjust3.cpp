/*
 * The step editor window builds a name box, a row of step fields with the action list, a row of
 * number fields, a grid of all steps, New, Delete and Menu buttons and a right-click popup, and
 * hands each user action to the StepEditor, which holds all state. After a command, showEditor
 * mirrors the editor back into every control while mirroring_ is set, so the selection and focus
 * signals that mirroring itself sets off are not fed back as new commands. The commands on steps
 * (New, Delete, action choice, grid selection, popup entries, detail window, closing) first commit
 * the field being typed in through leaveFocusedField. Form_Load must run before exec: it opens the
 * editor, fills the controls and starts both timers, and reject closes only when the editor's
 * Close succeeds.
 */
#include "gui/adjust/Auto_FrmEditAdjust3.h"

#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/HelpPages.h"
#include "core/shell/Workstation.h"
#include "gui/adjust/Auto_FrmEditAdj3_Box.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/HelpButton.h"
#include "gui/shell/QtText.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

// The fourteen fields of AtWork, as the grid heads them.
const char* const kColumns[] = {"ButNo",  "ButtonTitle", "No", "Page", "Addr",  "Data",     "Mask",
                                "Action", "Wait",        "Ok", "Ng",   "Times", "Interval", "Comment"};
// Must match the fourteen names in kColumns; both the model's column count and the row array built
// in showGrid are sized by it.
constexpr int kColumnCount = 14;
constexpr int kTitleColumnWidth = 160;

// The ten entry boxes made by makeField, in the order showEditor mirrors them and
// leaveFocusedField looks for the focus; the action list is not among them.
constexpr StepField kAllFields[] = {
    StepField::Page,  StepField::Addr,     StepField::Data,    StepField::Ok,   StepField::Ng,
    StepField::Times, StepField::Interval, StepField::Comment, StepField::Mask, StepField::Wait};

// Auto-default is off, so a button that takes the focus does not become the dialog's default
// button for Enter.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(96, 32);
    return button;
}

QAction* makeAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

// A hidden field keeps its place, so the others do not move with the action.
void keepPlaceWhenHidden(QWidget* widget) {
    // sizePolicy returns a copy, so the changed policy has to be set back on the widget.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace

// Both builders run before the mouse-tracking loop below, because findChildren only finds widgets
// that already exist.
Auto_FrmEditAdjust3::Auto_FrmEditAdjust3(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent)
    : QDialog(parent), ws_(ws), editor_(ws, adjust) {
    setObjectName("Auto_FrmEditAdjust3");
    setWindowTitle("SetAdjustment");
    setModal(true);
    buildLayout();
    buildPopup();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    // Single shot: it fires once, 10 ms after Form_Load starts it, applying the editor's layout
    // from the event loop once exec is running.
    Timer1_->setInterval(10);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        editor_.ApplyLayout();
        showEditor();
    });
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName("Timer2");
    // Repeats every 500 ms until reject stops it, keeping the action list's tooltip current.
    Timer2_->setInterval(500);
    connect(Timer2_, &QTimer::timeout, this, &Auto_FrmEditAdjust3::refreshToolTip);

    // The first mouse movement over an editor without steps adds one.
    setMouseTracking(true);
    // Each child reports moves with no button held and passes its events through eventFilter, so a
    // move over any control reaches firstMouseMove and a double click on Mask is seen before the
    // box handles it.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

Auto_FrmEditAdjust3::~Auto_FrmEditAdjust3() {
    // Hiding the window on its way out moves the focus: a field left then has no editor any more.
    for (QLineEdit* box : InputText_) box->disconnect(this);
}

void Auto_FrmEditAdjust3::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* nameLabel = new QLabel("Name : ", this);
    nameLabel->setObjectName("LblName");
    TxtButName_ = new QLineEdit(this);
    TxtButName_->setObjectName("TxtButName");
    // Each edit goes straight to the editor through SetName; textEdited fires only for typing, not
    // for setText in Form_Load.
    TxtButName_->setMaxLength(StepEditor::kNameLength);
    TxtButName_->setMinimumWidth(360);
    connect(TxtButName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.SetName(text.toStdString()); });
    PicHelp_ = MakeHelpButton(this);
    connect(PicHelp_, &QToolButton::clicked, this,
            [this] { ClsHelpURL::OpenHelpPage(ws_.installation(), kHelpEditorReadme, ws_.messages()); });
    top->addWidget(nameLabel);
    top->addWidget(TxtButName_);
    top->addStretch();
    top->addWidget(PicHelp_);
    outer->addLayout(top);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(2);
    const char* const heads[] = {"Page", "Addr", "Data", "Width(+-)", "Action", "Comment"};
    for (int i = 0; i < 6; ++i) {
        auto* head = new QLabel(heads[i], this);
        // Names run Label2(0) to Label2(5); showEditor relabels only the first four from the
        // current layout.
        head->setObjectName(QString("Label2(%1)").arg(i));
        Label2_[static_cast<std::size_t>(i)] = head;
        fields->addWidget(head, 0, i);
    }
    fields->addWidget(makeField(StepField::Page, 44), 1, 0);
    fields->addWidget(makeField(StepField::Addr, 54), 1, 1);
    fields->addWidget(makeField(StepField::Data, 54), 1, 2);
    // Mask sits under the Width(+-) head; a double click on it opens the detail window through
    // eventFilter.
    fields->addWidget(makeField(StepField::Mask, 76), 1, 3);
    CmbAction_ = new QComboBox(this);
    CmbAction_->setObjectName("CmbAction");
    for (const std::string& action : AdjustActions()) CmbAction_->addItem(qt(action));
    CmbAction_->setMinimumWidth(110);
    // activated fires only on a user choice, not on setCurrentIndex, so showEditor picking the
    // step's action does not re-enter this slot.
    connect(CmbAction_, &QComboBox::activated, this, [this](int index) {
        leaveFocusedField();
        editor_.ChooseAction(CmbAction_->itemText(index).toStdString());
        showEditor();
    });
    fields->addWidget(CmbAction_, 1, 4);
    QLineEdit* comment = makeField(StepField::Comment, 0);
    comment->setMinimumWidth(380);
    fields->addWidget(comment, 1, 5);
    fields->setColumnStretch(5, 1);
    outer->addLayout(fields);

    label1_ = new QLabel("Wait    |  OK Jp  /  NG Jp   |   Times   | Interval |", this);
    label1_->setObjectName("label(1)");
    outer->addWidget(label1_);
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(6);
    numbers->addWidget(makeField(StepField::Wait, 66));
    numbers->addWidget(makeField(StepField::Ok, 56));
    numbers->addWidget(makeField(StepField::Ng, 56));
    numbers->addWidget(makeField(StepField::Times, 66));
    numbers->addWidget(makeField(StepField::Interval, 66));
    numbers->addStretch();
    outer->addLayout(numbers);

    // Starts with no rows; showGrid rebuilds all rows each time, so the model holds nothing the
    // editor does not.
    rows_ = new QStandardItemModel(0, kColumnCount, this);
    for (int column = 0; column < kColumnCount; ++column)
        rows_->setHeaderData(column, Qt::Horizontal, kColumns[column]);
    DBGrid2_ = new QTableView(this);
    DBGrid2_->setObjectName("DBGrid2");
    DBGrid2_->setModel(rows_);
    // Read-only, with one whole row selected at a time; changing the current row is what selects a
    // step.
    DBGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2_->verticalHeader()->setDefaultSectionSize(DBGrid2_->fontMetrics().height() + 6);
    DBGrid2_->verticalHeader()->hide();
    DBGrid2_->horizontalHeader()->setStretchLastSection(true);
    DBGrid2_->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid2_->setMinimumHeight(220);
    connect(DBGrid2_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // showGrid sets the current row by code; while mirroring_ is set that change is
                // ignored, otherwise it would select the step again and recurse into showEditor.
                if (mirroring_ || !current.isValid()) return;
                leaveFocusedField();
                editor_.SelectStep(current.row());
                showEditor();
            });
    outer->addWidget(DBGrid2_, 1);

    auto* buttons = new QHBoxLayout;
    CmdDBa_[0] = makeButton(this, "CmdDBa(1)", "New");
    CmdDBa_[1] = makeButton(this, "CmdDBa(3)", "Delete");
    CmdExit_ = makeButton(this, "CmdExit", "Menu");
    CmdExit_->setToolTip("Return to the menu. ");
    buttons->addWidget(CmdDBa_[0]);
    buttons->addWidget(CmdDBa_[1]);
    buttons->addStretch();
    buttons->addWidget(CmdExit_);
    outer->addLayout(buttons);
    connect(CmdDBa_[0], &QPushButton::clicked, this, [this] {
        leaveFocusedField();
        editor_.New();
        showEditor();
    });
    connect(CmdDBa_[1], &QPushButton::clicked, this, [this] {
        leaveFocusedField();
        editor_.Delete();
        showEditor();
    });
    // Menu goes through reject, which saves through Close and may keep the window open.
    connect(CmdExit_, &QPushButton::clicked, this, &Auto_FrmEditAdjust3::reject);
    resize(980, 560);
}

QLineEdit* Auto_FrmEditAdjust3::makeField(StepField field, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString("InputText(%1)").arg(static_cast<int>(field)));
    // The limit starts at the Check action's length; showEditor sets it for the current action
    // each time it mirrors.
    box->setMaxLength(StepFieldLength(field, ActionLayoutOf("Check")));
    if (width > 0) box->setFixedWidth(width);
    // The filter is a child of the box, so it is deleted together with it.
    box->installEventFilter(new StepKeyFilter(field, box));
    keepPlaceWhenHidden(box);
    InputText_[static_cast<std::size_t>(field)] = box;
    // Each keystroke reaches the editor through TypeField; editingFinished, on focus loss or
    // Return, commits the field through leaveField, and Return also moves on to the next field.
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { editor_.TypeField(field, text.toStdString()); });
    connect(box, &QLineEdit::editingFinished, this, [this, field] { leaveField(field); });
    connect(box, &QLineEdit::returnPressed, this, [this, field] { enterPressed(field); });
    return box;
}

void Auto_FrmEditAdjust3::buildPopup() {
    mnuRight_ = new QMenu(this);
    mnuRight_->setObjectName("mnuRight");
    QAction* add = makeAction(mnuRight_, "mnuNew", "New");
    mnuRight_->addSeparator();
    QAction* copy = makeAction(mnuRight_, "mnuCopy", "Copy");
    QAction* cut = makeAction(mnuRight_, "mnuCut", "Cut");
    mnuPaste_ = makeAction(mnuRight_, "mnuPaste", "Paste");
    mnuPaste_->setEnabled(false);
    // Wraps a StepEditor member function in a slot that first leaves the focused field, then runs
    // the operation, then mirrors the result.
    auto command = [this](void (StepEditor::*operation)()) {
        return [this, operation] {
            leaveFocusedField();
            (editor_.*operation)();
            showEditor();
        };
    };
    connect(add, &QAction::triggered, this, [this] {
        leaveFocusedField();
        editor_.NewBefore();
        showEditor();
    });
    connect(copy, &QAction::triggered, this, command(&StepEditor::Copy));
    connect(cut, &QAction::triggered, this, command(&StepEditor::Cut));
    connect(mnuPaste_, &QAction::triggered, this, command(&StepEditor::Paste));
    // Paste's state is read again just before each popup, and the click point is mapped from
    // viewport to screen coordinates.
    connect(DBGrid2_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuPaste_->setEnabled(editor_.pasteEnabled());
        mnuRight_->popup(DBGrid2_->viewport()->mapToGlobal(at));
    });
}

bool Auto_FrmEditAdjust3::Form_Load() {
    // On failure nothing is filled and no timer starts; the caller then skips exec.
    if (!editor_.Open()) return false;
    TxtButName_->setText(qt(editor_.name()));
    // Index 0 is the fallback; showEditor moves to the step's action when findText finds it.
    CmbAction_->setCurrentIndex(0);
    showEditor();
    refreshToolTip();
    Timer1_->start();
    Timer2_->start();
    return true;
}

void Auto_FrmEditAdjust3::showGrid() {
    rows_->setRowCount(0);
    // Every row shows the same button number and the title now in the name box, not one stored
    // with the step.
    const QString button = QString::number(editor_.buttonNo());
    for (const AdjustStep& step : editor_.steps()) {
        const QString fields[kColumnCount] = {button,
                                              TxtButName_->text(),
                                              QString::number(step.no),
                                              qt(step.page),
                                              qt(step.addr),
                                              qt(step.data),
                                              qt(step.mask),
                                              qt(step.action),
                                              QString::number(step.wait),
                                              QString::number(step.ok),
                                              QString::number(step.ng),
                                              QString::number(step.times),
                                              QString::number(step.interval),
                                              qt(step.comment)};
        QList<QStandardItem*> row;
        for (const QString& field : fields) row << new QStandardItem(field);
        // The tooltip holds the whole title, since the column width is capped below.
        row[1]->setToolTip(fields[1]);
        rows_->appendRow(row);
    }
    DBGrid2_->resizeColumnsToContents();
    // A long button title is cut in its column (whole in its tool tip), so Comment stays in view.
    DBGrid2_->setColumnWidth(1, std::min(DBGrid2_->columnWidth(1), kTitleColumnWidth));
    // A negative current means no step is current, and no row is selected by code.
    if (editor_.current() >= 0) {
        // Column 2 is No.
        const QModelIndex index = rows_->index(editor_.current(), 2);
        DBGrid2_->setCurrentIndex(index);
        DBGrid2_->selectRow(editor_.current());
        DBGrid2_->scrollTo(index);
    }
}

void Auto_FrmEditAdjust3::showEditor() {
    // Held for the whole mirror, so editingFinished from a focused box that gets hidden and
    // currentRowChanged from showGrid are both ignored.
    mirroring_ = true;
    setWindowTitle(qt(editor_.caption()));
    showGrid();
    const ActionLayout& layout = editor_.layout();
    for (const StepField field : kAllFields) {
        QLineEdit* box = InputText(field);
        const QString text = qt(editor_.field(field));
        // A text longer than the field now takes stays as it is; only typing is limited.
        box->setMaxLength(std::max<int>(StepFieldLength(field, layout), static_cast<int>(text.size())));
        // Only changed texts are set, so an unchanged box keeps its cursor and selection.
        if (box->text() != text) box->setText(text);
        // A hidden box keeps its space through keepPlaceWhenHidden, so the visible ones stay where
        // they are.
        box->setVisible(layout.shows(field));
    }
    // Only the Page, Addr, Data and Width heads follow the layout; Action and Comment keep their
    // text.
    for (int i = 0; i < 4; ++i)
        Label2_[static_cast<std::size_t>(i)]->setText(qt(layout.heads[static_cast<std::size_t>(i)]));
    const int action = CmbAction_->findText(qt(editor_.action()));
    // An action not in the list leaves the combo on its previous entry.
    if (action >= 0) CmbAction_->setCurrentIndex(action);
    mnuPaste_->setEnabled(editor_.pasteEnabled());
    refreshToolTip();
    mirroring_ = false;
}

void Auto_FrmEditAdjust3::refreshToolTip() {
    // "Calcu" and "Jump" keep the tooltip of the action before.
    if (const auto tip = ActionToolTip(CmbAction_->currentText().toStdString()))
        CmbAction_->setToolTip(qt(*tip));
}

void Auto_FrmEditAdjust3::leaveField(StepField field) {
    // Ignores the editingFinished that mirroring causes when it hides or refills a focused box.
    if (mirroring_) return;
    editor_.LeaveField(field);
    showEditor();
}

void Auto_FrmEditAdjust3::leaveFocusedField() {
    // At most one box has the focus, so at most one field is committed.
    for (const StepField field : kAllFields)
        if (InputText(field)->hasFocus()) leaveField(field);
}

void Auto_FrmEditAdjust3::enterPressed(StepField field) {
    // NextField chooses the following field under the current layout; its whole text is selected
    // so typing replaces it.
    QLineEdit* next = InputText(NextField(field, editor_.layout()));
    next->setFocus();
    next->selectAll();
}

void Auto_FrmEditAdjust3::openDetailWindow() {
    leaveFocusedField();
    // For an action without a detail window nothing opens; the focused field has already been
    // committed and mirrored.
    const DetailWindow kind = editor_.detailWindow();
    if (kind == DetailWindow::None) return;
    // A modal window on the stack; it keeps its own copy of the current operands in step_.
    Auto_FrmEditAdj3_Box box(ws_.messages(), kind, editor_.operands(), this);
    QLineEdit* mask = InputText(StepField::Mask);
    // Placed 4 pixels below Mask's lower left corner, in screen coordinates.
    box.move(mask->mapToGlobal(QPoint(0, mask->height() + 4)));
    // Only OK with operands changes the step; after Cancel the step stays as it was, and the
    // controls are mirrored either way.
    if (box.exec() == QDialog::Accepted && box.operands()) editor_.ApplyOperands(*box.operands());
    showEditor();
}

void Auto_FrmEditAdjust3::firstMouseMove() {
    // Acts only on an empty step list, so once a step exists further moves do nothing.
    if (!editor_.steps().empty()) return;
    editor_.AddBlankStep();
    showEditor();
}

bool Auto_FrmEditAdjust3::eventFilter(QObject* watched, QEvent* event) {
    // Seen for every filtered child and not consumed, so the child still gets the move.
    if (event->type() == QEvent::MouseMove) firstMouseMove();
    // The double click on Mask is consumed, so the box does not also handle it, for example by
    // selecting a word.
    if (event->type() == QEvent::MouseButtonDblClick && watched == InputText(StepField::Mask)) {
        openDetailWindow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Auto_FrmEditAdjust3::mouseMoveEvent(QMouseEvent* event) {
    firstMouseMove();
    QDialog::mouseMoveEvent(event);
}

void Auto_FrmEditAdjust3::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter belong to the fields: neither closes the editor.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void Auto_FrmEditAdjust3::reject() {
    leaveFocusedField();
    // Before Close, the editor gets the name exactly as the box now shows it.
    editor_.SetName(TxtButName_->text().toStdString());
    // A refused save keeps the editor open.
    if (!editor_.Close()) return;
    // The timers stop only when closing goes ahead; after a refused Close both keep running.
    Timer1_->stop();
    Timer2_->stop();
    QDialog::reject();
}

}  // namespace tovme
