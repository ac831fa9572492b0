/*
 * Builds a tool window that drives a SimulatedUnit and mirrors its state. A connected box and
 * delay spin box sit on top, a scrolling grid of switch buttons below, and tabs for memory,
 * received key commands and faults under that. Controls write straight to the unit. A 200 ms
 * timer, running only while the window is shown, reads the unit back through refresh(), or through
 * rebuildSwitches() when the unit's file differs from the one the buttons were built for.
 * switchButtons_ and switchNames_ are filled together, so an index names the same switch in both.
 */
#include "gui/simulator/FrmSimulator.h"

#include "core/switchcheck/SimulatedSwitches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tovme {

namespace {

constexpr int kSwitchColumns = 3;
const QColor kChanged("#ffe080");

// Upper-case hex without padding: 10 gives "A", 255 gives "FF".
QString pageName(int physical) {
    return QString::number(physical, 16).toUpper();
}

QString faultText(const UnitFault& fault) {
    const QString code = QString::number(fault.code);
    // A remaining count of 0 shows as "always"; 3 shows as "3 more".
    const QString times = fault.remaining == 0 ? "always" : QString("%1 more").arg(fault.remaining);
    switch (fault.kind) {
        case UnitFaultKind::Read:
            // Page 2, address 5, code -4, remaining 0 reads "Read fails at 2:05 with -4 (always)".
            return QString("Read fails at %1:%2 with %3 (%4)")
                .arg(pageName(fault.page), QString("%1").arg(fault.address, 2, 16, QChar('0')).toUpper(),
                     code, times);
        case UnitFaultKind::Write:
            return QString("Write fails at %1:%2 with %3 (%4)")
                .arg(pageName(fault.page), QString("%1").arg(fault.address, 2, 16, QChar('0')).toUpper(),
                     code, times);
        case UnitFaultKind::Page:
            return QString("Page %1 does not change, %2 (%3)").arg(pageName(fault.page), code, times);
        case UnitFaultKind::Drop:
            return QString("A write to %1:%2 is lost without a word (%3)")
                .arg(pageName(fault.page), QString("%1").arg(fault.address, 2, 16, QChar('0')).toUpper(), times);
    }
    // Reached only for a kind outside the four cases; such a fault lists as an empty line.
    return {};
}

}  // namespace

FrmSimulator::FrmSimulator(SimulatedUnit& unit, std::function<std::vector<UnitSwitch>()> modelSwitches,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), unit_(unit), modelSwitches_(std::move(modelSwitches)) {
    setObjectName("FrmSimulator");
    setWindowTitle("Simulated camcorder");
    auto* outer = new QVBoxLayout(this);

    // The camcorder's file on a line of its own: a long path never widens the panel.
    file_ = new QLabel(this);
    file_->setObjectName("LblFile");
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ignored lets the layout give the label less width than its text needs; the rest of the text
    // is cut.
    file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    outer->addWidget(file_);

    auto* top = new QHBoxLayout;
    connected_ = new QCheckBox("Connected", this);
    connected_->setObjectName("ChkConnected");
    connect(connected_, &QCheckBox::toggled, this, [this](bool on) {
        // The comparison keeps refresh() setting the box from the unit from echoing the same state
        // back through setConnected on every tick.
        if (on != unit_.state().connected) unit_.setConnected(on);
    });
    top->addWidget(connected_);
    top->addStretch();
    top->addWidget(new QLabel("Bus delay (ms):", this));
    delay_ = new QSpinBox(this);
    delay_->setObjectName("SpnDelay");
    delay_->setRange(0, 1000);
    connect(delay_, &QSpinBox::valueChanged, this, [this](int ms) {
        // As with the checkbox, only a value that differs from the unit's is written back.
        if (ms != unit_.state().delayMs) unit_.update([ms](SimulatedUnitState& s) { s.delayMs = ms; });
    });
    top->addWidget(delay_);
    outer->addLayout(top);

    // Narrow enough to stand beside the screens: the switches on top, the rest on tabs below.
    outer->addWidget(buildSwitches(), 2);
    sections_ = new QTabWidget(this);
    sections_->setObjectName("TabSections");
    sections_->addTab(buildMemory(), "Memory");
    sections_->addTab(buildLog(), "Key commands");
    sections_->addTab(buildFaults(), "Faults");
    outer->addWidget(sections_, 3);

    timer_ = new QTimer(this);
    // The timer is created stopped; showEvent starts it and hideEvent stops it, so a hidden panel
    // does not poll.
    timer_->setInterval(200);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Another model's camcorder plugged in: its switches.
        if (unit_.file() != shownFile_)
            rebuildSwitches();
        else
            refresh();
    });
    // The panel's place and size are the SimulatorPanel's.
}

