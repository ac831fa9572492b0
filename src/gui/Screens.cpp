/*
 * Fills a MenuScreens with the opener of every screen for one workstation. Model selection and
 * printer setting are assigned as single openers. Each other area adds its own screens through its
 * Register function, with the same screens and workstation.
 */
#include "gui/Screens.h"

#include "gui/adjust/Auto_FrmStart.h"
#include "gui/autotest/Atm_FrmStart.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "gui/diagnosis/Emg_FrmStart.h"
#include "gui/editors/Cyo_FrmSetCfg.h"
#include "gui/editors/ECyo_FrmDchkStart.h"
#include "gui/model/ModelSelectionScreen.h"
#include "gui/modeldata/FrmModelDataCheck.h"
#include "gui/printing/Auto_FrmPrtSelect.h"
#include "gui/shell/MenuScreens.h"
#include "gui/switchcheck/Kce_FrmStart.h"
#include "gui/switchcheck/Key_SwitchCheck.h"

namespace tovme {

void RegisterScreens(MenuScreens& screens, Workstation& ws) {
    screens.modelSelection = ModelSelectionOpener(ws);
    RegisterDataHandling(screens, ws);
    screens.printerSetting = PrinterSettingOpener(ws);
    RegisterAdjustment(screens, ws);
    RegisterDiagnosis(screens, ws);
    RegisterAutoTest(screens, ws);
    RegisterModelSetting(screens, ws);
    RegisterEvrEditor(screens, ws);
    RegisterSwitchCheck(screens, ws);
    RegisterSwitchData(screens, ws);
    RegisterModelDataCheck(screens, ws);
}

}  // namespace tovme
