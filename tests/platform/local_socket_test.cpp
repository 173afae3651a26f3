// Local stream sockets: a large transfer arrives whole and in order, the last bytes of
// a peer that closes come before its disconnection, writing to a closed peer breaks
// the stream without a signal, and a server's socket is private, single and removed
// with it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/local_socket.h"
#include "tests/support/eventually.h"

namespace {

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

}  // namespace

TEST(LocalStream, TransfersWholeDeliversLastBytesThenTheCloseAndSurvivesAClosedPeer) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  LocalStream sender(ends[0]);
  auto receiver = std::make_unique<LocalStream>(ends[1]);
  QByteArray received;
  bool disconnected = false;
  QObject::connect(receiver.get(), &LocalStream::ReadyRead,
                   [&] { received += receiver->ReadAll(); });
  QObject::connect(receiver.get(), &LocalStream::Disconnected, [&] {
    EXPECT_TRUE(received.endsWith("tail")) << "the last bytes come before the close";
    disconnected = true;
  });

  const QByteArray sent = Pattern(3 * 1024 * 1024);
  ASSERT_TRUE(sender.Write(sent));
  EXPECT_EVENTUALLY(received.size() == sent.size());
  EXPECT_EQ(received, sent);

  ASSERT_TRUE(sender.Write("tail"));
  sender.Flush();
  sender.Abort();
  EXPECT_FALSE(sender.Write("more"));
  EXPECT_EVENTUALLY(disconnected);

  // The other way: the receiver is gone, and the sender's writes break its stream.
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  LocalStream orphan(pair[0]);
  ::close(pair[1]);
  ASSERT_TRUE(orphan.Write(Pattern(1024)));
  orphan.Flush();
  EXPECT_FALSE(orphan.IsConnected());
  EXPECT_FALSE(orphan.WaitForReadyRead(100));
}

TEST(LocalServer, ServesOnePrivateSocketRemovedWithIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("server"));
  EXPECT_EQ(ConnectLocal(path, 100), -1);
  {
    LocalServer server;
    ASSERT_TRUE(server.Listen(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(LocalServer().Listen(path));
    EXPECT_FALSE(LocalServer().Listen(folder.filePath(QString(200, u'x'))));

    const int client = ConnectLocal(path, 1000);
    ASSERT_GE(client, 0);
    EXPECT_EVENTUALLY(server.NextPendingConnection() != nullptr);
    ::close(client);
  }
  EXPECT_FALSE(QFile::exists(path));
}