void FrmSimulator::hideFaults() {
    // faults_ sits directly in the Faults page, so its parent widget finds the tab; once removed,
    // indexOf gives -1 and a second call does nothing.
    if (const int tab = sections_->indexOf(faults_->parentWidget()); tab >= 0) sections_->removeTab(tab);
}

QWidget* FrmSimulator::buildSwitches() {
    auto* box = new QGroupBox("Switches", this);
    auto* layout = new QVBoxLayout(box);
    latch_ = new QCheckBox("latch (a click keeps the switch pressed until the next click)", box);
    // The long caption is cut rather than widening the panel; the tooltip keeps it readable in
    // full.
    latch_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    latch_->setToolTip(latch_->text());
    latch_->setObjectName("ChkLatch");
    layout->addWidget(latch_);
    // However many switches a model has, they scroll rather than widen or lengthen the panel.
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName("ScrSwitches");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    switchArea_ = new QWidget(scroll);
    switchGrid_ = new QGridLayout(switchArea_);
    switchGrid_->setSpacing(3);
    switchGrid_->setContentsMargins(0, 0, 0, 0);
    // Top alignment keeps a few buttons at the top of the scroll area instead of spreading them
    // over its height.
    switchGrid_->setAlignment(Qt::AlignTop);
    scroll->setWidget(switchArea_);
    layout->addWidget(scroll, 1);
    auto* releaseAll = new QPushButton("Release all", box);
    releaseAll->setObjectName("CmdReleaseAll");
    connect(releaseAll, &QPushButton::clicked, this, [this] {
        unit_.releaseAllSwitches();
        // Called at once so the buttons clear without waiting for the next timer tick.
        refresh();
    });
    layout->addWidget(releaseAll, 0, Qt::AlignLeft);
    return box;
}

QWidget* FrmSimulator::buildFaults() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    faultKind_ = new QComboBox(box);
    faultKind_->setObjectName("CboFaultKind");
    // The order matches the cases in injectFault: index 2 falls to its default branch and becomes
    // a page fault.
    faultKind_->addItems({"Read fails", "Write fails", "Page does not change"});
    grid->addWidget(faultKind_, 0, 0, 1, 4);
    const auto hexBox = [box](const char* name, int digits) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setMaxLength(digits);
        // Accepts one to `digits` hex digits; the box can still be emptied while editing, and
        // injectFault then reads it as 0.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString("[0-9A-Fa-f]{1,%1}").arg(digits)), edit));
        edit->setText("0");
        return edit;
    };
    grid->addWidget(new QLabel("Page", box), 1, 0);
    faultPage_ = hexBox("TxtFaultPage", 2);
    grid->addWidget(faultPage_, 1, 1);
    grid->addWidget(new QLabel("Address", box), 1, 2);
    faultAddress_ = hexBox("TxtFaultAddress", 2);
    grid->addWidget(faultAddress_, 1, 3);
    grid->addWidget(new QLabel("Code", box), 2, 0);
    faultCode_ = new QComboBox(box);
    faultCode_->setObjectName("CboFaultCode");
    const char* const names[] = {
        "memory",      "not connected", "write error",      "read error",          "busy",
        "acknowledge", "data format",   "page not changed", "address not changed", "data not changed"};
    // Codes run from -1 to -10 with names[-code - 1] as label, so -4 takes names[3], "read error";
    // the code is stored as item data for injectFault.
    for (int code = -1; code >= -10; --code)
        faultCode_->addItem(QString("%1 %2").arg(code).arg(names[-code - 1]), code);
    // Index 3 holds -4, "read error", the starting code.
    faultCode_->setCurrentIndex(3);
    grid->addWidget(faultCode_, 2, 1, 1, 3);
    auto* inject = new QPushButton("Inject", box);
    inject->setObjectName("CmdInject");
    connect(inject, &QPushButton::clicked, this, &FrmSimulator::injectFault);
    grid->addWidget(inject, 3, 0, 1, 2);
    auto* clear = new QPushButton("Clear faults", box);
    clear->setObjectName("CmdClearFaults");
    connect(clear, &QPushButton::clicked, this, [this] {
        unit_.clearFaults();
        refreshFaults();
    });
    grid->addWidget(clear, 3, 2, 1, 2);
    faults_ = new QListWidget(box);
    faults_->setObjectName("LstFaults");
    grid->addWidget(faults_, 4, 0, 1, 4);
    return box;
}

