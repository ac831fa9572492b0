/*
 * Edits the rows of a switch table that the SwitchTableMaker already has open. The grid mirrors
 * maker_.rows(), and boxes Text2..Text6 show the selected row. Add, Change and Delete and the two
 * arrows pass the boxes or the current bookmark to the maker, then reload the grid from it.
 * current_ keeps the bookmark of the row the boxes came from, so each reload selects that row
 * again. loading_ stops the selection signals raised during a reload from overwriting it. "To
 * menu" does the final sort and accepts; any other reject closes the maker's file unsorted.
 */
#include "gui/switchcheck/Kce_FrmMkDB.h"

#include "core/shell/KeyCodes.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"
#include "core/switchcheck/SwitchBoxes.h"
#include "gui/shell/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

namespace {

// toStdString yields UTF-8; every box passes through here before it reaches the core helpers.
std::string str(const QString& text) {
    return text.toStdString();
}

}  // namespace

// loadGrid runs while current_ is still empty, so it selects nothing. The selectRow below then
// goes through rowSelected (loading_ is false again), which sets current_ and fills the boxes from
// the last row.
Kce_FrmMkDB::Kce_FrmMkDB(Workstation& ws, SwitchTableMaker& maker, QWidget* parent)
    : QDialog(parent), ws_(ws), maker_(maker) {
    setObjectName("Kce_FrmMkDB");
    setWindowTitle("Data base making");
    buildLayout();
    text_[1]->setText(qt(maker_.title()));
    loadGrid();
    // The last row is current, and the cursor waits in the page box.
    if (!shown_.empty()) grid_->selectRow(static_cast<int>(shown_.size()) - 1);
    text_[3]->setFocus();
}

