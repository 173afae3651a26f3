#pragma once
// Local (Unix-domain) stream sockets served by the thread's event loop: a connected
// stream that buffers what it sends and what it receives, a server that accepts such
// streams at a path, and a connect with a time limit. Made on the system's sockets
// alone, so that a program needs no network library to talk to its own helpers.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class LocalStream : public QObject {
  Q_OBJECT

 public:
  // Takes fd, a connected stream socket, and makes it non-blocking and close-on-exec.
  explicit LocalStream(int fd, QObject* parent = nullptr);
  ~LocalStream() override;
  LocalStream(const LocalStream&) = delete;
  LocalStream& operator=(const LocalStream&) = delete;

  // False once the peer has closed, an error broke the stream, or Abort was called.
  bool IsConnected() const { return fd_ >= 0; }
  qsizetype BytesAvailable() const { return input_.size(); }
  QByteArray ReadAll();
  // Queues bytes to be sent as the peer takes them; false when not connected.
  bool Write(const QByteArray& bytes);
  // Sends what the peer takes now, without waiting.
  void Flush();
  // Wait without the event loop, sending what is queued meanwhile: for bytes to arrive
  // (ReadyRead is emitted) or for the queue to empty, at most ms. False on time-out or
  // when the stream closes.
  bool WaitForReadyRead(int ms);
  bool WaitForBytesWritten(int ms);
  // Closes at once, dropping what is queued; Disconnected follows.
  void Abort();

 signals:
  void ReadyRead();
  void Disconnected();

 private:
  struct Received {
    bool some = false;
    bool closed = false;
  };
  Received ReceiveAvailable();
  // False when the stream broke.
  bool SendQueued();
  // Emits ReadyRead for what arrived, then closes when the peer did; false when this
  // stream was deleted by a receiver meanwhile.
  bool Deliver(Received received);
  void Close();

  int fd_;
  QByteArray input_;
  QByteArray output_;
  QSocketNotifier* readable_;  // children, let go with deleteLater when closed
  QSocketNotifier* writable_;
};

// A connected stream socket to the server at path, within ms; -1 when none answers.
int ConnectLocal(const QString& path, int ms);

class LocalServer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~LocalServer() override;

  // Listens at path, a socket only this user may connect to; false when the path is
  // taken or too long. The socket file goes with the server.
  bool Listen(const QString& path);
  bool IsListening() const { return fd_ >= 0; }
  // The next accepted connection, a child of the server; null when none waits.
  LocalStream* NextPendingConnection();
  // Removes a socket file at path (one nobody serves any more); anything else stays.
  static void RemoveSocketFile(const QString& path);

 signals:
  void NewConnection();

 private:
  int fd_ = -1;
  QString path_;
  QSocketNotifier* notifier_ = nullptr;
};
