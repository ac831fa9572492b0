/*
 * Modal, borderless dialog that edits a step's operands in one of four layouts, chosen by
 * DetailWindow: check width, bits, two-byte width, or calculation. None leaves it with no frame
 * and no buttons. Each build function reads starting values from step_ through its Open helper and
 * lays out the widgets. OK gathers the widgets' values into the matching box and passes it to the
 * matching Ok function. A result is stored and the dialog accepted only when that function returns
 * operands. StepKeyFilter limits what can be typed in each field through StepFieldKey.
 */
#include "gui/adjust/Auto_FrmEditAdj3_Box.h"

#include "core/shell/Messages.h"
#include "gui/shell/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

// The filter is parented to the box, so it is deleted with it; every hex box uses the Data field's
// key rules.
QLineEdit* hexBox(QWidget* parent, const QString& name, int length) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setFixedWidth(70);
    box->installEventFilter(new StepKeyFilter(StepField::Data, box));
    return box;
}

}  // namespace

// Only key presses are filtered; every other event goes to the base class.
bool StepKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Arrows, Delete and the like type nothing; Tab moves on.
    if (text.size() != 1 || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const int code = text.at(0).unicode();
    // ASCII keys go through StepFieldKey. Other characters are let through only in the Comment
    // field and refused everywhere else.
    const int typed = code < 0x80 ? StepFieldKey(field_, code) : (field_ == StepField::Comment ? code : 0);
    // Zero means the key is refused: the event is eaten and nothing is typed.
    if (typed == 0) return true;
    // When StepFieldKey gives a different character, that character is inserted into the line edit
    // instead and the original key is eaten.
    if (typed != code) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) box->insert(QString(QChar(typed)));
        return true;
    }
    // The same character is left to the line edit to handle as usual.
    return false;
}

Auto_FrmEditAdj3_Box::Auto_FrmEditAdj3_Box(Messages& messages, DetailWindow kind, const StepOperands& step,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), messages_(messages), kind_(kind), step_(step) {
    setObjectName("Auto_FrmEditAdj3_Box");
    setModal(true);
    // Borderless: a raised edge of its own sets it off from the editor below.
    auto* edge = new QFrame(this);
    edge->setFrameShape(QFrame::Panel);
    edge->setFrameShadow(QFrame::Raised);
    edge->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
    auto* inner = new QVBoxLayout(edge);
    inner->setContentsMargins(8, 6, 8, 8);
    QGroupBox* frame = nullptr;
    // With None no frame is built, so only the raised edge shows.
    switch (kind) {
        case DetailWindow::CheckWidth:
            frame = buildCheckWidth();
            break;
        case DetailWindow::Bit:
            frame = buildBits();
            break;
        case DetailWindow::TwoByte:
            frame = buildTwoByte();
            break;
        case DetailWindow::Calculation:
            frame = buildCalculation();
            break;
        case DetailWindow::None:
            break;
    }
    if (frame) inner->addWidget(frame);
    // Fits the dialog to whichever frame was built.
    adjustSize();
}

QPushButton* Auto_FrmEditAdj3_Box::button(const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Keeps Enter from pressing a button merely because it has focus.
    b->setAutoDefault(false);
    b->setMinimumSize(84, 28);
    return b;
}