void Kce_FrmMkDB::buildLayout() {
    const Language language = ws_.language;
    auto* outer = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    // Both arrays are indexed by box number like text_. Entries 0 and 1 are never read for
    // captions, since Text1 gets none, and widths only applies to boxes 3..6.
    const int captions[] = {0, 0, 3035, 3036, 3037, 3038, 3039};
    // The key name has no length limit of its own: its byte width is checked as it is typed.
    const int widths[] = {0, 2, 1, 1, 2, 5, 32767};
    // Text1 spans grid row 0 over four columns. Box i from 2 on sits in row 2 at column 2*(i-2),
    // two columns wide, under its caption in row 1. For example Text4 sits at column 4 and Text6
    // at column 8.
    for (int i = 1; i <= 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text%1").arg(i));
        text_[i] = box;
        // Text1 and Text2 only display; the maker's title and the row number are never typed.
        // Text6 also gets the filter, but eventFilter passes its keys through untouched.
        if (i <= 2) {
            box->setReadOnly(true);
        } else {
            box->setMaxLength(widths[i]);
            box->installEventFilter(this);
        }
        const int column = i == 1 ? 0 : 2 * (i - 2);
        if (i >= 2) boxes->addWidget(new QLabel(qt(LocalText(language, captions[i])), this), 1, column);
        boxes->addWidget(box, i == 1 ? 0 : 2, i == 1 ? 0 : column, 1, i == 1 ? 4 : 2);
    }
    text_[1]->setMinimumWidth(220);
    text_[6]->setMinimumWidth(260);
    for (int i = 2; i <= 5; ++i) text_[i]->setMaximumWidth(90);
    outer->addLayout(boxes);

    // Return walks the cursor page → address → data → name → Add, without pressing any button.
    connect(text_[3], &QLineEdit::returnPressed, this, [this] { text_[4]->setFocus(); });
    connect(text_[4], &QLineEdit::returnPressed, this, [this] { text_[5]->setFocus(); });
    connect(text_[5], &QLineEdit::returnPressed, this, [this] { text_[6]->setFocus(); });
    connect(text_[6], &QLineEdit::returnPressed, this, [this] { add_->setFocus(); });
    // setText does not emit textEdited, so the upper-casing cannot trigger itself again.
    for (int i : {3, 4, 5})
        connect(text_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text != text.toUpper()) text_[i]->setText(text.toUpper());
        });
    // The completion runs when focus leaves the box or Return is pressed, replacing whatever was
    // typed.
    connect(text_[4], &QLineEdit::editingFinished, this,
            [this] { text_[4]->setText(qt(CompleteAddressBox(str(text_[4]->text())))); });
    connect(text_[5], &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString typed = qt(DataBoxAfterTyping(str(text)));
        if (typed != text) text_[5]->setText(typed);
    });
    connect(text_[5], &QLineEdit::editingFinished, this,
            [this] { text_[5]->setText(qt(CompleteDataBox(str(text_[5]->text())))); });
    connect(text_[6], &QLineEdit::textEdited, this, &Kce_FrmMkDB::nameEdited);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With auto-default off, Return in a box only moves focus and never presses a button the
        // dialog would treat as default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    add_ = button("Command2(0)", qt(LocalText(language, 3040)));
    auto* changeButton = button("Command2(1)", qt(LocalText(language, 3041)));
    auto* deleteButton = button("Command3", qt(LocalText(language, 3042)));
    auto* up = button("Command5(0)", QString::fromUtf8("▲"));
    auto* down = button("Command5(1)", QString::fromUtf8("▼"));
    buttons->addStretch();
    auto* toMenuButton = button("Command6", qt(LocalText(language, 1077)));
    toMenuButton->setToolTip("Return to the menu. ");
    connect(add_, &QPushButton::clicked, this, &Kce_FrmMkDB::add);
    connect(changeButton, &QPushButton::clicked, this, &Kce_FrmMkDB::change);
    connect(deleteButton, &QPushButton::clicked, this, &Kce_FrmMkDB::remove);
    connect(up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move(+1); });
    connect(toMenuButton, &QPushButton::clicked, this, &Kce_FrmMkDB::toMenu);
    outer->addLayout(buttons);

    // Five read-only columns, one whole row selectable at a time; rowSelected relies on this to
    // read the first selected row.
    grid_ = new QTableWidget(0, 5, this);
    grid_->setObjectName("DBGrid1");
    grid_->setHorizontalHeaderLabels({"No", "page", "address", "data", "name"});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumHeight(300);
    connect(grid_, &QTableWidget::itemSelectionChanged, this, &Kce_FrmMkDB::rowSelected);
    outer->addWidget(grid_, 1);

    auto* notice = new QLabel("Attention : The changed data is automatically updated. ", this);
    notice->setObjectName("Label8");
    notice->setStyleSheet("color: red;");
    outer->addWidget(notice);
    resize(720, 520);
}

// Only line edits are handled here; in practice these are Text3..Text6, where the filter was
// installed.
bool Kce_FrmMkDB::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its text.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
    // The name box takes every key; its width is checked after the edit in nameEdited.
    if (event->type() != QEvent::KeyPress || box == text_[6]) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete is swallowed in the address and data boxes and reaches only the page box.
    if (key->key() == Qt::Key_Delete) return box != text_[3];
    const QString text = key->text();
    // Keys that carry no text or several characters, and Tab or Backtab, pass unchanged so focus
    // can still move.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || text.size() != 1) return false;
    const int code = text.at(0).unicode();
    // The result decides the key's fate. Characters at or above 256, and those FilterHexKey maps
    // to 0, are dropped. One mapped to itself passes. One mapped to another character is inserted
    // in its place, and textEdited is emitted so the upper-casing and data-box handlers see it.
    const int filtered = code < 256 ? FilterHexKey(code) : 0;
    if (filtered == 0) return true;
    if (filtered == code) return false;
    box->insert(QString(QChar(filtered)));
    emit box->textEdited(box->text());
    return true;
}

// When the name is too wide, it loses its last character and the warning is shown. The shortened
// text is set with setText, which does not re-run this check.
void Kce_FrmMkDB::nameEdited() {
    if (SwitchNameFits(str(text_[6]->text()))) return;
    msgBox(ws_.messages(), SwitchNameTooWideText(ws_.language), MsgButtons::Ok, MsgIcon::Exclamation);
    QString name = text_[6]->text();
    name.chop(1);
    text_[6]->setText(name);
}

