#pragma once
// One running instance per lock file: an exclusive advisory lock (flock) on a file in
// the user's runtime folder, held while the object lives. The kernel lets go of it
// when the process ends, however it ends, so a lock is never left stale and nothing
// needs writing or syncing to disk.

#include <QString>

#include <utility>

class InstanceLock {
 public:
  enum class Result {
    Taken,     // this object holds the lock
    Held,      // a live process holds it
    Unusable,  // the file cannot be used as a lock (below)
  };

  explicit InstanceLock(QString path) : path_(std::move(path)) {}
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Held only when another process holds the lock. Unusable when the file cannot be
  // opened or made (a link at its name is never followed, a folder or a read-only
  // folder), or is not a plain file of this user's own: another owner's file says
  // nothing of this user's programs. The holder writes its process id into the file.
  // Not inherited by programs this one starts.
  [[nodiscard]] Result TryLock();

 private:
  QString path_;
  int fd_ = -1;
};
