#pragma once
// A send check run where the window stays responsive: a job with a large picture file
// is checked off the window thread, behind the busy window.

#include "app/builder/send_checks.h"

// check (CheckJobBeforeSend or CheckPageFiles) of job: on a worker while the busy
// window covers the main window when a picture file of job is larger than
// kLargePictureFileBytes, else at once. A check that cannot be run refuses the job as
// a file that cannot be read.
[[nodiscard]] SendCheckResult RunSendCheck(const ScreenSendJob& job,
                                           SendCheckResult (*check)(const ScreenSendJob&));
