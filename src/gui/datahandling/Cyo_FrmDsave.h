#pragma once

#include "gui/datahandling/DataFileWindow.h"

namespace tovme {

// Data Save: chooses the camcorder data file to save under a name typed with at most ten
// characters (a longer name put there by the window is kept), asking before an existing file is
// replaced.
class Cyo_FrmDsave final : public DataFileWindow {
    Q_OBJECT
public:
    Cyo_FrmDsave(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

protected:
    void run() override;
};

}  // namespace tovme
