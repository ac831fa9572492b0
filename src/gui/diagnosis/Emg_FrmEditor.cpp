/*
 * Dialog that edits EMG/Service data held in an EmgEditor. showData copies the editor's model
 * name, item lines, hidden history lines and deck type into the widgets, and takeData copies the
 * widgets back, so LOAD and SAVE first take what is on screen. Each key typed in the item grid
 * goes through EmgFieldKey, which decides per field kind whether it is accepted, beeps or moves
 * the focus. The history lines sit in a hidden area only so they go back into the file as loaded.
 * The file-open dialog is a replaceable function object with a default set in the constructor.
 */
#include "gui/diagnosis/Emg_FrmEditor.h"

#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

constexpr int kDialogTitle = 4177;  // "The data base open."

// Returns the three fields of a line in column order (page, address, count). showData and takeData
// both use it, so grid column c always maps to the same member in both directions.
std::array<std::string*, 3> lineFields(EmgLine& line) {
    return {&line.page, &line.address, &line.count};
}

}  // namespace

Emg_FrmEditor::Emg_FrmEditor(Workstation& ws, DiagnosisState& state, QWidget* parent)
    : QDialog(parent), ws_(ws), editor_(ws, state) {
    setObjectName("Emg_FrmEditor");
    setWindowTitle("Service / EMG Data Editor");
    setModal(true);
    chooseFile_ = [this](const std::filesystem::path& folder, const QString& name, const QString& title)
        -> std::optional<std::filesystem::path> {
        ScreenFileRequest request;
        request.objectName = "EmgFileDialog";
        request.caption = title;
        // With an empty preset name the dialog starts in the folder itself; otherwise it starts at
        // folder/name.
        request.start = name.isEmpty() ? folder : folder / name.toStdString();
        request.filter = "TovmeW EMG/Service(*.emg)";
        // The preset name is the model name without ".emg": the default extension makes it stand for
        // the file, so Open is ready at once.
        request.defaultSuffix = "emg";
        return ChooseScreenPath(this, request);
    };
    buildLayout();
}

