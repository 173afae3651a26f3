#include "platform/instance_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) static_cast<void>(::close(fd_));  // closing lets go of the lock
}

InstanceLock::Result InstanceLock::TryLock() {
  if (fd_ >= 0) return Result::Taken;
  const int fd = ::open(QFile::encodeName(path_).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return Result::Unusable;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    static_cast<void>(::close(fd));
    return Result::Unusable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only a holder makes it busy; a lock the file system refuses is no instance.
    const Result result = errno == EWOULDBLOCK ? Result::Held : Result::Unusable;
    static_cast<void>(::close(fd));
    return result;
  }
  // The file names its holder for whoever looks. The lock is the kernel's, so a file
  // that cannot be written locks all the same, and nothing is synced to disk.
  const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  if (::ftruncate(fd, 0) == 0) {
    static_cast<void>(::pwrite(fd, pid.constData(), static_cast<std::size_t>(pid.size()), 0));
  }
  fd_ = fd;
  return Result::Taken;
}
