#pragma once
// Replacing several files in folders of a removable disk together, for a reader that
// takes them as one set (a card reads its settings and display data side by side).
// Renames cannot swap several files in one step, so the set is written in stages that
// keep the old files whole until the new ones are all on the disk:
// 1. every folder is opened (made when missing) without following links, the
//    temporaries an interrupted earlier write left are removed, and the free space
//    is checked for the whole set;
// 2. every file is written whole under "<name>.tmp" and synced; a failure up to here
//    removes every temporary written and leaves the disk's files as they were;
// 3. the temporaries are renamed over their files in the order given, one straight
//    after the other, each folder synced after its last file.
// A process killed in stage 1 or 2 leaves the old files whole, with at most whole
// temporaries beside them; killed in stage 3, the files renamed so far are new and
// the rest old with their temporaries. The next write removes every temporary. So
// the order of the files is the caller's: it keeps what its reader takes together
// next to each other.

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

struct DiskSetFile {
  QString folder;  // below the disk's root, "/" separated, made when missing
  QString name;    // the file in it; at most once in a folder
  QString source;  // the regular file whose content it gets
};

struct DiskSetResult {
  // 0, or the errno value of the step that failed: ENOSPC when the set does not fit
  // (also when the writes find the disk full), ELOOP or EISDIR when a folder or file
  // is a symbolic link or a file is a folder.
  int error = 0;
  bool folder = false;  // the failure was opening or making a folder
};

// The stages 2 and 3 reach file index: written under its temporary name, or renamed
// over its file.
enum class DiskSetStep { kWritten, kReplaced };
using DiskSetObserver = std::function<void(DiskSetStep step, std::size_t index)>;

// Writes files into their folders below root, the disk's mount point, as above;
// observer, when given, is told of each step as it ends. A failed rename or folder
// sync in stage 3 is reported, with the files renamed before it left new and every
// temporary not renamed removed.
[[nodiscard]] DiskSetResult WriteDiskFileSet(const QString& root,
                                             const std::vector<DiskSetFile>& files,
                                             const DiskSetObserver& observer = {});
