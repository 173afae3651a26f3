// The instance lock and the start of a detached program: one holder at a time, named in
// the file, a lock a started program does not carry with it, a link at the lock's name
// refused, and a program started in its folder and in a session of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "platform/detached_start.h"
#include "platform/instance_lock.h"
#include "tests/support/eventually.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(InstanceLock, OneHolderAtATimeAndAStartedProgramDoesNotKeepIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Test.lock"));
  auto first = std::make_unique<InstanceLock>(path);
  ASSERT_TRUE(first->TryLock());
  EXPECT_EQ(ReadAll(path), QByteArray::number(static_cast<qint64>(::getpid())) + '\n');
  EXPECT_FALSE(InstanceLock(path).TryLock());
  // A program started by the holder outlives it without holding the lock (its copy of
  // the descriptor closes as its exec ends, a moment after the start returns).
  ASSERT_TRUE(StartDetachedProgram(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), QStringLiteral("exec sleep 20 >&- 2>&-")},
                                   {}));
  first.reset();
  EXPECT_EVENTUALLY(InstanceLock(path).TryLock());

  const QString link = folder.filePath(QStringLiteral("Link.lock"));
  ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), link));
  EXPECT_FALSE(InstanceLock(link).TryLock());
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("elsewhere"))));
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
