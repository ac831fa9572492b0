#include "gui/autotest/Atm_FrmStart.h"

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/shell/db/Database.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/autotest/Atm_Execution.h"
#include "gui/autotest/Atm_FrmBtSet.h"
#include "gui/autotest/Atm_FrmNmlBaseSet.h"
#include "gui/shell/ButtonPagePanel.h"
#include "gui/shell/FrmMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

enum Caption { kPrev = 4165, kNext = 4166, kExit = 4168, kEdit = 4169 };

}  // namespace

Atm_FrmStart::Atm_FrmStart(Workstation& ws, int& page, std::function<void()> toMenu, QWidget* parent)
    : QWidget(parent), ws_(ws), screen_(ws, page), toMenu_(std::move(toMenu)), chooser_(ChooseFileToOpen) {
    setObjectName("Atm_FrmStart");
    setWindowTitle("AutoTest");
    buildLayout();

    connect(panel_, &ButtonPagePanel::clicked, this, &Atm_FrmStart::leftClick);
    connect(panel_, &ButtonPagePanel::otherClicked, this, &Atm_FrmStart::rightClick);
    connect(panel_, &ButtonPagePanel::previous, this, [this] {
        screen_.Prev();
        showScreen();
    });
    connect(panel_, &ButtonPagePanel::next, this, [this] {
        screen_.Next();
        showScreen();
    });
    connect(CmdOpenFile_, &QPushButton::clicked, this, &Atm_FrmStart::openClicked);
    connect(CmdMakeNewFile_, &QPushButton::clicked, this, &Atm_FrmStart::newClicked);
    connect(CmdEdit_, &QPushButton::clicked, this, &Atm_FrmStart::kiroCodeClicked);
    connect(CmdExit_, &QPushButton::clicked, this, &QWidget::close);
    connect(MnuHen_, &QAction::triggered, this, &Atm_FrmStart::editClicked);
}

Atm_FrmStart::~Atm_FrmStart() = default;

void Atm_FrmStart::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    outer->setSpacing(10);

    Label1_ = new QLabel("Auto Test", this);
    Label1_->setObjectName("Label1");
    QFont heading = Label1_->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    heading.setBold(true);
    Label1_->setFont(heading);
    Label1_->setStyleSheet("color: #000080;");
    Label1_->setAlignment(Qt::AlignCenter);
    outer->addWidget(Label1_);

    panel_ = new ButtonPagePanel(this);
    outer->addWidget(panel_);

    auto* commands = new QHBoxLayout;
    CmdOpenFile_ = MakeButton(this, "CmdOpenFile", "Open");
    CmdOpenFile_->setToolTip("Open the File");
    CmdMakeNewFile_ = MakeButton(this, "CmdMakeNewFile", "New");
    CmdMakeNewFile_->setToolTip("New making the Test File");
    CmdEdit_ = MakeButton(this, "CmdEdit", "Kiro Code");
    CmdEdit_->setToolTip("Normal Kiro Setting");
    CmdExit_ = MakeButton(this, "CmdExit");
    CmdExit_->setToolTip("Return to the menu. ");
    for (QPushButton* button : {CmdOpenFile_, CmdMakeNewFile_, CmdEdit_, CmdExit_})
        button->setMinimumSize(110, 34);
    CmdMakeNewFile_->hide();
    CmdEdit_->hide();
    commands->addWidget(CmdOpenFile_);
    commands->addWidget(CmdMakeNewFile_);
    commands->addWidget(CmdEdit_);
    commands->addStretch();
    commands->addWidget(CmdExit_);
    outer->addLayout(commands);

    MnuPop_ = new QMenu(this);
    MnuPop_->setObjectName("MnuPop");
    MnuHen_ = MnuPop_->addAction(QString());
    MnuHen_->setObjectName("MnuHen");
    SetCaptions();
}

void Atm_FrmStart::SetCaptions() {
    panel_->CmdPage(0)->setText(qt(LocalText(ws_.language, kPrev)));
    panel_->CmdPage(1)->setText(qt(LocalText(ws_.language, kNext)));
    CmdExit_->setText(qt(LocalText(ws_.language, kExit)));
    MnuHen_->setText(qt(LocalText(ws_.language, kEdit)));
}

void Atm_FrmStart::setFileChooser(FileChooser chooser) {
    chooser_ = std::move(chooser);
}

