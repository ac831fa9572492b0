#pragma once

#include "gui/shell/MenuForm.h"
#include "gui/shell/MenuScreens.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace tovme {

class Workstation;
class InstanceCheck;
class ProgramLauncher;
class FrmSubMenu;
class FrmEditorMenu;
class ClickableLabel;

// The main menu: the hub of the workstation. It lives for the whole run, hides while another screen
// is up, and every screen comes back to it. Closing it ends the program.
class FrmMenu final : public MenuForm {
    Q_OBJECT
public:
    FrmMenu(Workstation& ws, MenuScreens& screens, QWidget* parent = nullptr);
    ~FrmMenu() override;

    // The menu's load: language, the single-instance rule, the link, captions and the saved model.
    // False when the program must end instead (another workstation runs).
    bool Load(InstanceCheck& instance);
    // Captions from the string table in the current language, and the model line.
    void SetCaptions();
    // Shows the menu again; every screen that returns "to menu" calls it.
    void ShowMenu();

    // The sub menu or data-creating menu on screen, if any.
    FrmSubMenu* subMenu() const;
    FrmEditorMenu* editorMenu() const;

    // The converter launcher the data-creating menu uses; replaceable for tests.
    void setConverterLauncher(std::unique_ptr<ProgramLauncher> launcher);
    ProgramLauncher& converterLauncher() { return *launcher_; }

signals:
    // The program ends: End was chosen or the menu was closed.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildLayout();
    void applyOperatingMode();
    void chooseModelSelection();
    void chooseDataHandling();
    void chooseTestMenu();
    void chooseDataCreating();
    void chooseAdjustment();
    void choosePrinterSetting();
    void chooseRecords();
    void end();

    Workstation& ws_;
    MenuScreens& screens_;
    std::unique_ptr<ProgramLauncher> launcher_;
    QLabel* title_ = nullptr;
    QLabel* modelLine_ = nullptr;
    ClickableLabel* editorLabel_ = nullptr;
    QPointer<FrmSubMenu> subMenu_;
    QPointer<FrmEditorMenu> editorMenu_;
    bool ended_ = false;
    bool painted_ = false;  // for the start-up trace
};

}  // namespace tovme
