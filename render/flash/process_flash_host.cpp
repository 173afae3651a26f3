#include "render/flash/process_flash_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "platform/confinement.h"
#include "platform/local_socket.h"
#include "render/flash/flash_helper_protocol.h"

using flash_helper::Kind;

namespace {

// The helper starts its browser engine and Ruffle; generous, for a busy machine.
constexpr int kStartLimitMs = 30000;
// Loads are limited by the helper itself; this covers the way there and back.
constexpr int kLoadReplyLimitMs = kFlashLoadLimitMs + 5000;
constexpr int kCallLimitMs = 5000;
// A step waits for the helper's next frame: generous, for a busy machine.
constexpr int kStepReplyLimitMs = 15000;
constexpr int kEndLimitMs = 3000;
// The helper's exit code when it could not be cut off from the network.
constexpr int kNoConfinementExit = 125;

// The fields of a reply that succeeded.
std::optional<QByteArray> ReplyFields(const QByteArray& reply) {
  QDataStream in(reply);
  flash_helper::PrepareStream(in);
  bool ok = false;
  in >> ok;
  if (!ok || in.status() != QDataStream::Ok) return std::nullopt;
  return reply.mid(1);
}

template <typename... Fields>
QByteArray Request(Kind kind, const Fields&... fields) {
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  flash_helper::PrepareStream(out);
  out << static_cast<quint8>(kind);
  ((out << fields), ...);
  return body;
}

}  // namespace

class FlashHelper;

// The helper of the last closed host, waiting for the next one; it belongs to the
// application object, so that it ends with the program at the latest.
static QPointer<FlashHelper>& IdleHelper() {
  static QPointer<FlashHelper> helper;
  return helper;
}

// One running helper and the socket to it.
class FlashHelper : public QObject {
 public:
  FlashHelper() = default;
  ~FlashHelper() override { End(); }

  bool Start(const FlashHelperFiles& files);
  // Sends a request and waits up to limitMs for its reply; the reply's fields when it
  // succeeded. A helper that does not answer in time is ended. With dispatching set
  // the thread's messages (not the user's input) are dispatched while it waits; a call
  // made meanwhile to the same helper fails at once.
  std::optional<QByteArray> Call(const QByteArray& request, int limitMs);
  // Sends a request and returns; the reply's fields (or nothing, as for Call) go to
  // answer on the GUI thread when they come, or at once when the request cannot go.
  // One such call at a time; a Call meanwhile first waits for its reply.
  using Answer = std::function<void(std::optional<QByteArray>)>;
  void CallAsync(const QByteArray& request, int limitMs, Answer answer);
  // The answer of the call under way is dropped (its reply is still taken).
  void DropAnswer() { answer_ = nullptr; }
  void SetDispatching(bool dispatching) { dispatching_ = dispatching; }
  bool Broken() const { return broken_; }
  // FlashCall events go to handler from now on, on the GUI thread.
  void SetEventHandler(std::function<void(const QString&)> handler) {
    onFlashCall_ = std::move(handler);
  }
  // While parked the helper belongs to the application object and ends by itself
  // after kFlashHelperIdleMs. The events of the movie it played are dropped, so that
  // its next host hears nothing of them.
  void Park() {
    events_.clear();
    setParent(QCoreApplication::instance());
    idle_.start(kFlashHelperIdleMs);
  }
  void Unpark() {
    idle_.stop();
    setParent(nullptr);
  }

 private:
  void End();
  // Takes the whole messages received so far: replies into replies_, events queued.
  void ReadMessages();
  void DeliverEvents();
  void OnReadable();
  // Waits up to limitMs for a reply, dispatching the thread's messages meanwhile or not.
  void AwaitReply(int limitMs);
  void AwaitReplyDispatching(int limitMs);
  void AwaitReplyBlocking(int limitMs);
  // Hands the first reply to the asynchronous call under way, or nothing once the
  // helper is broken.
  void AnswerAsync();
  void FailAsync();

  QProcess process_;
  std::unique_ptr<LocalStream> socket_;  // made by Start
  QByteArray input_;
  std::deque<QByteArray> replies_;
  std::deque<QString> events_;
  std::function<void(const QString&)> onFlashCall_;
  bool asyncPending_ = false;  // an asynchronous call awaits its reply
  Answer answer_;
  QTimer asyncLimit_;
  bool inCall_ = false;
  bool dispatching_ = false;
  bool broken_ = true;
  QTimer idle_;
};