QWidget* FrmSimulator::buildLog() {
    auto* logBox = new QWidget(this);
    auto* logLayout = new QVBoxLayout(logBox);
    log_ = new QPlainTextEdit(logBox);
    log_->setObjectName("TxtKeyLog");
    log_->setReadOnly(true);
    // Only the last 2000 lines are kept; older ones drop off the top as refreshLog appends.
    log_->setMaximumBlockCount(2000);
    logLayout->addWidget(log_);
    return logBox;
}

QWidget* FrmSimulator::buildMemory() {
    auto* memoryBox = new QWidget(this);
    auto* memoryLayout = new QVBoxLayout(memoryBox);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel("Page", memoryBox));
    memoryPage_ = new QComboBox(memoryBox);
    memoryPage_->setObjectName("CboPage");
    connect(memoryPage_, &QComboBox::currentIndexChanged, this, [this] { refreshMemory(); });
    pageRow->addWidget(memoryPage_);
    pageRow->addWidget(new QLabel("(read only; changed bytes marked)", memoryBox), 1);
    memoryLayout->addLayout(pageRow);
    // Row r, column c holds address r*16 + c, matching the row headers "00" to "F0" and the column
    // headers "0" to "F".
    memory_ = new QTableWidget(16, 16, memoryBox);
    memory_->setObjectName("GrdMemory");
    memory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Two hex digits a cell in a slightly smaller font: the 16 columns fit a narrow panel.
    QFont small = memory_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    memory_->setFont(small);
    QStringList headers;
    for (int i = 0; i < 16; ++i) headers << QString::number(i, 16).toUpper();
    memory_->setHorizontalHeaderLabels(headers);
    QStringList rows;
    for (int i = 0; i < 16; ++i) rows << QString::number(i, 16).toUpper() + "0";
    memory_->setVerticalHeaderLabels(rows);
    memory_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    memory_->horizontalHeader()->setDefaultSectionSize(23);
    memory_->horizontalHeader()->setMinimumSectionSize(18);
    memory_->verticalHeader()->setDefaultSectionSize(18);
    // All 256 items are made once here; refreshMemory only changes their text and background and
    // expects every cell to have one.
    for (int i = 0; i < 256; ++i) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        memory_->setItem(i / 16, i % 16, item);
    }
    memoryLayout->addWidget(memory_);
    return memoryBox;
}

