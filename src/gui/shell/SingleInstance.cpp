#include "gui/shell/SingleInstance.h"

#include <QDir>
#include <QLockFile>

namespace tovme {

SingleInstance::SingleInstance(const QString& installationFolder)
    : lock_(std::make_unique<QLockFile>(QDir(installationFolder).filePath(LockFileName()))) {
    // Held for the whole run, so age never makes it stale; a lock whose process has gone (a
    // crashed workstation) is still taken over.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() { return lock_->isLocked() || lock_->tryLock(0); }

void SingleInstance::release() {
    if (lock_->isLocked()) lock_->unlock();
}

}  // namespace tovme
