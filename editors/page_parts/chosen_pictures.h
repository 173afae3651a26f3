#pragma once
// The files a user chose for a page that takes pictures (the files page, the
// background page), judged by the picture rule that the card's generators apply, so
// that a file they would refuse is refused when it is added, with its reason.

#include <QStringList>

#include <cstdint>

// A file larger than this is judged on a worker behind the busy window: a GIF's
// blocks are walked to its end, and a picture's header may lie past a large tag.
constexpr std::int64_t kBusyCheckBytes = std::int64_t{4} << 20;

struct ChosenPictures {
  QStringList accepted;     // in the order chosen
  QStringList notPictures;  // unreadable, or no picture or GIF that decodes
  QStringList tooLarge;     // past the bounds the generators decode
};

// Sorts paths by CheckPictureFile. When any file is larger than kBusyCheckBytes, the
// checks run off the window thread while the busy window covers the main window.
ChosenPictures SortChosenPictures(const QStringList& paths);
