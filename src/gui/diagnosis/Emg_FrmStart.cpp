/*
 * The diagnosis screen widget acts as the DiagnosisView of a DiagnosisScreen. The screen object
 * performs Load, Read, Clear and Description, and calls back showValues and setClearing to refresh
 * the value labels, the "?" buttons, the hourglass and the "Now Clearing" notice. A
 * RunRecordWriter is attached to the screen as an observer when the widget is built.
 * RegisterDiagnosis installs menu entries for this screen and for the EMG data editor, and every
 * screen or editor they open shares one DiagnosisState.
 */
#include "gui/diagnosis/Emg_FrmStart.h"

#include "core/shell/Workstation.h"
#include "gui/diagnosis/Emg_FrmEditor.h"
#include "gui/diagnosis/Emg_FrmEmg.h"
#include "gui/shell/QtText.h"
#include "gui/shell/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

// Object names of the item captions, one per row in display order.
constexpr std::array<const char*, kEmgItems> kLabelNames = {"LblEmg1", "LblEmg2", "LblEmgLast", "LblLoad",
                                                            "LblDrum", "LblDew",  "LblPoweron"};
constexpr char kClearTip[] = "Data does not return to the origin when clearing. ";

// A piece shown only now and then keeps its room while hidden, so showing it never grows the window.
void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace

Emg_FrmStart::Emg_FrmStart(Workstation& ws, DiagnosisState& state, std::function<void()> toMenu, QWidget* parent)
    : QWidget(parent),
      ws_(ws),
      screen_(ws, state, this),
      writer_(ws, ws.clock()),
      toMenu_(std::move(toMenu)) {
    setObjectName("Emg_FrmStart");
    setWindowTitle("Diagnosis");
    // The writer observes the screen from construction on, before any Read or Clear can run.
    screen_.addObserver(writer_);
    // By default a description window runs modally; setDescriptionShower replaces this.
    showDescription_ = [](Emg_FrmEmg& window) { window.exec(); };
    buildLayout();
}

Emg_FrmStart::~Emg_FrmStart() = default;

