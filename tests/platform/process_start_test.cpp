// The instance lock and the start of a detached program: one holder at a time, named in
// the file, a lock a started program does not carry with it, files that cannot serve as
// a lock told apart from a holder, and a program started in its folder and in a
// session of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "platform/detached_start.h"
#include "platform/instance_lock.h"
#include "tests/support/eventually.h"

namespace {

constexpr unsigned kNobody = 65534;  // the user and group "nobody", another owner

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs fn on a thread of its own without root's right to pass over file permissions
// (capabilities belong to threads), so that a read-only folder is read-only to it too.
template <typename Fn>
auto WithoutRootsFileRights(Fn fn) {
  decltype(fn()) result{};
  std::thread([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    ASSERT_EQ(::syscall(SYS_capget, &header, caps), 0);
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ASSERT_EQ(::syscall(SYS_capset, &header, caps), 0);
    result = fn();
  }).join();
  return result;
}

}  // namespace

TEST(InstanceLock, OneHolderAtATimeAndAStartedProgramDoesNotKeepIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Test.lock"));
  auto first = std::make_unique<InstanceLock>(path);
  ASSERT_EQ(first->TryLock(), InstanceLock::Result::Taken);
  EXPECT_EQ(ReadAll(path), QByteArray::number(static_cast<qint64>(::getpid())) + '\n');
  EXPECT_EQ(InstanceLock(path).TryLock(), InstanceLock::Result::Held);
  // A program started by the holder outlives it without holding the lock (its copy of
  // the descriptor closes as its exec ends, a moment after the start returns).
  ASSERT_TRUE(StartDetachedProgram(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), QStringLiteral("exec sleep 20 >&- 2>&-")},
                                   {}));
  first.reset();
  EXPECT_EVENTUALLY(InstanceLock(path).TryLock() == InstanceLock::Result::Taken);
}

// What no instance holds is no running instance: a link (never followed), a folder,
// another owner's file, a read-only folder.
TEST(InstanceLock, AFileItCannotUseIsNoHolder) {
  QTemporaryDir folder;
  const auto result = [&folder](const char* name) {
    return InstanceLock(folder.filePath(QString::fromLatin1(name))).TryLock();
  };
  ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")),
                          folder.filePath(QStringLiteral("link.lock"))));
  EXPECT_EQ(result("link.lock"), InstanceLock::Result::Unusable);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("elsewhere"))));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.lock")));
  EXPECT_EQ(result("folder.lock"), InstanceLock::Result::Unusable);
  if (::geteuid() == 0) {
    ASSERT_EQ(result("foreign.lock"), InstanceLock::Result::Taken);
    ASSERT_EQ(::chown(QFile::encodeName(folder.filePath(QStringLiteral("foreign.lock"))), kNobody,
                      kNobody),
              0);
    EXPECT_EQ(result("foreign.lock"), InstanceLock::Result::Unusable);
  } else {
    std::puts("another owner's lock file is made only as root: that case is skipped");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()), 0500), 0);
  EXPECT_EQ(WithoutRootsFileRights([&] { return result("new.lock"); }),
            InstanceLock::Result::Unusable);
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()), 0700), 0);
}

TEST(DetachedStart, RunsInItsFolderInASessionOfItsOwnAndAMissingProgramFails) {
  QTemporaryDir folder;
  const QString script = QStringLiteral("pwd -P > out; cut -d' ' -f6 /proc/$$/stat >> out");
  ASSERT_TRUE(StartDetachedProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                   folder.path()));
  const QString out = folder.filePath(QStringLiteral("out"));
  EXPECT_EVENTUALLY(ReadAll(out).count('\n') == 2);
  const QList<QByteArray> lines = ReadAll(out).split('\n');
  EXPECT_EQ(lines.value(0), QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath()));
  EXPECT_NE(lines.value(1).toLongLong(), static_cast<long long>(::getsid(0)));

  EXPECT_FALSE(StartDetachedProgram(folder.filePath(QStringLiteral("missing")), {}, {}));
}
