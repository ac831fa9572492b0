/*
 * Start screen that owns a SwitchTableMaker rooted in the model's Keychk folder and hands it to
 * Kce_FrmMkDB. Open closes any file the maker holds and hides this screen while a file is chosen.
 * On success it runs the editor, then closes itself. Every close ends the maker's file and calls
 * toMenu_, which RegisterSwitchData wires to show the opening menu again. RegisterSwitchData also
 * registers a separate editor for switch-table findings, which uses its own short-lived maker.
 */
#include "gui/switchcheck/Kce_FrmStart.h"

#include "core/autotest/ModelDataEnv.h"
#include "core/shell/StringTable.h"
#include "core/switchcheck/SwitchTable.h"
#include "gui/shell/QtText.h"
#include "gui/shell/ScreenFileDialog.h"
#include "gui/switchcheck/Kce_FrmMkDB.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

Kce_FrmStart::Kce_FrmStart(Workstation& ws, std::function<void()> toMenu, QWidget* parent)
    : QWidget(parent),
      ws_(ws),
      maker_(ModelDataEnvOf(ws), KeychkFolder(ws.installation().modelRoot())),
      toMenu_(std::move(toMenu)) {
    setObjectName("Kce_FrmStart");
    setWindowTitle("Switch Data Making");
    // These defaults are replaced through setFileChooser and setEditorRunner.
    chooseFile_ = [this] { return chooseInDialog(); };
    runEditor_ = [](Kce_FrmMkDB& editor) { editor.exec(); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 20, 30, 20);
    auto* heading = new QLabel("Switch Data Making", this);
    heading->setObjectName("Label1");
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);
    heading->setStyleSheet("color: #000080;");
    outer->addWidget(heading, 0, Qt::AlignHCenter);
    outer->addSpacing(16);
    const Language language = ws.language;
    auto button = [&](const char* name, const std::string& caption) {
        auto* b = new QPushButton(qt(caption), this);
        b->setObjectName(name);
        b->setMinimumSize(300, 40);
        outer->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    connect(button("Command1", LocalText(language, 3003)), &QPushButton::clicked, this, &Kce_FrmStart::New);
    connect(button("Command2", LocalText(language, 3004)), &QPushButton::clicked, this, &Kce_FrmStart::Open);
    outer->addSpacing(16);
    auto* toMenuButton = button("Command3", LocalText(language, 1077));
    toMenuButton->setToolTip("Return to the menu. ");
    // "To menu" goes through close(), so it takes the same path as the window frame in closeEvent.
    connect(toMenuButton, &QPushButton::clicked, this, &QWidget::close);
}

// The screen stays open after New; only Open leads on to the editor.
void Kce_FrmStart::New() {
    maker_.newFile(ws_.current.model);
}

QString Kce_FrmStart::chooseInDialog() {
    const bool japanese = ws_.language == Language::Japanese;
    ScreenFileRequest request;
    request.caption = japanese ? QString::fromUtf8("ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙを開く") : QString("Data base file open ");
    request.start = KeychkFolder(ws_.installation().modelRoot());
    request.filter = "TovmeW Keycheck(*.kch)";
    request.defaultSuffix = "kch";
    return ChooseScreenFile(nullptr, request);
}

void Kce_FrmStart::Open() {
    maker_.close();
    hide();
    const QString file = chooseFile_();
    // Cancel and a file the maker cannot open both bring the start screen back unchanged.
    if (file.isEmpty() || !maker_.open(file.toStdString())) {
        show();
        return;
    }
    {
        // The editor lives only in this block, so it is destroyed before close() reaches
        // closeEvent and closes the maker.
        Kce_FrmMkDB editor(ws_, maker_);
        runEditor_(editor);
    }
    // The editing screen leads back to the data-creating menu.
    close();
}

void Kce_FrmStart::closeEvent(QCloseEvent* event) {
    maker_.close();
    event->accept();
    if (toMenu_) toMenu_();
}

void RegisterSwitchData(MenuScreens& screens, Workstation& ws) {
    screens.switchData = [&ws](QWidget& from) {
        QWidget* menu = &from;
        auto* screen = new Kce_FrmStart(ws, [menu] { menu->show(); });
        // With WA_DeleteOnClose the screen is freed after closeEvent has shown the menu again. The
        // captured menu pointer must therefore outlive it.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
    };
    screens.findingEditors[ModelFileKind::SwitchTable] = [&ws](const ModelDataFinding& finding, QWidget& parent) {
        // This maker lives only for the call, so the file is closed before the finding's editor
        // returns.
        SwitchTableMaker maker(ModelDataEnvOf(ws), KeychkFolder(ws.installation().modelRoot()));
        if (!maker.open(ws.installation().modelRoot() / finding.file)) return true;  // shown
        {
            Kce_FrmMkDB editor(ws, maker, &parent);
            editor.exec();
        }
        maker.close();
        return true;
    };
}

}  // namespace tovme
