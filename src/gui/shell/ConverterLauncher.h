#pragma once

#include "core/shell/ConverterStart.h"

#include <QtGlobal>

namespace tovme {

// Starts the converter as a separate program that outlives the menu, and remembers its process
// to tell whether it still runs.
class ConverterLauncher final : public ProgramLauncher {
public:
    bool isRunning() override;
    StartResult start(const std::filesystem::path& program) override;

private:
    qint64 pid_ = 0;
};

}  // namespace tovme