// Rebuilds every cell from a fresh copy of the maker's rows. If current_'s bookmark is still
// present, that row is selected again and the boxes are refilled from it. Otherwise the selection
// is cleared and the boxes keep their text.
void Kce_FrmMkDB::loadGrid() {
    loading_ = true;
    shown_ = maker_.rows();
    grid_->setRowCount(static_cast<int>(shown_.size()));
    int selected = -1;
    for (int r = 0; r < static_cast<int>(shown_.size()); ++r) {
        const SwitchRow& row = shown_[static_cast<std::size_t>(r)].row;
        const QString cells[] = {QString::number(row.no), qt(row.page), qt(row.address), qt(row.data),
                                 qt(row.name)};
        for (int c = 0; c < 5; ++c) grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
        // If several records carried the same bookmark, the last one would win.
        if (current_ && shown_[static_cast<std::size_t>(r)].bookmark == *current_) selected = r;
    }
    if (selected >= 0) {
        grid_->selectRow(selected);
        fillBoxes(shown_[static_cast<std::size_t>(selected)].row);
    } else {
        grid_->clearSelection();
    }
    loading_ = false;
}

void Kce_FrmMkDB::rowSelected() {
    if (loading_) return;
    const auto rows = grid_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const auto& record = shown_[static_cast<std::size_t>(rows.front().row())];
    current_ = record.bookmark;
    fillBoxes(record.row);
}

void Kce_FrmMkDB::fillBoxes(const SwitchRow& row) {
    text_[2]->setText(QString::number(row.no));
    text_[3]->setText(qt(row.page));
    text_[4]->setText(qt(row.address));
    text_[5]->setText(qt(row.data));
    text_[6]->setText(qt(row.name));
}

SwitchBoxes Kce_FrmMkDB::boxes() const {
    return {str(text_[1]->text()), str(text_[2]->text()), str(text_[3]->text()),
            str(text_[4]->text()), str(text_[5]->text()), str(text_[6]->text())};
}

// MissingInput leaves the grid untouched and puts the cursor back in the page box. Every other
// result, success or not, writes back the page and reloads the grid.
void Kce_FrmMkDB::afterEdit(SwitchEdit result, const SwitchBoxes& boxes) {
    if (result == SwitchEdit::MissingInput) {
        text_[3]->setFocus();
        return;
    }
    // The table's page, when another was typed.
    text_[3]->setText(qt(boxes.page));
    loadGrid();
}

void Kce_FrmMkDB::add() {
    // typed is a named object, so afterEdit reads the same boxes the maker was given.
    SwitchBoxes typed = boxes();
    afterEdit(maker_.add(typed), typed);
}

void Kce_FrmMkDB::change() {
    SwitchBoxes typed = boxes();
    afterEdit(maker_.change(current_, typed), typed);
}

// An empty number box, as after a previous Delete, sends no bookmark. After a Done, both current_
// and Text2 are cleared, so the reload selects nothing and a second press sends none.
void Kce_FrmMkDB::remove() {
    const std::optional<Bookmark> row = text_[2]->text().isEmpty() ? std::nullopt : current_;
    if (maker_.remove(row) != SwitchEdit::Done) return;
    current_.reset();
    text_[2]->clear();
    loadGrid();
}

// current_ is not changed, so the reload selects the moved row at its new place.
void Kce_FrmMkDB::move(int step) {
    if (!current_) return;
    if (step < 0 ? maker_.moveUp(*current_) : maker_.moveDown(*current_)) loadGrid();
}

// Sets sorted_ before accepting, so a later reject leaves the file to its owner.
void Kce_FrmMkDB::toMenu() {
    sorted_ = true;
    maker_.finalSort();
    accept();
}

// Reached by Escape or the window frame.
void Kce_FrmMkDB::reject() {
    if (!sorted_) maker_.close();
    QDialog::reject();
}

}  // namespace tovme