void Atm_FrmStart::Form_Load() {
    SetCaptions();
    screen_.Load();
    CmdMakeNewFile_->setVisible(screen_.editorButtonsVisible());
    CmdEdit_->setVisible(screen_.editorButtonsVisible());
    showScreen();
}

void Atm_FrmStart::showScreen() {
    Label1_->setText(qt(screen_.heading()));
    for (int k = 1; k <= kButtonsPerPage; ++k) {
        CmdButton(k)->setText(qt(screen_.caption(k)));
        CmdButton(k)->setToolTip(qt(screen_.toolTip(k)));
    }
    panel_->LblPage()->setText(qt(screen_.pageText()));
}

void Atm_FrmStart::leftClick(int k) {
    if (screen_.Click(k, false) != AtmStartScreen::ClickResult::Run) return;
    screen_.Run([this] { runButton(); });
    showScreen();
}

void Atm_FrmStart::runButton() {
    Atm_Execution window(ws_, screen_.file(), this);
    window.Form_Load();
    window.exec();
}

void Atm_FrmStart::rightClick(int k) {
    if (screen_.Click(k, true) != AtmStartScreen::ClickResult::Popup) return;
    QPushButton* button = CmdButton(k);
    button->setFocus();
    MnuPop_->popup(button->mapToGlobal(button->rect().center()));
}

void Atm_FrmStart::editClicked() {
    if (!screen_.Edit()) return;
    hide();
    {
        Atm_FrmBtSet editor(ModelDataEnvOf(ws_), screen_.file(), ws_.installation(), this);
        if (editor.Form_Load()) editor.exec();
    }
    screen_.EditorClosed();
    showScreen();
    show();
}

void Atm_FrmStart::kiroCodeClicked() {
    if (!screen_.KiroCode()) return;
    hide();
    {
        Atm_FrmNmlBaseSet editor(ModelDataEnvOf(ws_), screen_.file(), ws_.installation(), this);
        if (editor.Form_Load()) editor.exec();
    }
    show();
}

void Atm_FrmStart::openClicked() {
    const QString chosen = chooser_ ? chooser_(this, screen_.BeginOpen()) : QString();
    screen_.OpenFile(chosen.toStdString());
    showScreen();
}

void Atm_FrmStart::newClicked() {
    screen_.NewFile();
    showScreen();
}

void Atm_FrmStart::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        unloaded_ = true;
        MnuPop_->close();
        screen_.Exit();
        if (toMenu_) toMenu_();
    }
    event->accept();
}

void RegisterAutoTest(MenuScreens& screens, Workstation& ws) {
    // The page on show outlasts the screen: kept for the whole run.
    auto page = std::make_shared<int>(1);
    screens.autoTest = [&ws, page](QWidget& from) {
        QPointer<QWidget> subMenu = &from;
        auto* screen = new Atm_FrmStart(ws, *page, [subMenu] {
            if (!subMenu) return;
            // The screen returns to the main menu: the test menu it came from is unloaded on the way.
            if (auto* main = qobject_cast<FrmMenu*>(subMenu))
                main->ShowMenu();
            else
                subMenu->close();
        });
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->Form_Load();
        screen->show();
    };
    screens.findingEditors[ModelFileKind::AutoTest] = [&ws](const ModelDataFinding& finding, QWidget& parent) {
        if (finding.at.button <= 0) return false;
        // A file of its own: the AutoTest screen's open file stays as it is.
        AutoTestFile file(ModelDataEnvOf(ws), ProcessFolder(ws.installation().modelRoot()));
        if (file.open(ws.installation().modelRoot() / finding.file) != AutoTestOpen::Opened) return true;  // shown
        const auto titles = file.buttonTitles();
        const auto button = static_cast<std::size_t>(finding.at.button);
        file.setCurrentButton(finding.at.button, button < titles.size() ? titles[button] : std::string());
        int row = -1;
        try {
            Database database = file.openDatabase();
            row = StepRowInButton(database, file.buttonTable(), finding.at.button, finding.at.step);
        } catch (const DbError&) {
            // The editor's opening says what is wrong with the file.
        }
        Atm_FrmBtSet editor(ModelDataEnvOf(ws), file, ws.installation(), &parent);
        editor.startAtRow(row);
        if (editor.Form_Load()) editor.exec();
        return true;
    };
}

}  // namespace tovme