// An optional extra button goes before OK. OK goes through okClicked's checks, while Cancel
// rejects at once.
QHBoxLayout* Auto_FrmEditAdj3_Box::okCancel(QPushButton* first) {
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = button("CmdOK", "OK");
    QPushButton* cancel = button("CmdCancel", "Cancel");
    buttons->addStretch();
    if (first) buttons->addWidget(first);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &Auto_FrmEditAdj3_Box::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

// Row 0 holds High and row 1 Low, named "name(0)" and "name(1)"; both boxes take the step's values
// after they are made.
void Auto_FrmEditAdj3_Box::addHighLow(QGroupBox* frame, QGridLayout* grid, std::array<QLineEdit*, 2>& boxes,
                                      const char* name, int length, const std::string& high,
                                      const std::string& low) {
    for (int i = 0; i < 2; ++i) {
        boxes[static_cast<std::size_t>(i)] = hexBox(this, QString("%1(%2)").arg(name).arg(i), length);
        grid->addWidget(new QLabel(i == 0 ? "High" : "Low", frame), i, 0);
        grid->addWidget(boxes[static_cast<std::size_t>(i)], i, 1);
    }
    boxes[0]->setText(qt(high));
    boxes[1]->setText(qt(low));
}

QGroupBox* Auto_FrmEditAdj3_Box::buildCheckWidth() {
    auto* frame = new QGroupBox("Check Witdh  Window ", this);
    frame->setObjectName("FraCheckWidth");
    const CheckWidthBox box = OpenCheckWidth(step_);
    auto* grid = new QGridLayout(frame);
    addHighLow(frame, grid, TxtCheckWidth_, "TxtCheckWidth", 2, box.high, box.low);

    ChkMemory_ = new QCheckBox("Comparison with memory", frame);
    ChkMemory_->setObjectName("ChkMemory");
    grid->addWidget(ChkMemory_, 2, 0, 1, 3);
    FraMemory_ = new QGroupBox("Memory", frame);
    FraMemory_->setObjectName("FraMemory");
    auto* memories = new QGridLayout(FraMemory_);
    // Nine options, M1 to M9, in rows of five: M7 goes to row 1, column 1. Sharing FraMemory_ as
    // parent makes the radio buttons exclusive.
    for (int n = 1; n <= 9; ++n) {
        auto* option = new QRadioButton(QString("M%1").arg(n), FraMemory_);
        option->setObjectName(QString("OptMemory(%1)").arg(n));
        OptMemory_[static_cast<std::size_t>(n - 1)] = option;
        memories->addWidget(option, (n - 1) / 5, (n - 1) % 5);
    }
    grid->addWidget(FraMemory_, 3, 0, 1, 3);
    ChkMemory_->setChecked(box.memory);
    // A memoryNo of 0 ticks none; 1 to 9 tick the option at index n - 1.
    if (box.memoryNo > 0) OptMemory_[static_cast<std::size_t>(box.memoryNo - 1)]->setChecked(true);
    FraMemory_->setVisible(box.memory);
    // Connected to clicked, not toggled, so the setChecked just above does not trigger
    // showMemoryOptions.
    connect(ChkMemory_, &QCheckBox::clicked, this, [this] { showMemoryOptions(); });

    grid->addLayout(okCancel(), 4, 0, 1, 3);
    return frame;
}

void Auto_FrmEditAdj3_Box::showMemoryOptions() {
    const bool ticked = ChkMemory_->isChecked();
    // Ticking the box selects the memory that MemoryOnTick picks for the step.
    if (ticked) OptMemory_[static_cast<std::size_t>(MemoryOnTick(step_) - 1)]->setChecked(true);
    FraMemory_->setVisible(ticked);
    // The window shrinks or grows as the memory frame hides or shows.
    adjustSize();
}

QGroupBox* Auto_FrmEditAdj3_Box::buildBits() {
    auto* frame = new QGroupBox("Bit", this);
    frame->setObjectName("FraBit");
    const BitBox box = OpenBits(step_);
    auto* layout = new QVBoxLayout(frame);
    // Each bit under its number, 7 on the left.
    auto* bits = new QGridLayout;
    bits->setHorizontalSpacing(10);
    // Bit 7 goes in column 0 and bit 0 in column 7.
    for (int i = 7; i >= 0; --i) {
        auto* number = new QLabel(QString::number(i), frame);
        number->setObjectName(QString("LblBit(%1)").arg(i));
        number->setAlignment(Qt::AlignCenter);
        auto* bit = new QCheckBox(frame);
        bit->setObjectName(QString("ChkBit(%1)").arg(i));
        bit->setChecked(box.bits[static_cast<std::size_t>(i)]);
        ChkBit_[static_cast<std::size_t>(i)] = bit;
        bits->addWidget(number, 0, 7 - i, Qt::AlignCenter);
        bits->addWidget(bit, 1, 7 - i, Qt::AlignCenter);
    }
    // The stretch after the eight columns keeps the bits packed to the left.
    bits->setColumnStretch(8, 1);
    layout->addLayout(bits);
    // Check boxes that take turns: exactly one of High and Low is ticked.
    auto* group = new QButtonGroup(frame);
    group->setExclusive(true);
    auto* directions = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* direction = new QCheckBox(i == 0 ? "High" : "Low", frame);
        direction->setObjectName(QString("ChkHiLow(%1)").arg(i));
        ChkHiLow_[static_cast<std::size_t>(i)] = direction;
        group->addButton(direction);
        directions->addWidget(direction);
    }
    // box.high chooses which of the two starts ticked.
    ChkHiLow_[box.high ? 0 : 1]->setChecked(true);
    directions->addStretch();
    layout->addLayout(directions);

    layout->addLayout(okCancel());
    return frame;
}