bool FlashHelper::Start(const FlashHelperFiles& files) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const int theirs = ends[1];
  // Only the helper's end of the socket is inherited. The helper has no network: an
  // empty network namespace of its own where the system allows one, else a filter that
  // refuses it internet sockets; where neither holds it does not run at all (its host
  // then fails as the null host's does).
  process_.setChildProcessModifier([theirs] {
    ::fcntl(theirs, F_SETFD, 0);
    if (confinement::CutNetwork() == confinement::NetworkCut::None) ::_exit(kNoConfinementExit);
  });
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  // The start is not waited for: a helper that fails to start closes its end of the
  // socket, and the first call fails.
  process_.start(files.program, {QString::number(theirs), files.ruffleDir});
  ::close(theirs);
  socket_ = std::make_unique<LocalStream>(ends[0]);
  if (process_.state() == QProcess::NotRunning) return false;
  broken_ = false;
  idle_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, [this] {
    if (IdleHelper() == this) IdleHelper() = nullptr;  // no host takes it any more
    deleteLater();
  });
  connect(socket_.get(), &LocalStream::ReadyRead, this, &FlashHelper::OnReadable);
  connect(&process_, &QProcess::finished, this, [this] {
    broken_ = true;
    FailAsync();
  });
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    broken_ = true;
    FailAsync();
  });
  asyncLimit_.setSingleShot(true);
  connect(&asyncLimit_, &QTimer::timeout, this, [this] {
    End();
    FailAsync();
  });
  return true;
}

void FlashHelper::OnReadable() {
  if (inCall_) return;
  ReadMessages();
  DeliverEvents();
  AnswerAsync();
}

void FlashHelper::End() {
  broken_ = true;
  if (socket_) socket_->Abort();  // the helper ends when its socket closes
  if (process_.state() == QProcess::NotRunning) return;
  if (!process_.waitForFinished(kEndLimitMs)) {
    process_.kill();
    process_.waitForFinished(kEndLimitMs);
  }
}

void FlashHelper::ReadMessages() {
  input_ += socket_->ReadAll();
  bool tooLong = false;
  while (auto message = flash_helper::TakeMessage(input_, tooLong)) {
    if (tooLong) {
      End();
      return;
    }
    QDataStream in(*message);
    flash_helper::PrepareStream(in);
    quint8 kind = 0;
    in >> kind;
    if (static_cast<Kind>(kind) == Kind::Reply) {
      replies_.push_back(message->mid(1));
    } else if (static_cast<Kind>(kind) == Kind::FlashCall) {
      QString request;
      in >> request;
      events_.push_back(request);
    }
  }
}

void FlashHelper::DeliverEvents() {
  while (!events_.empty()) {
    const QString request = events_.front();
    events_.pop_front();
    if (onFlashCall_) onFlashCall_(request);
  }
}

void FlashHelper::AwaitReplyBlocking(int limitMs) {
  const QDeadlineTimer deadline(limitMs);
  while (replies_.empty() && !broken_ && !deadline.hasExpired()) {
    socket_->Flush();
    if (!socket_->IsConnected()) break;
    if (socket_->BytesAvailable() > 0 ||
        socket_->WaitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      ReadMessages();
    }
  }
}

