#pragma once

#include "core/shell/MainMenu.h"

#include <QString>

#include <memory>

class QLockFile;

namespace tovme {

// One workstation per installation folder: a lock file there, held while the program runs and
// given up when it ends (or taken over when the process that held it is gone).
class SingleInstance final : public InstanceCheck {
public:
    explicit SingleInstance(const QString& installationFolder);
    ~SingleInstance() override;

    // Takes the lock when it is free; true when another workstation holds it.
    bool anotherInstanceRunning() override { return !acquire(); }

    // True when this program now holds the lock (or already held it, or no lock can be made
    // there at all); false when another running workstation holds it.
    bool acquire();
    void release();

    static QString LockFileName() { return "TovmeW.lock"; }

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tovme
