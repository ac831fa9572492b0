#pragma once

#include "core/modeldata/ModelDataFinding.h"

#include <functional>
#include <map>

class QWidget;

namespace tovme {

// Opens a screen from a menu. `from` is the menu window, already hidden. A modal screen returns
// when it is closed and the menu shows itself again; any other screen returns later by showing the
// menu it came from (FrmMenu::ShowMenu, or `from` for a sub menu).
using ScreenOpener = std::function<void(QWidget& from)>;

// Opens the editor that owns a finding's file at the finding's place, modally over `parent`.
// False when the editor cannot show that place (the caller says so).
using FindingOpener = std::function<bool(const ModelDataFinding& finding, QWidget& parent)>;

// The screens the menus lead to. An item whose screen is not set here is shown disabled, so each
// screen becomes reachable the moment it is registered.
struct MenuScreens {
    // Main menu.
    ScreenOpener modelSelection;  // FrmKisyu, modal
    ScreenOpener dataHandling;    // Cyo_FrmMain, behind the data-handling gate
    ScreenOpener adjustment;      // Auto_FrmStart
    ScreenOpener printerSetting;  // Auto_FrmPrtSelect, modal; the main menu stays visible
    ScreenOpener records;         // FrmRecords, beside the menu, which stays visible

    // Test menu.
    std::function<bool(QWidget& from)> switchCheck;  // false: the check did not start
    ScreenOpener diagnosis;                          // Emg_FrmStart
    ScreenOpener autoTest;                           // Atm_FrmStart
    // Outside a training: the scenario list (FrmTrainingList). During a training, "Finish training"
    // takes the item's place and grades the work.
    ScreenOpener training;
    ScreenOpener finishTraining;

    // Data-creating menu.
    ScreenOpener switchData;    // Kce_FrmStart
    ScreenOpener evrData;       // ECyo_FrmDchkStart, modal
    ScreenOpener modelSetting;  // Cyo_FrmSetCfg, modal (the opener sets its captions)
    ScreenOpener emgData;       // Emg_FrmEditor, modal
    ScreenOpener modelDataCheck;  // FrmModelDataCheck, modal

    // The editors a finding of the model-data checker leads to, by the kind of its file; each
    // editor registers its own with its screen.
    std::map<ModelFileKind, FindingOpener> findingEditors;
};

}  // namespace tovme
