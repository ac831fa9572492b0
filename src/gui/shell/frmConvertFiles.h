#pragma once

#include "core/model/ConversionRuns.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tovme {

class Workstation;

// The conversion screen: converts the configuration files of every model to the current format,
// or restores the old ones. Shown at start-up when the version stamp asks for it.
class frmConvertFiles final : public QDialog {
    Q_OBJECT
public:
    explicit frmConvertFiles(Workstation& ws, QWidget* parent = nullptr);

    // True once the technician chose to end the program (a file could not be found and
    // they did not continue).
    bool endProgram() const { return endProgram_; }

private:
    using ConversionRun = ConversionRunResult (*)(const std::filesystem::path&, const std::filesystem::path&,
                                                  Messages&, const StatusLine&);
    void convert();
    void restore();
    void run(ConversionRun conversion);
    void showStatus(const std::string& text);

    Workstation& ws_;
    QLabel* status_;
    QPushButton* convert_;
    QPushButton* restore_;
    QPushButton* cancel_;
    bool endProgram_ = false;
};

}  // namespace tovme
