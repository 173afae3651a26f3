#pragma once
// Whether a file that a picture page, a files area or a background names can become
// display data: the one rule that the add check, the check before a send and the
// card's page generators all apply, by the file's size and headers alone, so that a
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

// The rule for a GIF by its outline: a canvas or an image past kMaxGifPixels, or more
// images times the canvas (or, with a valid area, times the area, each frame being
// drawn again at its size) than kMaxGifComposedPixels is TooLarge. No image, no
// canvas, a first image without pixels (the frames have no canvas to start from) or
// an image the file ends in is WrongContent: the frame composer refuses them.
PictureCheck JudgeGif(const GifOutline& outline, QSize area = {});

// The rule for the content of file, read from its headers (a GIF's blocks are passed
// over without decoding): a GIF by JudgeGif; another picture is WrongContent when its
// reader does not take it or tells no size (DecodedPictureBytes), TooLarge when it
// decodes to more than kMaxDecodedPictureBytes, and WrongContent when it is a PNG cut
// short or with a critical chunk that fails its checksum (Qt's reader decodes none of
// these). area as for JudgeGif.
PictureCheck JudgePicture(PictureFile& file, QSize area = {});

// The kind by the name first (decided before the file is looked at, as the card's
// generators decide it), then the file opened (OpenRegularFile, so a FIFO is never
// waited on), refused by its size past kMaxPictureFileBytes without a byte read, and
// judged by JudgePicture.
PictureCheck CheckPictureFile(const QString& path, QSize area = {});
