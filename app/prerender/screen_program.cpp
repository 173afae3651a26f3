#include "app/prerender/screen_program.h"

#include "app/prerender/flash_converter.h"
#include "render/rerender/content_rerender.h"

OwnedProgramSet PrepareScreenProgram(const ScreenSendJob& job, std::int32_t* firstRefusal,
                                     SendCheckResult* notRecorded) {
  RerenderScreenContent(job);
  CFlashConverter converter;
  static_cast<void>(converter.PrepareScreen(job));  // always 1
  static_cast<void>(converter.WaitUntilDone());     // always 1, once every recorder has ended
  if (const auto failure = converter.FirstFailure()) {
    if (notRecorded != nullptr) *notRecorded = failure->place;
    return nullptr;
  }
  return BuildScreenProgram(job, 0, firstRefusal);
}
