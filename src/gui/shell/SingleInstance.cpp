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

bool SingleInstance::acquire() {
    if (lock_->isLocked() || lock_->tryLock(0)) return true;
    // Only a lock held by a live workstation keeps this one out; a folder where no lock can be
    // made (read-only media) must not pass for a second start.
    return lock_->error() != QLockFile::LockFailedError;
}

void SingleInstance::release() {
    if (lock_->isLocked()) lock_->unlock();
}

}  // namespace tovme
