#include "app/send/busy_send_check.h"

#include "controls/dialogs/busy_screen.h"
#include "platform/blocking_call.h"
#include "render/raster/picture_check.h"

SendCheckResult RunSendCheck(const ScreenSendJob& job,
                             SendCheckResult (*check)(const ScreenSendJob&)) {
  if (!HasPictureFileOver(job, kLargePictureFileBytes)) return check(job);
  SendCheckResult result{kSendCheckFileUnreadable, nullptr, nullptr, {}};
  const BusyScreen busy{QString()};
  static_cast<void>(RunWhileDispatching([&] { result = check(job); }));
  return result;
}
