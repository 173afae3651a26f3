#include "render/raster/picture_check.h"

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "model/common/media_kind.h"
#include "render/raster/gif_frames.h"

namespace {

constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;
constexpr int kLeastBitsPerPixel = 32;  // every picture is drawn from 32-bit pixels

// The bytes the reader's picture takes: at 32 bits a pixel, or at its own depth where
// that is deeper (16 bits a channel).
std::int64_t DecodedBytes(QImageReader& reader, QSize size) {
  const QImage::Format format = reader.imageFormat();
  const int bits =
      format == QImage::Format_Invalid
          ? kLeastBitsPerPixel
          : std::max<int>(kLeastBitsPerPixel, QImage::toPixelFormat(format).bitsPerPixel());
  return std::int64_t{size.width()} * size.height() * bits / 8;
}

}  // namespace

PictureCheck JudgeGif(const GifOutline& outline, QSize area) {
  const auto count = static_cast<std::int64_t>(outline.delays.size());
  if (count == 0 || outline.canvasPixels <= 0) return PictureCheck::WrongContent;
  if (outline.canvasPixels > kMaxGifPixels || outline.largestImage > kMaxGifPixels ||
      count * outline.canvasPixels > kMaxGifComposedPixels) {
    return PictureCheck::TooLarge;
  }
  const std::int64_t areaPixels = area.isValid() ? std::int64_t{area.width()} * area.height() : 0;
  return areaPixels > kMaxGifComposedPixels / count ? PictureCheck::TooLarge : PictureCheck::Ok;
}

PictureCheck JudgePicture(PictureFile& file, QSize area) {
  QIODevice& device = file.Bytes();
  if (!device.seek(0)) return PictureCheck::Unreadable;
  if (device.peek(3) == "GIF") return JudgeGif(ReadGifOutline(device), area);
  QImageReader& reader = file.Reader();
  if (!reader.canRead()) return PictureCheck::WrongContent;
  const QSize size = reader.size();
  if (size.isEmpty()) return PictureCheck::WrongContent;
  const std::int64_t limit = std::int64_t{QImageReader::allocationLimit()} * kMebibyte;
  return limit > 0 && DecodedBytes(reader, size) > limit ? PictureCheck::TooLarge
                                                         : PictureCheck::Ok;
}

PictureCheck CheckPictureFile(const QString& path, QSize area) {
  const int kind = GetMediaKind(path);
  if (kind != kMediaPicture && kind != kMediaGif) return PictureCheck::UnsupportedKind;
  PictureFile file;
  if (const int error = file.Open(path); error != 0) {
    return error == EFBIG ? PictureCheck::TooLarge : PictureCheck::Unreadable;
  }
  return JudgePicture(file, area);
}
