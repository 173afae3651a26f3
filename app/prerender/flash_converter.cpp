#include "app/prerender/flash_converter.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <variant>

#include "model/common/bounded_text.h"
#include "model/project/content_size.h"
#include "model/settings/fixed_texts.h"
#include "model/settings/lang_sections.h"
#include "platform/blocking_call.h"
#include "platform/machine_resources.h"
#include "render/flash/flash_background.h"
#include "render/flash/flash_text_call.h"
#include "render/frame/pak_freshness.h"

namespace {

// What the busy window says while the recorders run (PUBLIC section).
constexpr int kConvertingText = 1010;

// The background colour the recorders write into their frame files' headers: none.
constexpr ColorRef kRecordedBackColor = 0xFFFFFFFF;

// Whether content must be recorded: marked so, or its frame file is missing or not a
// sound frame file of its size.
bool MustRecord(std::int32_t flag, const char16_t (&guid)[kNameCapacity], ContentSize size) {
  return flag != 0 ||
         IsPakOutdated(ReadBoundedText(guid), size.width, size.height, kRecordedBackColor) != 0;
}

// The words of a flash-word item as a message names them: their first line, cut
// short.
QString ShortWords(const QString& words) {
  constexpr int kShownCharacters = 40;
  const QString line = words.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0);
  return line.size() > kShownCharacters ? line.left(kShownCharacters) + QStringLiteral("...")
                                        : line;
}

}  // namespace

int FlashRecorderPool(int processors, std::optional<std::int64_t> availableBytes) {
  if (!availableBytes) return 1;
  const std::int64_t byMemory = *availableBytes / 2 / kFlashHelperBytes;
  return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(processors, byMemory), 1));
}

int MachineFlashRecorderPool() {
  return FlashRecorderPool(UsableProcessors(), AvailableMemoryBytes());
}

CFlashConverter::CFlashConverter(int pool) : pool_(std::max(pool, 1)) {}

// The recorders go before the busy window, which gives the main window back.
CFlashConverter::~CFlashConverter() {
  textRecorders_.clear();
  backgroundRecorders_.clear();
}

int CFlashConverter::PrepareScreen(const ScreenSendJob& job) {
  CollectScreen(job);
  StartRecorders();
  return 1;
}

void CFlashConverter::CollectScreen(const ScreenSendJob& job) {
  for (const ProgramSendItem& program : job.Programs) {
    for (AreaRecord* area : program.Areas) {
      if (area != nullptr) CollectArea(job, program.Program, *area);
    }
  }
}

void CFlashConverter::CollectArea(const ScreenSendJob& job, const ProgramRecord* program,
                                  AreaRecord& area) {
  const ContentSize size = AreaContentSize(area);
  const Place place{&job, program, &area, size.width, size.height};
  auto* words = std::get_if<std::vector<FlashWordItem>>(&area.Kind);
  if (area.AreaType == kFlashWordArea && words != nullptr) {
    for (FlashWordItem& word : *words) {
      if (MustRecord(word.IsChanged, word.guid, size) && TakeName(word.guid)) {
        flashItems_.push_back({&word, place});
      }
    }
  }
  if (area.IsUseBack == 0) return;
  for (BackgroundItem& background : area.Backgrounds) {
    if (background.FileType == kFlashBackground &&
        MustRecord(background.RenderFlag, background.guid, size) && TakeName(background.guid)) {
      backgrounds_.push_back({&background, place});
    }
  }
}

bool CFlashConverter::TakeName(const char16_t* guid) {
  const QString name = ReadBoundedText(guid, kNameCapacity);
  if (names_.contains(name)) return false;
  names_.insert(name);
  return true;
}

void CFlashConverter::StartRecorders() {
  if (flashItems_.empty() && backgrounds_.empty()) return;
  waitingTexts_.insert(waitingTexts_.end(), flashItems_.begin(), flashItems_.end());
  waitingBackgrounds_.insert(waitingBackgrounds_.end(), backgrounds_.begin(), backgrounds_.end());
  flashItems_.clear();
  backgrounds_.clear();
  // A player takes seconds to start; the window thread dispatches meanwhile.
  if (!busy_) busy_.emplace(ReadLangTextOrFixed(lang_section::PUBLIC, kConvertingText));
  CollectFinished();
}

