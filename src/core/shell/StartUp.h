#pragma once

#include "core/shell/Workstation.h"

namespace tovme {

// The windows start-up needs: the splash and the conversion screen.
class StartUpScreens {
public:
    virtual ~StartUpScreens() = default;
    virtual void showSplash() = 0;
    virtual void closeSplash() = 0;
    // The conversion screen, shown modally; false when the technician ended the program in it.
    virtual bool runConversion() = 0;
};

enum class StartUpResult { ShowMenu, End };

// The start-up sequence: temporaries that killed saves left beside the installation's own files
// (TovmeW.ini, Language.dat, the registry store, the simulated camcorders) are removed, a new
// (missing or empty) installation folder is offered the demo installation, the model folder must
// exist, the operating mode is decided for the run, and the configuration files must
// carry the current version stamp (or be converted now).
// End: the program ends here, the reason already shown.
StartUpResult Main(Workstation& ws, StartUpScreens& screens);

}  // namespace tovme
