// Feeds arbitrary bytes to the picture rule, named as the kind the first byte chooses:
// a picture the rule passes decodes to no more than the rule measured from its headers
// (an icon's directory that says 1 x 1 over a larger PNG fails this), and a GIF it
// passes is never found too large by the frame composer.

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/raster/gif_frames.h"
#include "render/raster/picture_bound.h"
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
  const std::int64_t measured = DecodedPictureBytes(file.Reader());
  const QImage picture = file.Reader().read();
  if (measured > kMaxDecodedPictureBytes || picture.sizeInBytes() > measured) std::abort();
  return 0;
}