void FrmSimulator::rebuildSwitches() {
    // Recording the file here is what stops the timer from rebuilding again on its next tick.
    shownFile_ = unit_.file();
    // Switches of the model's table that the unit lacks are given to it before the buttons are
    // built, so they get buttons too.
    if (modelSwitches_) AddMissingSwitches(unit_, modelSwitches_());
    // Old buttons are deleted once control returns to the event loop; both lists are cleared
    // together so their indexes stay paired.
    for (QPushButton* button : switchButtons_) button->deleteLater();
    switchButtons_.clear();
    switchNames_.clear();
    const auto& switches = unit_.state().switches;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(switches[i].name), switchArea_);
        button->setObjectName(QString("CmdSwitch(%1)").arg(i));
        button->setCheckable(true);
        // The column's width is the panel's: a long name is cut, never the panel widened.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(60);
        // Page 10, address 0x3 and value 0x80 give "A:03 reads 80"; address and value are two
        // lower-case hex digits.
        button->setToolTip(QString("%1:%2 reads %3")
                               .arg(pageName(switches[i].page))
                               .arg(switches[i].address, 2, 16, QChar('0'))
                               .arg(switches[i].value, 2, 16, QChar('0')));
        // Held while the mouse is down; the click itself is handled here, not by the check state.
        connect(button, &QPushButton::pressed, this, [this, i] { pressed(static_cast<int>(i)); });
        connect(button, &QPushButton::released, this, [this, i] { released(static_cast<int>(i)); });
        // With three columns, switch 7 lands in row 2, column 1.
        switchGrid_->addWidget(button, static_cast<int>(i) / kSwitchColumns,
                               static_cast<int>(i) % kSwitchColumns);
        switchButtons_.push_back(button);
        switchNames_.push_back(switches[i].name);
    }
    // Sets each new button's checked state from the unit.
    refresh();
}

void FrmSimulator::pressed(int index) {
    // The switch is looked up by name in the unit's current list, not by index.
    const std::string& name = switchNames_[static_cast<std::size_t>(index)];
    const auto& switches = unit_.state().switches;
    const auto it =
        std::find_if(switches.begin(), switches.end(), [&](const UnitSwitch& s) { return s.name == name; });
    // With latch on, a press on a switch already pressed releases it; otherwise, or when the name
    // is no longer found, the switch is pressed.
    if (latch_->isChecked() && it != switches.end() && it->pressed)
        unit_.releaseSwitch(name);
    else
        unit_.pressSwitch(name);
}

