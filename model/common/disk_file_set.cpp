#include "model/common/disk_file_set.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "model/common/disk_folder.h"
#include "model/common/regular_file.h"
#include "model/common/unique_fd.h"

namespace {

// Bytes copied per read and write: few calls for a display-data file of many
// megabytes, little memory.
constexpr std::int64_t kCopyBlockBytes = std::int64_t{1} << 20;

// The files' folders, opened once each, and the folder of each file.
struct SetFolders {
  std::vector<QString> names;
  std::vector<DiskFolder> folders;
  std::vector<std::size_t> of;

  const DiskFolder& Of(std::size_t file) const { return folders[of[file]]; }
};

int OpenFolders(const QString& root, const std::vector<DiskSetFile>& files, SetFolders* set) {
  for (const DiskSetFile& file : files) {
    auto found = std::find(set->names.begin(), set->names.end(), file.folder);
    if (found == set->names.end()) {
      if (const int error = set->folders.emplace_back().Open(root, file.folder, true)) return error;
      found = set->names.insert(set->names.end(), file.folder);
    }
    set->of.push_back(static_cast<std::size_t>(found - set->names.begin()));
  }
  return 0;
}

// 0 when files of sizes fit in what the folder's file system has free: each file in
// whole blocks with one block more for its entry in the folder. A file system that
// tells no size is not checked; its writes tell.
int CheckSpace(const DiskFolder& folder, const std::vector<std::int64_t>& sizes) {
  struct statvfs status {};
  if (const int error = folder.FileSystem(&status)) return error;
  if (status.f_blocks == 0 || status.f_frsize == 0) return 0;
  std::uint64_t blocks = 0;
  for (const std::int64_t size : sizes) {
    const std::uint64_t file =
        (static_cast<std::uint64_t>(size) + status.f_frsize - 1) / status.f_frsize + 1;
    if (__builtin_add_overflow(blocks, file, &blocks)) return ENOSPC;
  }
  return blocks <= status.f_bavail ? 0 : ENOSPC;
}

// Copies the size bytes of from into to.
int CopyFile(const UniqueFd& from, std::int64_t size, const UniqueFd& to) {
  std::vector<char> block(static_cast<std::size_t>(std::min(size, kCopyBlockBytes)));
  for (std::int64_t at = 0; at < size;) {
    const auto part = static_cast<std::size_t>(std::min(size - at, kCopyBlockBytes));
    if (const int error = from.ReadAll(block.data(), part, at)) return error;
    if (const int error = to.WriteAll(block.data(), part)) return error;
    at += static_cast<std::int64_t>(part);
  }
  return 0;
}

// Removes the temporaries of files [first, end); what cannot be removed is the next
// write's to remove.
void RemoveTemps(const SetFolders& set, const std::vector<DiskSetFile>& files, std::size_t first,
                 std::size_t end) {
  for (std::size_t i = first; i < end; ++i) static_cast<void>(set.Of(i).RemoveTemp(files[i].name));
}

}  // namespace

DiskSetResult WriteDiskFileSet(const QString& root, const std::vector<DiskSetFile>& files,
                               const DiskSetObserver& observer) {
  SetFolders set;
  if (const int error = OpenFolders(root, files, &set)) return {error, true};
  // Leftovers of an interrupted write go first: they hold space, and nothing else
  // would ever remove them.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const int error = set.Of(i).RemoveTemp(files[i].name)) return {error};
  }
  std::vector<UniqueFd> sources(files.size());
  std::vector<std::int64_t> sizes(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (const int error = OpenRegularFile(files[i].source, &sources[i], &sizes[i])) return {error};
  }
  for (const DiskFolder& folder : set.folders) {
    if (const int error = CheckSpace(folder, sizes)) return {error};
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    const int error = set.Of(i).WriteTemp(
        files[i].name, [&](const UniqueFd& temp) { return CopyFile(sources[i], sizes[i], temp); });
    if (error != 0) {
      RemoveTemps(set, files, 0, i);
      return {error};
    }
    if (observer) observer(DiskSetStep::kWritten, i);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    int error = set.Of(i).ReplaceWithTemp(files[i].name);
    const bool lastOfFolder = i + 1 == files.size() || set.of[i + 1] != set.of[i];
    if (error == 0 && lastOfFolder) error = set.Of(i).Sync();
    if (error != 0) {
      RemoveTemps(set, files, i, files.size());
      return {error};
    }
    if (observer) observer(DiskSetStep::kReplaced, i);
  }
  return {};
}