void FlashHelper::AwaitReplyDispatching(int limitMs) {
  socket_->Flush();
  if (socket_->BytesAvailable() > 0) ReadMessages();
  if (!replies_.empty() || broken_) return;
  QEventLoop loop;
  const auto check = [&] {
    if (socket_->BytesAvailable() > 0) ReadMessages();
    if (!replies_.empty() || broken_ || !socket_->IsConnected()) {
      loop.quit();
    }
  };
  connect(socket_.get(), &LocalStream::ReadyRead, &loop, check);
  connect(socket_.get(), &LocalStream::Disconnected, &loop, &QEventLoop::quit);
  connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
  connect(&process_, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void FlashHelper::AwaitReply(int limitMs) {
  if (dispatching_) {
    AwaitReplyDispatching(limitMs);
  } else {
    AwaitReplyBlocking(limitMs);
  }
}

void FlashHelper::CallAsync(const QByteArray& request, int limitMs, Answer answer) {
  if (broken_ || inCall_ || asyncPending_) return answer(std::nullopt);
  socket_->Write(flash_helper::Frame(request));
  socket_->Flush();
  asyncPending_ = true;
  answer_ = std::move(answer);
  asyncLimit_.start(limitMs);
}

void FlashHelper::AnswerAsync() {
  if (!asyncPending_) return;
  if (replies_.empty()) {
    if (broken_) FailAsync();
    return;
  }
  QByteArray reply = replies_.front();
  replies_.pop_front();
  asyncPending_ = false;
  asyncLimit_.stop();
  const Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(ReplyFields(reply));
}

void FlashHelper::FailAsync() {
  if (!asyncPending_) return;
  asyncPending_ = false;
  asyncLimit_.stop();
  const Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(std::nullopt);
}

std::optional<QByteArray> FlashHelper::Call(const QByteArray& request, int limitMs) {
  if (broken_ || inCall_) return std::nullopt;
  inCall_ = true;
  // The reply of an asynchronous call under way comes first; a helper that does not
  // give it in time is ended, so that it cannot be taken for this call's.
  if (asyncPending_) {
    AwaitReply(limitMs);
    AnswerAsync();
    if (asyncPending_) End();
    FailAsync();
  }
  if (!broken_) {
    socket_->Write(flash_helper::Frame(request));
    AwaitReply(limitMs);
  }
  inCall_ = false;
  if (!events_.empty()) {
    QTimer::singleShot(0, this, [this] { DeliverEvents(); });
  }
  if (replies_.empty()) {
    End();
    return std::nullopt;
  }
  const QByteArray reply = replies_.front();
  replies_.pop_front();
  return ReplyFields(reply);
}

namespace {

std::unique_ptr<FlashHelper> TakeIdleHelper() {
  std::unique_ptr<FlashHelper> helper(IdleHelper().data());
  IdleHelper() = nullptr;
  if (helper == nullptr) return helper;
  helper->Unpark();
  if (helper->Broken()) helper.reset();
  return helper;
}

void ParkHelper(std::unique_ptr<FlashHelper> helper) {
  if (QCoreApplication::instance() == nullptr || helper->Broken()) return;
  delete IdleHelper().data();
  helper->Park();
  IdleHelper() = helper.release();
}

}  // namespace

std::optional<FlashHelperFiles> FlashHelperFilesIn(const QString& folder) {
  FlashHelperFiles files{folder + QStringLiteral("/flash-host"),
                         folder + QStringLiteral("/ruffle")};
  if (!QFileInfo(files.program).isExecutable()) return std::nullopt;
  if (!QFileInfo::exists(files.ruffleDir + QStringLiteral("/ruffle.js"))) return std::nullopt;
  return files;
}

bool UseFlashPlayerIn(const QString& folder) {
  const std::optional<FlashHelperFiles> files = FlashHelperFilesIn(folder);
  if (!files) {
    SetFlashHostFactory({});
    return false;
  }
  SetFlashHostFactory([files = *files] { return std::make_unique<ProcessFlashHost>(files); });
  return true;
}

bool UseInstalledFlashPlayer() { return UseFlashPlayerIn(QCoreApplication::applicationDirPath()); }

ProcessFlashHost::ProcessFlashHost(FlashHelperFiles files) : files_(std::move(files)) {}

ProcessFlashHost::~ProcessFlashHost() {
  if (helper_ == nullptr) return;
  helper_->SetEventHandler({});
  helper_->DropAnswer();
  // Its owner goes: the helper no longer dispatches while it waits.
  helper_->SetDispatching(false);
  if (helper_->Call(Request(Kind::Unload), kCallLimitMs)) ParkHelper(std::move(helper_));
}

bool ProcessFlashHost::Create(const PixelRect&, QSize controlSize) {
  // The window is the helper's and never on a screen: its place does not matter.
  if (helper_ != nullptr || controlSize.isEmpty()) return false;
  helper_ = TakeIdleHelper();
  if (helper_ == nullptr) {
    helper_ = std::make_unique<FlashHelper>();
    if (!helper_->Start(files_)) {
      helper_.reset();
      return false;
    }
  }
  helper_->SetDispatching(recording_);
  helper_->SetEventHandler([this](const QString& request) { DeliverFlashCall(request); });
  const auto ready =
      helper_->Call(Request(Kind::Size, qint32{controlSize.width()}, qint32{controlSize.height()}),
                    kStartLimitMs);
  if (!ready) helper_.reset();
  return ready.has_value();
}

bool ProcessFlashHost::Load() {
  if (helper_ == nullptr || movie_.isEmpty()) return false;
  return helper_
      ->Call(Request(Kind::Load, movie_, quint32{background_}, qint32{scaleMode_}, menu_, loop_,
                     recording_),
             kLoadReplyLimitMs)
      .has_value();
}

bool ProcessFlashHost::SetMovie(const QString& path) {
  movie_ = path;
  return Load();
}

bool ProcessFlashHost::SetLoop(bool loop) {
  loop_ = loop;
  if (helper_ == nullptr) return false;
  return movie_.isEmpty() || helper_->Call(Request(Kind::SetLoop, loop), kCallLimitMs).has_value();
}

bool ProcessFlashHost::SetScaleMode(int mode) {
  if (mode == scaleMode_) return helper_ != nullptr;
  scaleMode_ = mode;
  return movie_.isEmpty() ? helper_ != nullptr : Load();
}

bool ProcessFlashHost::SetBackgroundColor(std::uint32_t rrggbb) {
  rrggbb &= 0xFFFFFF;
  if (rrggbb == background_) return helper_ != nullptr;
  background_ = rrggbb;
  return movie_.isEmpty() ? helper_ != nullptr : Load();
}

bool ProcessFlashHost::SetMenu(bool menu) {
  // Ruffle's menu is never on a screen here: the setting waits for the next load.
  menu_ = menu;
  return helper_ != nullptr;
}

bool ProcessFlashHost::Play() {
  return helper_ != nullptr && helper_->Call(Request(Kind::Play), kCallLimitMs).has_value();
}

bool ProcessFlashHost::Stop() {
  return helper_ != nullptr && helper_->Call(Request(Kind::Stop), kCallLimitMs).has_value();
}

bool ProcessFlashHost::IsPlaying() {
  if (helper_ == nullptr) return false;
  const auto reply = helper_->Call(Request(Kind::IsPlaying), kCallLimitMs);
  if (!reply) return false;
  QDataStream in(*reply);
  flash_helper::PrepareStream(in);
  bool playing = false;
  in >> playing;
  return in.status() == QDataStream::Ok && playing;
}

std::optional<QString> ProcessFlashHost::CallFunction(const QString& request) {
  if (helper_ == nullptr) return std::nullopt;
  const auto reply = helper_->Call(Request(Kind::Call, request), kCallLimitMs);
  if (!reply) return std::nullopt;
  QDataStream in(*reply);
  flash_helper::PrepareStream(in);
  QString text;
  in >> text;
  if (in.status() != QDataStream::Ok) return std::nullopt;
  return text;
}

bool ProcessFlashHost::Capture(QImage& picture) {
  if (helper_ == nullptr || picture.isNull()) return false;
  return ReadPicture(
      helper_->Call(Request(Kind::Capture, qint32{picture.width()}, qint32{picture.height()}),
                    kCallLimitMs),
      picture);
}

void ProcessFlashHost::CaptureAfter(int ms, QImage& picture, CapturedHandler captured) {
  if (!recording_) return captured(Capture(picture));
  if (helper_ == nullptr || picture.isNull()) return captured(false);
  helper_->CallAsync(
      Request(Kind::Step, qint32{ms}, qint32{picture.width()}, qint32{picture.height()}),
      kStepReplyLimitMs,
      [&picture, captured = std::move(captured)](const std::optional<QByteArray>& reply) {
        captured(ReadPicture(reply, picture));
      });
}

bool ProcessFlashHost::ReadPicture(const std::optional<QByteArray>& reply, QImage& picture) {
  if (!reply) return false;
  QDataStream in(*reply);
  flash_helper::PrepareStream(in);
  QByteArray pixels;
  in >> pixels;
  QImage captured(picture.width(), picture.height(), QImage::Format_RGB32);
  if (in.status() != QDataStream::Ok || pixels.size() != captured.sizeInBytes()) return false;
  std::memcpy(captured.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
  picture = captured;
  return true;
}
