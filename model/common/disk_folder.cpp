#include "model/common/disk_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <utility>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A name for one entry of a folder: not empty, no separator, not "." or "..".
bool IsEntryName(QStringView name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
         !name.contains(u'\\');
}

// 0 when name in folder does not exist or may be replaced by a file: ELOOP when it is a
// symbolic link, EISDIR when it is a folder and folders are refused; else the look's
// own error.
int RefuseEntry(int folder, const QByteArray& name, bool refuseFolder) {
  struct stat info {};
  if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? 0 : errno;
  }
  if (S_ISLNK(info.st_mode)) return ELOOP;
  return refuseFolder && S_ISDIR(info.st_mode) ? EISDIR : 0;
}

// The temporary name a file of the folder is written under before it replaces name.
QByteArray TempName(const QString& name) { return QFile::encodeName(name) + ".tmp"; }

// Opens the level name below folder into *level, making it first when create is set.
int OpenLevel(int folder, QStringView name, bool create, UniqueFd* level) {
  if (!IsEntryName(name)) return EINVAL;
  const QByteArray encoded = QFile::encodeName(name.toString());
  if (create && ::mkdirat(folder, encoded.constData(), 0777) != 0 && errno != EEXIST) return errno;
  UniqueFd opened(::openat(folder, encoded.constData(), kFolderFlags));
  if (!opened.Valid()) {
    // A link to a folder gives ELOOP; a link to anything else may give ENOTDIR.
    const int error = errno;
    return RefuseEntry(folder, encoded, false) == ELOOP ? ELOOP : error;
  }
  *level = std::move(opened);
  return 0;
}

}  // namespace

int DiskFolder::Open(const QString& root, const QString& relative, bool create) {
  fd_.Reset();
  if (root.isEmpty()) return EINVAL;
  // The root is the mount point the system names, taken as it is.
  UniqueFd current(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!current.Valid()) return errno;
  QString levels = relative;
  levels.replace(u'\\', u'/');
  for (const QStringView name : QStringView(levels).split(u'/', Qt::SkipEmptyParts)) {
    UniqueFd next;
    if (const int error = OpenLevel(current.Get(), name, create, &next)) return error;
    current = std::move(next);
  }
  fd_ = std::move(current);
  return 0;
}

int DiskFolder::WriteFile(const QString& name, QByteArrayView data) const {
  const int written = WriteTemp(name, [data](const UniqueFd& file) {
    return file.WriteAll(data.data(), static_cast<std::size_t>(data.size()));
  });
  if (written != 0) return written;
  if (const int error = ReplaceWithTemp(name)) {
    static_cast<void>(RemoveTemp(name));
    return error;
  }
  return Sync();
}

int DiskFolder::WriteTemp(const QString& name,
                          const std::function<int(const UniqueFd& file)>& fill) const {
  if (!fd_.Valid()) return EBADF;
  if (!IsEntryName(name)) return EINVAL;
  if (const int error = RefuseEntry(fd_.Get(), QFile::encodeName(name), true)) return error;
  // Unlinking whatever was left at the temporary name removes only that name.
  if (const int error = RemoveTemp(name)) return error;
  const QByteArray temp = TempName(name);
  UniqueFd file(::openat(fd_.Get(), temp.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!file.Valid()) return errno;
  int error = fill(file);
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  if (const int closed = file.Close(); error == 0) error = closed;
  if (error != 0) static_cast<void>(::unlinkat(fd_.Get(), temp.constData(), 0));
  return error;
}

int DiskFolder::ReplaceWithTemp(const QString& name) const {
  if (!fd_.Valid()) return EBADF;
  if (!IsEntryName(name)) return EINVAL;
  const int renamed = ::renameat(fd_.Get(), TempName(name).constData(), fd_.Get(),
                                 QFile::encodeName(name).constData());
  return renamed == 0 ? 0 : errno;
}

int DiskFolder::RemoveTemp(const QString& name) const {
  if (!fd_.Valid()) return EBADF;
  if (!IsEntryName(name)) return EINVAL;
  if (::unlinkat(fd_.Get(), TempName(name).constData(), 0) != 0 && errno != ENOENT) return errno;
  return 0;
}

int DiskFolder::Sync() const {
  if (!fd_.Valid()) return EBADF;
  return ::fsync(fd_.Get()) == 0 ? 0 : errno;
}

int DiskFolder::FileSystem(struct statvfs* status) const {
  if (!fd_.Valid()) return EBADF;
  return ::fstatvfs(fd_.Get(), status) == 0 ? 0 : errno;
}

int DiskFolder::RemoveFile(const QString& name) const {
  if (!fd_.Valid()) return EBADF;
  if (!IsEntryName(name)) return EINVAL;
  const QByteArray encoded = QFile::encodeName(name);
  if (const int error = RefuseEntry(fd_.Get(), encoded, false)) return error;
  if (::unlinkat(fd_.Get(), encoded.constData(), 0) != 0 && errno != ENOENT) return errno;
  return 0;
}
