#include "platform/instance_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) static_cast<void>(::close(fd_));  // closing lets go of the lock
}

bool InstanceLock::TryLock() {
  if (fd_ >= 0) return true;
  const int fd =
      ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    static_cast<void>(::close(fd));
    return false;
  }
  fd_ = fd;
  return true;
}
