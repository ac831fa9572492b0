#pragma once

#include "gui/datahandling/DataFileWindow.h"

namespace tovme {

// Data Load: chooses an existing camcorder data file of the model to load.
class Cyo_FrmDload final : public DataFileWindow {
    Q_OBJECT
public:
    Cyo_FrmDload(Workstation& ws, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

    // "Restore from backup…": the same window on the backup folder of the model, with its own title
    // and without DELETE, since backups are kept.
    static Cyo_FrmDload* backups(Workstation& ws, const std::filesystem::path& backupFolder, QWidget* parent);

protected:
    void run() override;

private:
    Cyo_FrmDload(Workstation& ws, const std::filesystem::path& backupFolder, const QString& caption,
                 QWidget* parent);
};

}  // namespace tovme
