#include "platform/detached_start.h"

#include <QFile>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The child starts with no signal blocked and every signal at its default.
bool SetCleanSignals(posix_spawnattr_t& attributes) {
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  return posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                   POSIX_SPAWN_SETSIGDEF) == 0 &&
         posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
         posix_spawnattr_setsigdefault(&attributes, &all) == 0;
}

void ReapWhenEnded(pid_t child) {
  std::thread([child] {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool StartDetachedProgram(const QString& program, const QStringList& arguments,
                          const QString& folder) {
  std::vector<QByteArray> encoded{QFile::encodeName(program)};
  for (const QString& argument : arguments) encoded.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& item : encoded) argv.push_back(item.data());
  argv.push_back(nullptr);
  const QByteArray folderName = QFile::encodeName(folder);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  pid_t child = -1;
  const bool started =
      SetCleanSignals(attributes) &&
      (folder.isEmpty() ||
       posix_spawn_file_actions_addchdir_np(&actions, folderName.constData()) == 0) &&
      posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (started) ReapWhenEnded(child);
  return started;
}