void CFlashConverter::StartWaiting() {
  while (running_ < pool_ && Waiting() > 0) {
    if (!waitingTexts_.empty()) {
      const Collected<FlashWordItem> entry = waitingTexts_.front();
      waitingTexts_.pop_front();
      StartText(entry);
    } else {
      const Collected<BackgroundItem> entry = waitingBackgrounds_.front();
      waitingBackgrounds_.pop_front();
      StartBackground(entry);
    }
  }
}

void CFlashConverter::StartText(const Collected<FlashWordItem>& entry) {
  const FlashWordItem& word = *entry.item;
  auto recorder = std::make_unique<CSwfDialog>();
  FlashTextRecord record;
  record.playStyle = word.PlayStyle;
  record.outputName = ReadBoundedText(word.guid);
  record.text = word.ShowStr;
  record.width = entry.place.width;
  record.height = entry.place.height;
  record.record = 1;
  if (recorder->RenderFlashText(FlashWordStyleOf(word), record) == 0) {
    return NoteFailure(entry.place, word);
  }
  textRecorders_.push_back({std::move(recorder), entry.item, entry.place});
  ++running_;
}

void CFlashConverter::StartBackground(const Collected<BackgroundItem>& entry) {
  const BackgroundItem& background = *entry.item;
  auto recorder = std::make_unique<CBackSwfImage>();
  if (recorder->Load(background.BackVaule, entry.place.width, entry.place.height, 1,
                     ReadBoundedText(background.guid)) == 0) {
    return NoteFailure(entry.place, background);
  }
  backgroundRecorders_.push_back({std::move(recorder), entry.item, entry.place});
  ++running_;
}

template <typename List, typename Flag>
int CFlashConverter::DeleteFinished(List& recorders, Flag flagOf) {
  // Taken out of the list before they are deleted: a deletion may dispatch messages.
  List finished;
  for (auto entry = recorders.begin(); entry != recorders.end();) {
    if (!entry->recorder->IsDone()) {
      ++entry;
      continue;
    }
    finished.push_back(std::move(*entry));
    entry = recorders.erase(entry);
  }
  for (const auto& entry : finished) {
    if (entry.recorder->RecordFailed()) {
      NoteFailure(entry.place, *entry.item);
    } else {
      flagOf(*entry.item) = 0;
    }
  }
  return static_cast<int>(finished.size());
}

void CFlashConverter::CollectFinished() {
  if (collecting_) return;
  collecting_ = true;
  running_ -= DeleteFinished(textRecorders_,
                             [](FlashWordItem& word) -> std::int32_t& { return word.IsChanged; });
  running_ -= DeleteFinished(backgroundRecorders_, [](BackgroundItem& background) -> std::int32_t& {
    return background.RenderFlag;
  });
  StartWaiting();
  collecting_ = false;
}

void CFlashConverter::NoteFailure(const Place& place, const FlashWordItem& word) {
  const QString words = QStringLiteral("\"%1\"").arg(ShortWords(word.ShowStr));
  failures_.push_back({place.job, {kSendCheckNotRecorded, place.program, place.area, {}, words}});
}

void CFlashConverter::NoteFailure(const Place& place, const BackgroundItem& background) {
  const QString movie = FlashBackgroundSourcePath(background.BackVaule);
  failures_.push_back({place.job, {kSendCheckNotRecorded, place.program, place.area, movie, {}}});
}

std::optional<CFlashConverter::Failure> CFlashConverter::FirstFailure() const {
  if (failures_.empty()) return std::nullopt;
  return failures_.front();
}

int CFlashConverter::WaitUntilDone() {
  static_cast<void>(WaitDispatchingUntil([&] {
    CollectFinished();
    // Asked again while a recorder starts or goes: not done, whatever the counts say.
    return !collecting_ && running_ == 0 && Waiting() == 0;
  }));
  busy_.reset();
  return 1;
}
