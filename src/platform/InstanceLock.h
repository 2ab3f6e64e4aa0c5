#pragma once

// A lock on a file that one process at a time holds. The system lets it go when the holder's
// file closes, also when the process ends in a crash or is killed, so nothing stale is left for
// a later run to clear. Two objects of one process contend like two processes do.

#include <QString>

namespace qm {

class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Takes the lock when nobody holds it, without waiting; true when this object holds it.
    bool TryLock();
    /// Lets the lock go.
    void Unlock();
    /// Keeps the lock until the process ends, whatever becomes of this object: the file stays
    /// open, and the system closes it with the process.
    void KeepUntilProcessEnds();
    bool IsHeld() const { return held_; }
    /// False when the lock file can be neither opened nor made (another user's file of that
    /// name, a folder that cannot be written): no lock is to be had at this path.
    bool IsUsable();

private:
    bool Open();

    QString path_;
    int fd_ = -1;
    bool held_ = false;
};

} // namespace qm
