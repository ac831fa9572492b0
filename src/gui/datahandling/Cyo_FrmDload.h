#pragma once

#include "gui/datahandling/DataFileWindow.h"

namespace tovme {

// Data Load: chooses an existing camcorder data file of the model to load.
class Cyo_FrmDload final : public DataFileWindow {
    Q_OBJECT
public:
    Cyo_FrmDload(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

protected:
    void run() override;
};

}  // namespace tovme
