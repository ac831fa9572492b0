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

SingleInstance::~SingleInstance() {
    if (pending_.valid()) pending_.wait();
}

void SingleInstance::beginCheck() {
    if (pending_.valid() || lock_->isLocked()) return;
    pending_ = std::async(std::launch::async, [lock = lock_.get()] { lock->tryLock(0); });
}

bool SingleInstance::acquire() {
    // The lock is used by one thread at a time: the attempt in the background ends first. A
    // refused attempt is simply tried again here and refused the same way.
    if (pending_.valid()) pending_.get();
    if (lock_->isLocked() || lock_->tryLock(0)) return true;
    // Only a lock held by a live workstation keeps this one out; a folder where no lock can be
    // made (read-only media) must not pass for a second start.
    return lock_->error() != QLockFile::LockFailedError;
}

void SingleInstance::release() {
    if (lock_->isLocked()) lock_->unlock();
}

}  // namespace tovme
