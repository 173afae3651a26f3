#include "editors/page_parts/chosen_pictures.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "controls/dialogs/busy_screen.h"
#include "platform/blocking_call.h"
#include "render/raster/picture_check.h"

namespace {

std::vector<PictureCheck> CheckAll(const QStringList& paths, QSize area) {
  std::vector<PictureCheck> checks;
  checks.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) checks.push_back(CheckPictureFile(path, area));
  return checks;
}

// Whether a file is large enough to be checked off the window thread. The size is
// the link's target's, as the check reads it.
bool AnyLarge(const QStringList& paths) {
  return std::any_of(paths.begin(), paths.end(), [](const QString& path) {
    return QFileInfo(path).size() > kLargePictureFileBytes;
  });
}

}  // namespace

ChosenPictures SortChosenPictures(const QStringList& paths, QSize area) {
  std::vector<PictureCheck> checks;
  if (AnyLarge(paths)) {
    const BusyScreen busy{QString()};
    if (!RunWhileDispatching([&] { checks = CheckAll(paths, area); })) checks.clear();
  } else {
    checks = CheckAll(paths, area);
  }
  ChosenPictures sorted;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    // A check that could not run refuses every file.
    const PictureCheck check =
        checks.empty() ? PictureCheck::Unreadable : checks[static_cast<std::size_t>(i)];
    if (check == PictureCheck::Ok) {
      sorted.accepted << paths[i];
    } else {
      (check == PictureCheck::TooLarge ? sorted.tooLarge : sorted.notPictures) << paths[i];
    }
  }
  return sorted;
}
