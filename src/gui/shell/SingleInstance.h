#pragma once

#include "core/shell/MainMenu.h"

#include <QString>

#include <future>
#include <memory>

class QLockFile;

namespace tovme {

// One workstation per installation folder: a lock file there, held while the program runs and
// given up when it ends (or taken over when the process that held it is gone).
class SingleInstance final : public InstanceCheck {
public:
    explicit SingleInstance(const QString& installationFolder);
    ~SingleInstance() override;

    // Tries to take the lock on a thread of its own: making the lock file waits for the disk
    // (Qt syncs it), which the main menu's making need not wait for. acquire() waits for it.
    void beginCheck() override;
    // Takes the lock when it is free; true when another workstation holds it.
    bool anotherInstanceRunning() override { return !acquire(); }

    // True when this program now holds the lock (or already held it, or no lock can be made
    // there at all); false when another running workstation holds it.
    bool acquire();
    void release();

    static QString LockFileName() { return "TovmeW.lock"; }

private:
    std::unique_ptr<QLockFile> lock_;
    std::future<void> pending_;  // the attempt beginCheck() started, until acquire() waits for it
};

}  // namespace tovme