QGroupBox* Auto_FrmEditAdj3_Box::buildTwoByte() {
    auto* frame = new QGroupBox("2Byte Check Witdh  Window ", this);
    frame->setObjectName("FraTwoByte");
    // Kept as a member, unlike the other boxes, because option clicks change it before OK.
    twoByte_ = OpenTwoByte(step_);
    auto* grid = new QGridLayout(frame);
    addHighLow(frame, grid, TxtWidth_, "TxtWidth", 4, twoByte_.high, twoByte_.low);
    auto* options = new QGroupBox("  Option  ", frame);
    options->setObjectName("FraOption");
    auto* optionLayout = new QVBoxLayout(options);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QCheckBox(i == 0 ? "   Upper" : "   Lower", options);
        option->setObjectName(QString("Chk2UpLow(%1)").arg(i));
        Chk2UpLow_[static_cast<std::size_t>(i)] = option;
        optionLayout->addWidget(option);
        connect(option, &QCheckBox::clicked, this,
                [this, i](bool ticked) { twoByteOptionClicked(i == 0, ticked); });
    }
    grid->addWidget(options, 0, 2, 2, 1);
    // Sets the starting ticks and length limits; setChecked does not emit clicked, so no click
    // loop follows.
    showTwoByteOptions();

    grid->addLayout(okCancel(), 2, 0, 1, 3);
    return frame;
}

void Auto_FrmEditAdj3_Box::twoByteOptionClicked(bool upperOption, bool ticked) {
    // TickTwoByteOption may change both flags, so both boxes are redrawn from its result and a
    // tick it refuses is undone on screen.
    twoByte_ = TickTwoByteOption(twoByte_, upperOption, ticked);
    showTwoByteOptions();
}

void Auto_FrmEditAdj3_Box::showTwoByteOptions() {
    Chk2UpLow_[0]->setChecked(twoByte_.upper);
    Chk2UpLow_[1]->setChecked(twoByte_.lower);
    // What the boxes hold already stays (OK tells a too long text); only typing is limited.
    for (QLineEdit* box : TxtWidth_)
        box->setMaxLength(std::max<int>(twoByte_.digits(), static_cast<int>(box->text().size())));
}

QGroupBox* Auto_FrmEditAdj3_Box::buildCalculation() {
    auto* frame = new QGroupBox("Calculation  Window ", this);
    frame->setObjectName("FraCalculation");
    auto* layout = new QVBoxLayout(frame);
    // Starts with the step's comment, limited to the Comment field's length for a default
    // ActionLayout.
    CalcText_ = new QLineEdit(qt(step_.comment), frame);
    CalcText_->setObjectName("CalcText");
    CalcText_->setMaxLength(StepFieldLength(StepField::Comment, ActionLayout{}));
    CalcText_->setMinimumWidth(320);
    layout->addWidget(CalcText_);
    QPushButton* check = button("CmdFormatCheck", "Format Check");
    connect(check, &QPushButton::clicked, this,
            [this] { CalcFormatCheck(CalcText_->text().toStdString(), messages_); });
    // Cancel is a way out that keeps the step as it was, also while the expression does not pass
    // the check.
    layout->addLayout(okCancel(check));
    return frame;
}

void Auto_FrmEditAdj3_Box::okClicked() {
    // Stays empty for None, so OK then keeps the window open.
    std::optional<StepOperands> result;
    switch (kind_) {
        case DetailWindow::CheckWidth: {
            CheckWidthBox box{TxtCheckWidth_[0]->text().toStdString(),
                              TxtCheckWidth_[1]->text().toStdString(), ChkMemory_->isChecked(), 0};
            for (int n = 1; n <= 9; ++n)
                if (OptMemory_[static_cast<std::size_t>(n - 1)]->isChecked()) box.memoryNo = n;
            result = CheckWidthOk(box, step_, messages_);
            break;
        }
        case DetailWindow::Bit: {
            BitBox box;
            // Bit i is read from ChkBit_[i], the same index it was built under.
            for (std::size_t i = 0; i < 8; ++i) box.bits[i] = ChkBit_[i]->isChecked();
            box.high = ChkHiLow_[0]->isChecked();
            result = BitsOk(box, step_);
            break;
        }
        case DetailWindow::TwoByte: {
            // Starts from twoByte_ so the Upper and Lower flags carry over, and only the two texts
            // are replaced.
            TwoByteBox box = twoByte_;
            box.high = TxtWidth_[0]->text().toStdString();
            box.low = TxtWidth_[1]->text().toStdString();
            result = TwoByteOk(box, step_, messages_);
            break;
        }
        case DetailWindow::Calculation:
            result = CalcOk(CalcText_->text().toStdString(), step_, messages_);
            break;
        case DetailWindow::None:
            break;
    }
    // A mistake keeps the window open; its message has been shown.
    if (!result) return;
    // result_ is set only on success, before accept closes the dialog as accepted.
    result_ = result;
    accept();
}

}  // namespace tovme