void Emg_FrmStart::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    title_ = new QLabel(this);
    title_->setObjectName("LblTitle");
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title_->setFont(big);
    title_->setStyleSheet("color: #000080;");
    outer->addWidget(title_);

    auto* information = new QFrame(this);
    information->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(information);
    auto* heading = new QLabel("Camcorder Information", information);
    heading->setObjectName("lblTitle1(1)");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 3);
    for (int i = 0; i < kEmgItems; ++i) {
        labels_[i] = new QLabel(information);
        labels_[i]->setObjectName(kLabelNames[i]);
        grid->addWidget(labels_[i], i + 1, 0);
        values_[i] = new QLabel(information);
        values_[i]->setObjectName(indexed("LblAns", i));
        values_[i]->setFrameShape(QFrame::Panel);
        values_[i]->setFrameShadow(QFrame::Sunken);
        values_[i]->setMinimumWidth(150);
        // What is read never widens the window: the column takes its width from the window.
        values_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        values_[i]->setStyleSheet("background: white; padding: 2px 6px;");
        grid->addWidget(values_[i], i + 1, 1);
        // Only the first three rows get a "?" button. It stays hidden until showValues reveals it,
        // and keepPlaceWhenHidden keeps its column width in the meantime.
        if (i < 3) {
            codeButtons_[i] = new QPushButton("?", information);
            codeButtons_[i]->setObjectName(indexed("CmdEmgCall", i));
            codeButtons_[i]->setFixedWidth(28);
            keepPlaceWhenHidden(codeButtons_[i]);
            codeButtons_[i]->hide();
            connect(codeButtons_[i], &QPushButton::clicked, this, [this, i] { openDescription(i); });
            grid->addWidget(codeButtons_[i], i + 1, 2);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 28);
    outer->addWidget(information);

    // The history area of the form: kept, but without a function here.
    auto* history = new QWidget(this);
    history->setObjectName("HistoryArea");
    auto* historyGrid = new QGridLayout(history);
    historyTitle_ = new QLabel(history);
    historyTitle_->setObjectName("lblTitle1(0)");
    historyGrid->addWidget(historyTitle_, 0, 0, 1, 3);
    // Six placeholder history rows; nothing is connected to their buttons.
    for (int i = 0; i < 6; ++i) {
        auto* sub = new QLabel(history);
        sub->setObjectName(indexed("LblSub", i));
        auto* value = new QLabel(history);
        value->setObjectName(indexed("LblHistory", i));
        auto* call = new QPushButton(history);
        call->setObjectName(indexed("CmdHisCall", i));
        historyGrid->addWidget(sub, i + 1, 0);
        historyGrid->addWidget(value, i + 1, 1);
        historyGrid->addWidget(call, i + 1, 2);
    }
    history->hide();
    outer->addWidget(history);

    clearing_ = new QLabel("Now Clearing", this);
    clearing_->setObjectName("Label1");
    clearing_->setStyleSheet("color: #C00000; font-weight: bold;");
    keepPlaceWhenHidden(clearing_);
    clearing_->hide();
    outer->addWidget(clearing_);

    auto* buttons = new QGridLayout;
    const auto button = [this](const QString& name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setMinimumWidth(130);
        return b;
    };
    auto* read = button("ReadCB", "READ", "Reading from Camera");
    auto* emgClear = button("ClearCB(0)", "EMG Clear", kClearTip);
    auto* ejectClear = button("ClearCB(1)", "EjectNo. Clear", kClearTip);
    auto* drumClear = button("CmdClearBt", "Drum Clear", kClearTip);
    auto* exit = button("CmdExit", "To Menu", "Return to the menu. ");
    buttons->addWidget(read, 0, 0);
    buttons->addWidget(emgClear, 0, 1);
    buttons->addWidget(ejectClear, 0, 2);
    buttons->addWidget(drumClear, 1, 1);
    buttons->addWidget(exit, 1, 2);
    outer->addLayout(buttons);

    // The buttons only forward to the screen object; the display changes through its showValues
    // and setClearing callbacks.
    connect(read, &QPushButton::clicked, this, [this] { screen_.Read(); });
    connect(emgClear, &QPushButton::clicked, this, [this] { clear(EmgClear::Codes); });
    connect(ejectClear, &QPushButton::clicked, this, [this] { clear(EmgClear::Ejects); });
    connect(drumClear, &QPushButton::clicked, this, [this] { clear(EmgClear::HeadHours); });
    // Any close, by To Menu or the title bar, goes through closeEvent, which shows the menu again.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// screen_.Load runs before the title, captions and values are filled in.
void Emg_FrmStart::Form_Load() {
    screen_.Load();
    title_->setText(qt(ws_.current.model));
    const DiagnosisCaptions captions = DiagnosisCaptionsFor(ws_.language);
    for (int i = 0; i < kEmgItems; ++i) labels_[i]->setText(qt(captions.labels[i]));
    historyTitle_->setText(qt(captions.history));
    showValues();
}

void Emg_FrmStart::showValues() {
    for (int i = 0; i < kEmgItems; ++i) values_[i]->setText(qt(screen_.values()[i]));
    // The three code buttons follow the screen's visibility flags for k = 0..2.
    for (int k = 0; k < 3; ++k) codeButtons_[k]->setVisible(screen_.codeButtonVisible(k));
}

void Emg_FrmStart::setClearing(bool on) {
    // Repeated on calls keep one hourglass, and an off call drops it. repaint draws at once
    // instead of waiting for the event loop, so the notice appears even while a clear keeps the
    // loop busy.
    if (on && !hourglass_) hourglass_ = std::make_unique<WaitCursor>();
    if (!on) hourglass_.reset();
    clearing_->setVisible(on);
    repaint();
}

void Emg_FrmStart::clear(EmgClear which) {
    screen_.Clear(which);
}

void Emg_FrmStart::openDescription(int k) {
    const auto description = screen_.Description(k);
    // If there is no description for this code, the click does nothing.
    if (!description) return;
    Emg_FrmEmg window(*description, this);
    // The screen is hidden while the description window is shown and shown again afterwards. The
    // window lives on this stack frame, so the shower must be done with it before returning.
    hide();
    showDescription_(window);
    show();
}

void Emg_FrmStart::closeEvent(QCloseEvent* event) {
    // The close is accepted and the menu shown again. With WA_DeleteOnClose set by
    // RegisterDiagnosis, the widget is then deleted.
    event->accept();
    if (toMenu_) toMenu_();
}

void RegisterDiagnosis(MenuScreens& screens, Workstation& ws) {
    // Each lambda holds a copy of the shared pointer, so the state lives as long as the
    // registrations. Every screen and editor opened from them uses the same state.
    auto state = std::make_shared<DiagnosisState>();
    screens.diagnosis = [&ws, state](QWidget& from) {
        QWidget* menu = &from;
        // The screen is created without a parent, so it is its own top-level window; the lambda
        // reshows the menu widget it was opened from.
        auto* screen = new Emg_FrmStart(ws, *state, [menu] { menu->show(); });
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->Form_Load();
        screen->show();
    };
    screens.emgData = [&ws, state](QWidget& from) {
        Emg_FrmEditor editor(ws, *state, &from);
        editor.Form_Load();
        editor.exec();
    };
    screens.findingEditors[ModelFileKind::EmgData] = [&ws, state](const ModelDataFinding& finding, QWidget& parent) {
        // The history lines are kept as loaded and never shown: the editor cannot mend them.
        if (finding.at.historyLine > 0) return false;
        Emg_FrmEditor editor(ws, *state, &parent);
        editor.Form_Load();
        // If the file cannot be loaded the editor is never shown, yet the function still returns
        // true.
        if (editor.LoadAtItem(ws.installation().modelRoot() / finding.file, finding.at.item)) editor.exec();
        return true;
    };
}

}  // namespace tovme