void Emg_FrmEditor::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    auto* title = new QLabel("Service / EMG Data Editor", this);
    title->setObjectName("LblTitle");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet("color: #000080;");
    outer->addWidget(title);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel("ModelName", this);
    nameLabel->setObjectName("LbModelName");
    modelName_ = new QLineEdit(this);
    modelName_->setObjectName("TxtModelName");
    modelName_->setMinimumWidth(180);
    // textEdited fires only on user edits, so the editor follows each keystroke while showData's
    // setText does not feed back into it.
    connect(modelName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.modelName = text.toStdString(); });
    // When the box is left, ModelNameLeft may rewrite the name, and the box is refilled with the
    // editor's result.
    connect(modelName_, &QLineEdit::editingFinished, this, [this] {
        editor_.modelName = modelName_->text().toStdString();
        editor_.ModelNameLeft();
        modelName_->setText(qt(editor_.modelName));
    });
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(modelName_);
    nameRow->addStretch();
    outer->addLayout(nameRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    const char* heads[] = {"Name", "Page", "Addr", "Byte"};
    for (int c = 0; c < 4; ++c) {
        auto* head = new QLabel(heads[c], this);
        head->setObjectName(indexed("LbHead", c));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        grid->addWidget(head, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    for (int row = 0; row < kEmgItems; ++row) {
        rowNames_[row] = new QLabel(this);
        rowNames_[row]->setObjectName(indexed("LbName", row));
        grid->addWidget(rowNames_[row], row + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // Fields are numbered row-major, three per row: row 2, column 1 is index 7. kindOf,
            // eventFilter and LoadAtItem all rely on this numbering.
            const int index = row * 3 + c;
            auto* field = new QLineEdit(this);
            field->setObjectName(indexed("TxtText", index));
            // No maximum length: a damaged file's overlong field is shown whole, never cut (the
            // keys keep typed fields to their width, and SAVE refuses an overlong one).
            field->setFixedWidth(56);
            field->setAlignment(Qt::AlignCenter);
            // The dialog's eventFilter sees each key press in these fields before the line edit
            // does.
            field->installEventFilter(this);
            fields_[index] = field;
            grid->addWidget(field, row + 1, c + 1);
        }
    }
    grid->setColumnStretch(0, 1);
    outer->addLayout(grid);

    auto* deckRow = new QHBoxLayout;
    auto* deckLabel = new QLabel("Mechanics Deck", this);
    deckLabel->setObjectName("LbMDtype");
    deckType_ = new QLineEdit(this);
    deckType_->setObjectName("Txt_MDtype");
    deckType_->setMaxLength(1);
    deckType_->setFixedWidth(56);
    deckType_->setAlignment(Qt::AlignCenter);
    // Upper-cases any text, typed or set. The setText call fires textChanged again, but the second
    // pass finds the text already upper-case and stops.
    connect(deckType_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) deckType_->setText(upper);
    });
    deckRow->addWidget(deckLabel);
    deckRow->addWidget(deckType_);
    deckRow->addStretch();
    outer->addLayout(deckRow);

    // The history lines of the file: kept as loaded, never shown.
    auto* history = new QWidget(this);
    history->setObjectName("HistoryArea");
    auto* historyGrid = new QGridLayout(history);
    for (int line = 0; line < kEmgHistoryLines; ++line) {
        historyNames_[line] = new QLabel(history);
        historyNames_[line]->setObjectName(indexed("LbHistory", line));
        historyGrid->addWidget(historyNames_[line], line, 0);
        for (int c = 0; c < 3; ++c) {
            history_[line * 3 + c] = new QLineEdit(history);
            history_[line * 3 + c]->setObjectName(indexed("TxtHistory", line * 3 + c));
            historyGrid->addWidget(history_[line * 3 + c], line, c + 1);
        }
    }
    history->hide();
    outer->addWidget(history);

    auto* buttons = new QHBoxLayout;
    // With autoDefault off, none of these buttons becomes the dialog's default when focused, so
    // Enter does not click them.
    const auto button = [this, buttons](int index, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(indexed("CmdKey", index));
        b->setToolTip(tip);
        b->setMinimumWidth(120);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    auto* save = button(0, "MAKE / SAVE", "The file name is decided depending on the model name. ");
    auto* load = button(1, "LOAD", "Load Emg File");
    auto* toMenu = button(2, "To Menu", "Return to the menu. ");
    connect(save, &QPushButton::clicked, this, &Emg_FrmEditor::save);
    connect(load, &QPushButton::clicked, this, &Emg_FrmEditor::load);
    connect(toMenu, &QPushButton::clicked, this, &QDialog::accept);
    outer->addLayout(buttons);
}

void Emg_FrmEditor::Form_Load() {
    // Row captions come in the workstation language. History captions are numbered from 1, e.g.
    // line index 2 reads "History 3".
    const auto names = EmgEditorRowNames(ws_.language);
    for (int row = 0; row < kEmgItems; ++row) rowNames_[row]->setText(qt(names[row]));
    const char* history = ws_.language == Language::Japanese ? "履歴 " : "History ";
    for (int line = 0; line < kEmgHistoryLines; ++line)
        historyNames_[line]->setText(QString("%1%2").arg(QString::fromUtf8(history)).arg(line + 1));
    showData();
}

// Column 0 is a page and column 1 an address. Column 2 is a count, but on the head-hours row it
// gets its own kind. Example: field 7 gives 7 % 3 = 1, so Address; field 3 * kEmgHeadHours + 2
// gives HeadHoursCount.
EmgFieldKind Emg_FrmEditor::kindOf(int field) {
    switch (field % 3) {
        case 0:
            return EmgFieldKind::Page;
        case 1:
            return EmgFieldKind::Address;
        default:
            return field / 3 == kEmgHeadHours ? EmgFieldKind::HeadHoursCount : EmgFieldKind::Count;
    }
}

bool Emg_FrmEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the item grid are handled here; other events and other widgets go to the
    // default filter.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto it = std::find(fields_.begin(), fields_.end(), watched);
    if (it == fields_.end()) return QDialog::eventFilter(watched, event);
    const int index = static_cast<int>(it - fields_.begin());
    auto* key = static_cast<QKeyEvent*>(event);
    // Each key is reduced to one char for EmgFieldKey: Enter becomes '\r', Backspace '\b',
    // printable ASCII itself, and any other printable character '\x01'. Non-text keys such as
    // arrows and Tab reach the line edit unfiltered.
    char typed = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = '\r';
    else if (key->key() == Qt::Key_Backspace)
        typed = '\b';
    else if (key->text().size() == 1 && key->text()[0].unicode() >= 0x20 && key->text()[0].unicode() < 0x7F)
        typed = static_cast<char>(key->text()[0].unicode());
    else if (!key->text().isEmpty() && key->text()[0].isPrint())
        typed = '\x01';  // a character no field takes
    else
        return QDialog::eventFilter(watched, event);  // cursor keys, Tab, ...

    QLineEdit* field = fields_[index];
    // EmgFieldKey gets the field's whole text and returns the new whole text. The caret position
    // and selection play no part, and setText replaces the text in full.
    const EmgKeyResult result = EmgFieldKey(kindOf(index), field->text().toStdString(), typed);
    if (!result.accepted) {
        if (result.beep) QApplication::beep();
        // Returning true consumes the key, so the line edit never inserts it itself.
        return true;
    }
    field->setText(qt(result.text));
    // Focus moves to the next index, wrapping from the last field to the first. For example, row
    // 0's count (index 2) goes to row 1's page (index 3).
    if (result.moveFocus) fields_[(index + 1) % fields_.size()]->setFocus(Qt::TabFocusReason);
    return true;
}

