#pragma once
// Whether a file that a picture page, a files area or a background names can become
// display data: the one rule that the add check, the check before a send and the
// card's page generators all apply, by the file's size and header alone, so that a
// file the generators would refuse is refused when it is added and before anything
// is sent.

#include <QSize>
#include <QString>

#include <cstdint>

#include "render/raster/gif_delays.h"
#include "render/raster/picture_file.h"

// A file larger than this is checked off the window thread, behind the busy window: a
// GIF's blocks are walked to its end, and a picture's header may lie past large tags.
constexpr std::int64_t kLargePictureFileBytes = std::int64_t{4} << 20;

enum class PictureCheck {
  Ok,
  UnsupportedKind,  // not a picture (bmp, jpg, jpeg, png, tif, tiff) or GIF by its name
  Unreadable,       // missing, not a regular file, or not readable
  WrongContent,     // no picture that can be decoded
  TooLarge,         // a file, picture or GIF past the bounds the generators decode
};

// The rule for a GIF by its outline: no image is WrongContent; a canvas or an image
// past kMaxGifPixels, or more images times the canvas (or, with a valid area, times
// the area, each frame being drawn again at its size) than kMaxGifComposedPixels is
// TooLarge.
PictureCheck JudgeGif(const GifOutline& outline, QSize area = {});

// The rule for the content of file, read from its start as far as its header (a GIF's
// blocks are passed over without decoding): a GIF by JudgeGif; another picture its
// reader does not take is WrongContent, and one whose header gives no size, or a size
// whose pixels at 32 bits (more where the picture's own format is deeper) pass Qt's
// allocation limit, is TooLarge or WrongContent. area as for JudgeGif.
PictureCheck JudgePicture(PictureFile& file, QSize area = {});

// The kind by the name first (decided before the file is looked at, as the card's
// generators decide it), then the file opened (OpenRegularFile, so a FIFO is never
// waited on), refused by its size past kMaxPictureFileBytes without a byte read, and
// judged by JudgePicture.
PictureCheck CheckPictureFile(const QString& path, QSize area = {});