void FrmSimulator::released(int index) {
    // Without latch the switch is held only between press and release; with latch the release
    // leaves the unit alone.
    if (!latch_->isChecked()) unit_.releaseSwitch(switchNames_[static_cast<std::size_t>(index)]);
    // The button shows the camcorder's state, not Qt's idea of a checked button.
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void FrmSimulator::injectFault() {
    // Both fields are hex; an empty field gives 0.
    const int page = faultPage_->text().toInt(nullptr, 16);
    const int address = faultAddress_->text().toInt(nullptr, 16);
    // The item data holds the code itself, from -1 to -10.
    const auto code = static_cast<std::int16_t>(faultCode_->currentData().toInt());
    switch (faultKind_->currentIndex()) {
        case 0:
            unit_.injectReadFault(page, address, code);
            break;
        case 1:
            unit_.injectWriteFault(page, address, code);
            break;
        default:
            unit_.injectPageFault(page, code);
            break;
    }
    // The list updates at once rather than on the next tick.
    refreshFaults();
}

void FrmSimulator::refresh() {
    const SimulatedUnitState& state = unit_.state();
    // Only the file name shows, not its directory; an empty path reads "(not saved)".
    file_->setText(unit_.file().empty() ? QString("(not saved)")
                                        : QString::fromStdString(unit_.file().filename().string()));
    connected_->setChecked(state.connected);
    // Left alone while focused, so polling every 200 ms does not overwrite a value being typed.
    if (!delay_->hasFocus()) delay_->setValue(state.delayMs);
    // Each button is matched to the unit's switch by name; a switch no longer present shows as
    // released.
    for (std::size_t i = 0; i < switchButtons_.size(); ++i) {
        const auto it = std::find_if(state.switches.begin(), state.switches.end(),
                                     [&](const UnitSwitch& s) { return s.name == switchNames_[i]; });
        const bool on = it != state.switches.end() && it->pressed;
        switchButtons_[i]->setChecked(on);
        switchButtons_[i]->setStyleSheet(on ? "background: #00ffff;" : "");
    }
    refreshFaults();
    refreshLog();
    refreshMemory();
}

void FrmSimulator::refreshFaults() {
    QStringList lines;
    for (const UnitFault& fault : unit_.state().faults) lines << faultText(fault);
    QStringList shown;
    for (int i = 0; i < faults_->count(); ++i) shown << faults_->item(i)->text();
    // Equal lists leave the widget untouched, keeping its selection and scroll position across
    // timer ticks.
    if (shown == lines) return;
    faults_->clear();
    faults_->addItems(lines);
}

void FrmSimulator::refreshLog() {
    const auto& commands = unit_.keyCommands();
    // A list shorter than what was already logged means it shrank, so the log is cleared and
    // rewritten from the first command.
    if (commands.size() < logged_) {
        log_->clear();
        logged_ = 0;
    }
    // logged_ counts the commands already shown, so each tick appends only new ones.
    for (; logged_ < commands.size(); ++logged_) {
        const UnitKeyCommand& c = commands[logged_];
        // A command reads like "09:05:07.042  Start 3,1"; "Stop " is padded to the width of
        // "Start" so the numbers line up.
        log_->appendPlainText(QString("%1:%2:%3.%4  %5 %6,%7")
                                  .arg(c.time.hour, 2, 10, QChar('0'))
                                  .arg(c.time.minute, 2, 10, QChar('0'))
                                  .arg(c.time.second, 2, 10, QChar('0'))
                                  .arg(c.time.millisecond, 3, 10, QChar('0'))
                                  .arg(c.start ? "Start" : "Stop ")
                                  .arg(c.command)
                                  .arg(c.subCommand));
    }
}

void FrmSimulator::refreshMemory() {
    const SimulatedUnitState& state = unit_.state();
    QList<int> pages;
    for (const auto& entry : state.pages) pages << entry.first;
    QList<int> listed;
    for (int i = 0; i < memoryPage_->count(); ++i) listed << memoryPage_->itemData(i).toInt();
    // The page list is rebuilt only when the unit's pages differ. It keeps the chosen page if it
    // still exists and falls back to the first otherwise. Signals are blocked so the rebuild does
    // not re-enter refreshMemory.
    if (listed != pages) {
        const int current = memoryPage_->currentData().isValid() ? memoryPage_->currentData().toInt() : 0;
        memoryPage_->blockSignals(true);
        memoryPage_->clear();
        for (int page : pages) memoryPage_->addItem("Page " + pageName(page), page);
        memoryPage_->setCurrentIndex(std::max(0, static_cast<int>(pages.indexOf(current))));
        memoryPage_->blockSignals(false);
    }
    // With no pages at all the grid is left as it was.
    if (!memoryPage_->currentData().isValid()) return;
    const int page = memoryPage_->currentData().toInt();
    const auto now = std::chrono::steady_clock::now();
    // A change of page clears every mark instead of marking each byte that differs from the
    // previous page.
    const bool samePage = page == shownPage_;
    shownPage_ = page;
    for (int a = 0; a < 256; ++a) {
        const int byte = state.byteAt(page, a);
        if (!samePage) {
            changedAt_[static_cast<std::size_t>(a)] = {};
        } else if (byte != lastBytes_[static_cast<std::size_t>(a)]) {
            changedAt_[static_cast<std::size_t>(a)] = now;
        }
        lastBytes_[static_cast<std::size_t>(a)] = byte;
        QTableWidgetItem* item = memory_->item(a / 16, a % 16);
        // A negative byte shows as an empty cell.
        item->setText(byte < 0 ? QString() : QString("%1").arg(byte, 2, 16, QChar('0')).toUpper());
        const auto since = changedAt_[static_cast<std::size_t>(a)];
        // A default time point means no change seen; otherwise a byte changed 2.5 s ago is still
        // marked under the 3 s kChangeMark, one changed 3.2 s ago is not.
        const bool marked = since != std::chrono::steady_clock::time_point{} && now - since < kChangeMark;
        item->setBackground(marked ? QBrush(kChanged) : QBrush());
    }
}

void FrmSimulator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rebuilding on each show picks up a model change made while the panel was hidden, before
    // polling starts.
    rebuildSwitches();
    timer_->start();
}

void FrmSimulator::hideEvent(QHideEvent* event) {
    // A hidden panel stops polling; the next showEvent rebuilds before restarting it.
    timer_->stop();
    QWidget::hideEvent(event);
}

}  // namespace tovme
