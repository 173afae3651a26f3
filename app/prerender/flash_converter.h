#pragma once
// CFlashConverter records the flash content of the screens about to be sent into
// frame files, since the controller library reads nothing else: every flash-word item
// marked changed and every flash background marked for rendering, and any of them
// whose frame file is missing or not a sound frame file of its area's content size
// (the render flag is not kept in project files, and Temp may have been emptied).
//
// The calling order is: construct; CollectScreen for each job (or PrepareScreen for
// one); StartRecorders once; WaitUntilDone; destroy. Only then are the programs
// built from the frame files, and only when FirstFailure shows none.
//
// Each recorder runs its movie on a recording host, whose movie moves on only as it is
// captured, so the recordings are whole however many run at once and however busy the
// machine is. Each host is a Flash helper process of its own, so a pool bounds how many
// record at once (FlashRecorderPool); the others wait their turn, words first. Starting the players
// and recording dispatch the GUI thread's messages, with the main window disabled and the busy
// window over it from StartRecorders to the end of WaitUntilDone. A completed recording clears its
// item's flag; an item that could not be recorded (no player, no template, a movie refused, a
// capture missing, a recording past its limit) keeps it and is reported by FirstFailure. GUI thread
// only.

#include <QSet>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/builder/send_checks.h"
#include "controls/dialogs/busy_screen.h"
#include "model/project/send_job.h"
#include "render/flash/back_swf_image.h"
#include "render/flash/swf_dialog.h"

// What a Flash helper takes while it records: its browser engine and the player
// (measured at 165 to 240 MB a helper).
constexpr std::int64_t kFlashHelperBytes = std::int64_t{256} << 20;

// How many recorders run at once on a machine of processors with availableBytes of
// memory available (nothing: not known): one a processor, no more than half the
// available memory holds of helpers (the other half is the program's and the send's),
// and at least one; one when the memory is not known.
int FlashRecorderPool(int processors, std::optional<std::int64_t> availableBytes);
// The pool of this machine, as it stands now.
int MachineFlashRecorderPool();

class CFlashConverter {
 public:
  // Runs at most pool recorders at once (at least one).
  explicit CFlashConverter(int pool = MachineFlashRecorderPool());
  // Deletes the recorders still held (their partial frame files are discarded).
  ~CFlashConverter();
  CFlashConverter(const CFlashConverter&) = delete;
  CFlashConverter& operator=(const CFlashConverter&) = delete;

  // CollectScreen, then StartRecorders; 1.
  int PrepareScreen(const ScreenSendJob& job);
  // Adds the job's flash content to record, at each area's content size, to what
  // earlier calls collected. Content already collected (the same frame file) is
  // not added again. The job must outlive the converter.
  void CollectScreen(const ScreenSendJob& job);
  // Queues a recorder for each item collected so far, empties the collection and
  // starts as many as the pool takes; when there is any, the main window is disabled
  // and the busy window shown first, until WaitUntilDone ends. A recorder that cannot
  // start is deleted at once, does not count as running, and its item is a failure.
  void StartRecorders();
  // Returns 1 once no recorder runs or waits: at once when none does; else after
  // dispatching messages until each recorder has ended, starting the waiting ones as
  // the running ones end. The main window is enabled and activated again on every
  // path.
  int WaitUntilDone();

  // Recorders started and not yet seen done, and those waiting for their turn.
  int Running() const { return running_; }
  int Waiting() const {
    return static_cast<int>(waitingTexts_.size() + waitingBackgrounds_.size());
  }
  // The first item that could not be recorded, with its job, as the send check
  // kSendCheckNotRecorded names it; nothing when every item was recorded.
  struct Failure {
    const ScreenSendJob* job;
    SendCheckResult place;
  };
  std::optional<Failure> FirstFailure() const;

 private:
  // Where collected content is: its job, program and area, and its size.
  struct Place {
    const ScreenSendJob* job;
    const ProgramRecord* program;
    const AreaRecord* area;
    int width;
    int height;
  };
  template <typename Item>
  struct Collected {
    Item* item;
    Place place;
  };
  template <typename Item, typename Recorder>
  struct Started {
    std::unique_ptr<Recorder> recorder;
    Item* item;
    Place place;
  };

  void CollectArea(const ScreenSendJob& job, const ProgramRecord* program, AreaRecord& area);
  [[nodiscard]] bool TakeName(const char16_t* guid);
  void StartText(const Collected<FlashWordItem>& entry);
  void StartBackground(const Collected<BackgroundItem>& entry);
  // Deletes the recorders that are done, clears the flags of complete ones, notes
  // the failed ones and starts waiting ones while fewer than the pool run.
  void CollectFinished();
  void StartWaiting();
  template <typename List, typename Flag>
  int DeleteFinished(List& recorders, Flag flagOf);
  void NoteFailure(const Place& place, const FlashWordItem& word);
  void NoteFailure(const Place& place, const BackgroundItem& background);

  std::vector<Collected<FlashWordItem>> flashItems_;
  std::vector<Collected<BackgroundItem>> backgrounds_;
  std::vector<Started<FlashWordItem, CSwfDialog>> textRecorders_;
  std::vector<Started<BackgroundItem, CBackSwfImage>> backgroundRecorders_;
  std::deque<Collected<FlashWordItem>> waitingTexts_;
  std::deque<Collected<BackgroundItem>> waitingBackgrounds_;
  int pool_;
  int running_ = 0;
  // CollectFinished is under way (it may dispatch messages) and is not entered again.
  bool collecting_ = false;

  QSet<QString> names_;  // frame files collected, so none is recorded twice
  std::vector<Failure> failures_;
  std::optional<BusyScreen> busy_;  // from StartRecorders to the end of WaitUntilDone
};
