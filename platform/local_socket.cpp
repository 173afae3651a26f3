#include "platform/local_socket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr int kReadChunk = 64 * 1024;
constexpr int kListenBacklog = 16;
constexpr int kConnectRetryMs = 1;

std::optional<sockaddr_un> SocketAddress(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
    return std::nullopt;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return address;
}

// poll on one descriptor, retried when a signal breaks it; false on time-out or error.
bool PollOne(int fd, short events, const QDeadlineTimer& deadline, short& returned) {
  pollfd wanted{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&wanted, 1, static_cast<int>(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    returned = wanted.revents;
    return ready > 0;
  }
}

}  // namespace

LocalStream::LocalStream(int fd, QObject* parent)
    : QObject(parent),
      fd_(fd),
      readable_(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      writable_(new QSocketNotifier(fd, QSocketNotifier::Write, this)) {
  static_cast<void>(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK));
  static_cast<void>(::fcntl(fd, F_SETFD, FD_CLOEXEC));
  writable_->setEnabled(false);
  connect(readable_, &QSocketNotifier::activated, this, [this] { Deliver(ReceiveAvailable()); });
  connect(writable_, &QSocketNotifier::activated, this, [this] {
    if (!SendQueued()) Close();
  });
}

LocalStream::~LocalStream() {
  if (fd_ < 0) return;
  readable_->setEnabled(false);
  writable_->setEnabled(false);
  static_cast<void>(::close(fd_));
}

QByteArray LocalStream::ReadAll() { return std::exchange(input_, QByteArray()); }

bool LocalStream::Write(const QByteArray& bytes) {
  if (!IsConnected()) return false;
  output_.append(bytes);
  writable_->setEnabled(!output_.isEmpty());
  return true;
}

void LocalStream::Flush() {
  if (IsConnected() && !SendQueued()) Close();
}

LocalStream::Received LocalStream::ReceiveAvailable() {
  Received received;
  char buffer[kReadChunk];
  while (IsConnected()) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      input_.append(buffer, got);
      received.some = true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      received.closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
  }
  return received;
}

bool LocalStream::SendQueued() {
  qsizetype sent = 0;
  bool broken = false;
  while (sent < output_.size()) {
    const ssize_t put = ::send(fd_, output_.constData() + sent,
                               static_cast<std::size_t>(output_.size() - sent), MSG_NOSIGNAL);
    if (put > 0) {
      sent += put;
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else {
      broken = !(put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
      break;
    }
  }
  output_.remove(0, sent);
  writable_->setEnabled(!broken && !output_.isEmpty());
  return !broken;
}

bool LocalStream::Deliver(Received received) {
  const QPointer<LocalStream> alive(this);
  if (received.some) emit ReadyRead();
  if (!alive) return false;
  if (received.closed) Close();
  return alive != nullptr;
}

bool LocalStream::WaitForReadyRead(int ms) {
  const QDeadlineTimer deadline(ms);
  while (IsConnected()) {
    const short wanted = static_cast<short>(POLLIN | (output_.isEmpty() ? 0 : POLLOUT));
    short returned = 0;
    if (!PollOne(fd_, wanted, deadline, returned)) return false;
    if ((returned & POLLOUT) != 0 && !SendQueued()) {
      Close();
      return false;
    }
    if ((returned & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const Received received = ReceiveAvailable();
    if (!Deliver(received)) return received.some;
    if (received.some || received.closed) return received.some;
  }
  return false;
}

bool LocalStream::WaitForBytesWritten(int ms) {
  const QDeadlineTimer deadline(ms);
  while (IsConnected() && !output_.isEmpty()) {
    short returned = 0;
    if (!PollOne(fd_, POLLOUT, deadline, returned) || !SendQueued()) return false;
  }
  return IsConnected();
}

void LocalStream::Abort() { Close(); }

void LocalStream::Close() {
  if (fd_ < 0) return;
  // The notifiers may be delivering this very call: they go when control returns.
  for (QSocketNotifier* notifier : {readable_, writable_}) {
    notifier->setEnabled(false);
    notifier->deleteLater();
  }
  static_cast<void>(::close(fd_));
  fd_ = -1;
  output_.clear();
  emit Disconnected();
}

int ConnectLocal(const QString& path, int ms) {
  const std::optional<sockaddr_un> address = SocketAddress(path);
  if (!address) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const QDeadlineTimer deadline(ms);
  // A server whose queue of connections is full answers EAGAIN: asked again until the
  // deadline. Anything else (no server, refused) is an answer.
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
      return fd;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN || deadline.hasExpired()) break;
    static_cast<void>(::poll(nullptr, 0, kConnectRetryMs));
  }
  static_cast<void>(::close(fd));
  return -1;
}

LocalServer::~LocalServer() {
  if (fd_ < 0) return;
  notifier_->setEnabled(false);
  static_cast<void>(::close(fd_));
  static_cast<void>(::unlink(QFile::encodeName(path_).constData()));
}

bool LocalServer::Listen(const QString& path) {
  const std::optional<sockaddr_un> address = SocketAddress(path);
  if (IsListening() || !address) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    static_cast<void>(::close(fd));
    return false;
  }
  if (::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kListenBacklog) != 0) {
    static_cast<void>(::close(fd));
    static_cast<void>(::unlink(address->sun_path));
    return false;
  }
  fd_ = fd;
  path_ = path;
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &LocalServer::NewConnection);
  return true;
}

LocalStream* LocalServer::NextPendingConnection() {
  if (!IsListening()) return nullptr;
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  return fd < 0 ? nullptr : new LocalStream(fd, this);
}

void LocalServer::RemoveSocketFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::lstat(name.constData(), &info) == 0 && S_ISSOCK(info.st_mode)) {
    static_cast<void>(::unlink(name.constData()));
  }
}