void Emg_FrmEditor::showData() {
    modelName_->setText(qt(editor_.modelName));
    for (int row = 0; row < kEmgItems; ++row) {
        const auto values = lineFields(editor_.data.items[row]);
        for (int c = 0; c < 3; ++c) fields_[row * 3 + c]->setText(qt(*values[c]));
    }
    for (int line = 0; line < kEmgHistoryLines; ++line) {
        const auto values = lineFields(editor_.data.history[line]);
        for (int c = 0; c < 3; ++c) history_[line * 3 + c]->setText(qt(*values[c]));
    }
    deckType_->setText(qt(editor_.data.deckType));
}

void Emg_FrmEditor::takeData() {
    editor_.modelName = modelName_->text().toStdString();
    for (int row = 0; row < kEmgItems; ++row) {
        const auto values = lineFields(editor_.data.items[row]);
        for (int c = 0; c < 3; ++c) *values[c] = fields_[row * 3 + c]->text().toStdString();
    }
    for (int line = 0; line < kEmgHistoryLines; ++line) {
        const auto values = lineFields(editor_.data.history[line]);
        for (int c = 0; c < 3; ++c) *values[c] = history_[line * 3 + c]->text().toStdString();
    }
    editor_.data.deckType = deckType_->text().toStdString();
}

void Emg_FrmEditor::load() {
    // The typed values are put into the editor before the file dialog opens.
    takeData();
    const auto chosen = chooseFile_(editor_.selfTestFolder(), modelName_->text(),
                                    qt(LocalText(ws_.language, kDialogTitle)));
    // A cancelled dialog passes an empty path to Load. The screen is refreshed only when Load
    // returns true.
    if (editor_.Load(chosen.value_or(std::filesystem::path()))) showData();
}

bool Emg_FrmEditor::LoadAtItem(const std::filesystem::path& file, int item) {
    if (!editor_.Load(file)) return false;
    showData();
    // The item is 1-based: item 1 focuses field 0 and item 3 focuses field 6. Zero or out-of-range
    // values load the file without moving the focus.
    if (item >= 1 && item <= kEmgItems) {
        QLineEdit* page = fields_[static_cast<std::size_t>((item - 1) * 3)];
        page->setFocus();
        page->selectAll();
    }
    return true;
}

void Emg_FrmEditor::save() {
    // Save works from the editor's data, so the widget contents are copied in first.
    takeData();
    editor_.Save();
}

}  // namespace tovme
