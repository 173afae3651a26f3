#pragma once
// The files a user chose for a page that takes pictures (the files page, the
// background page), judged by the picture rule that the card's generators apply, so
// that a file they would refuse is refused when it is added, with its reason.

#include <QSize>
#include <QStringList>

struct ChosenPictures {
  QStringList accepted;     // in the order chosen
  QStringList notPictures;  // unreadable, or no picture or GIF that decodes
  QStringList tooLarge;     // past the bounds the generators decode
};

// Sorts paths by CheckPictureFile for an area whose content is area large. When any
// file is larger than kLargePictureFileBytes, the checks run off the window thread
// while the busy window covers the main window.
ChosenPictures SortChosenPictures(const QStringList& paths, QSize area);
