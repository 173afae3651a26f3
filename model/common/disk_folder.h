#pragma once
// A folder below the root of a removable disk, reached without following a symbolic
// link. Whoever had the disk before may have planted a link at any name the program
// writes ("marvane", a card folder, a card file); written or deleted through, it would
// replace or remove files anywhere the user may write. So each level is opened from
// the one above with O_NOFOLLOW | O_DIRECTORY, and files are created, replaced and
// removed relative to the last one; a link anywhere is refused, never followed.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

#include "model/common/unique_fd.h"

struct statvfs;

class DiskFolder {
 public:
  // Opens the folder at relative ("/" or "\" separated) below root, the disk's mount
  // point, making each missing level when create is set. 0, or an errno value: ELOOP
  // when a level is a symbolic link, ENOTDIR when it is something else but a folder,
  // EINVAL for an empty root or a level "." or "..", or the failing call's own.
  [[nodiscard]] int Open(const QString& root, const QString& relative, bool create);

  // Writes data as the whole content of the file name in the folder: into a new
  // "<name>.tmp", synced and renamed over name, then the folder synced. 0, or an
  // errno value: ELOOP when name is a symbolic link, EISDIR when it is a folder
  // (either is left as it is), or the failing call's own; the file is then as it was.
  [[nodiscard]] int WriteFile(const QString& name, QByteArrayView data) const;

  // The steps of WriteFile, for a caller that replaces several files together.
  // WriteTemp makes "<name>.tmp" anew (a leftover is removed first), lets fill write
  // its content, then syncs and closes it. 0, or an errno value: ELOOP when name is a
  // symbolic link, EISDIR when it is a folder (either is left as it is), fill's own
  // or the failing call's; the temporary file is then gone.
  [[nodiscard]] int WriteTemp(const QString& name,
                              const std::function<int(const UniqueFd& file)>& fill) const;
  // Renames "<name>.tmp" over name. 0, or the errno value.
  [[nodiscard]] int ReplaceWithTemp(const QString& name) const;
  // Removes "<name>.tmp". 0, also when there is none, or the errno value.
  [[nodiscard]] int RemoveTemp(const QString& name) const;
  // Makes the folder's entries durable. 0, or the errno value.
  [[nodiscard]] int Sync() const;
  // The folder's file system's figures into *status. 0, or the errno value.
  [[nodiscard]] int FileSystem(struct statvfs* status) const;

  // Removes the file name. 0, also when there is none; ELOOP when name is a symbolic
  // link (it is left as it is), else the failing call's errno value.
  [[nodiscard]] int RemoveFile(const QString& name) const;

 private:
  UniqueFd fd_;
};
