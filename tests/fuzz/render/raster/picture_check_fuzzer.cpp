// Feeds arbitrary bytes to the picture rule, named as the kind the first byte chooses:
// a picture the rule passes decodes within Qt's allocation limit or not at all, and a
// GIF it passes is never found too large by the frame composer.

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/raster/gif_frames.h"
#include "render/raster/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"f.png", "f.jpg", "f.bmp", "f.tif", "f.gif"};
  constexpr std::size_t kKinds = sizeof kNames / sizeof kNames[0];
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  PictureFile file;
  if (!file.Take(bytes, QLatin1String(kNames[data[0] % kKinds])) ||
      JudgePicture(file) != PictureCheck::Ok) {
    return 0;
  }
  if (bytes.startsWith("GIF")) {
    GifFrames frames;
    if (!frames.Open(file) && frames.TooLarge()) std::abort();
    return 0;
  }
  const QImage picture = file.Reader().read();
  const std::int64_t limit = std::int64_t{QImageReader::allocationLimit()} << 20;
  if (picture.sizeInBytes() > limit) std::abort();
  return 0;
}
