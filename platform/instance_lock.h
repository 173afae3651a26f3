#pragma once
// One running instance per lock file: an exclusive advisory lock (flock) on a file in
// the user's runtime folder, held while the object lives. The kernel lets go of it
// when the process ends, however it ends, so a lock is never left stale and nothing
// needs writing or syncing to disk.

#include <QString>

#include <utility>

class InstanceLock {
 public:
  explicit InstanceLock(QString path) : path_(std::move(path)) {}
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the lock, or the file cannot be opened (a link
  // at its name is never followed). The holder writes its process id into the file.
  // Not inherited by programs this one starts.
  [[nodiscard]] bool TryLock();

 private:
  QString path_;
  int fd_ = -1;
};
