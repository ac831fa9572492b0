#pragma once

#include "core/printing/PrinterSelection.h"
#include "gui/shell/MenuScreens.h"

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;

namespace tovme {

class PrinterSystem;
class Workstation;

// "Select Printer": the printers that can be used, the default printer, and the paper every print
// uses. Apply makes the chosen printer the user's default and stores the paper; OK closes. The
// logic is PrinterSelection's.
class Auto_FrmPrtSelect final : public QDialog {
    Q_OBJECT
public:
    Auto_FrmPrtSelect(PrinterSystem& printers, Workstation& ws, QWidget* parent = nullptr);

    // The paper setting: "LT", "LGL" or "A4".
    QString PaperSize() const;
    const PrinterSelection& selection() const { return selection_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showSelection();
    void apply();
    void firstTick();

    PrinterSelection selection_;
    QListWidget* ListPrinters_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label5_ = nullptr;
    std::array<QRadioButton*, 3> OptPt_{};
    QPushButton* cmdChenge_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QStatusBar* StatusBar1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    bool ticked_ = false;
};

// The menus' "Printer setting": the selection window, modal, over the print system of this
// workstation.
ScreenOpener PrinterSettingOpener(Workstation& ws);

}  // namespace tovme
