#pragma once

#include "gui/datahandling/DataFileWindow.h"

namespace tovme {

// Data Save: chooses the camcorder data file to save under a name of at most ten characters,
// asking before an existing file is replaced.
class Cyo_FrmDsave final : public DataFileWindow {
    Q_OBJECT
public:
    Cyo_FrmDsave(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

protected:
    void run() override;
};

}  // namespace tovme
