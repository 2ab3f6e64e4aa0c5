#include "platform/InstanceLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qm {

InstanceLock::InstanceLock(QString path)
    : path_(std::move(path))
{
}

InstanceLock::~InstanceLock()
{
    Unlock();
}

bool InstanceLock::Open()
{
    if (fd_ >= 0)
        return true;
    // Not inherited by the programs the reader starts, which would hold it after the reader
    // ended; a link planted under the name is not followed.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                 0600);
    return fd_ >= 0;
}

bool InstanceLock::IsUsable()
{
    return Open();
}

bool InstanceLock::TryLock()
{
    if (held_)
        return true;
    if (!Open())
        return false;
    // flock belongs to the open file, not to the process: a second object of this process
    // waits its turn as another process would.
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    return held_;
}

void InstanceLock::KeepUntilProcessEnds()
{
    fd_ = -1;
    held_ = false;
}

void InstanceLock::Unlock()
{
    if (fd_ < 0)
        return;
    // Closing the file lets the lock go; the file itself stays for the next holder.
    ::close(fd_);
    fd_ = -1;
    held_ = false;
}

} // namespace qm
