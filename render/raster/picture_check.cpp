#include "render/raster/picture_check.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "model/common/media_kind.h"
#include "render/raster/gif_frames.h"
#include "render/raster/picture_bound.h"

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kPngSignatureBytes = 8;
constexpr qint64 kPngChunkHeadBytes = 8;  // length (big-endian), type
constexpr qint64 kPngChunkCrcBytes = 4;
constexpr quint32 kMaxPngChunkBytes = 0x7FFFFFFF;
constexpr qint64 kCrcPieceBytes = qint64{64} << 10;

// The CRC of a chunk's type and `length` bytes of data read from device; nullopt when
// the data is cut short.
std::optional<quint32> ChunkCrc(QIODevice& device, const QByteArray& type, qint64 length) {
  auto crc = static_cast<quint32>(
      crc32(0, reinterpret_cast<const Bytef*>(type.constData()), static_cast<uInt>(type.size())));
  while (length > 0) {
    const QByteArray piece = device.read(std::min(length, kCrcPieceBytes));
    if (piece.isEmpty()) return std::nullopt;
    crc = static_cast<quint32>(crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()),
                                     static_cast<uInt>(piece.size())));
    length -= piece.size();
  }
  return crc;
}

// Whether a PNG in device holds every chunk whole through its end chunk, each
// critical chunk with its checksum: Qt's reader (libpng) decodes nothing of a file
// cut short or a critical chunk that fails its checksum. True for another kind.
bool IsWholePng(QIODevice& device) {
  if (!device.seek(0) || device.read(kPngSignatureBytes) != QByteArrayView(kPngSignature)) {
    return true;
  }
  for (;;) {
    const QByteArray head = device.read(kPngChunkHeadBytes);
    if (head.size() != kPngChunkHeadBytes) return false;
    const quint32 length = qFromBigEndian<quint32>(head.constData());
    if (length > kMaxPngChunkBytes) return false;
    const QByteArray type = head.sliced(4);
    const bool critical = (type[0] & 0x20) == 0;  // an upper-case first letter
    std::optional<quint32> crc;
    if (critical) {
      crc = ChunkCrc(device, type, length);
      if (!crc) return false;
    } else if (device.skip(length) != length) {
      return false;
    }
    const QByteArray stored = device.read(kPngChunkCrcBytes);
    if (stored.size() != kPngChunkCrcBytes) return false;
    if (crc && *crc != qFromBigEndian<quint32>(stored.constData())) return false;
    if (type == "IEND") return true;
  }
}

}  // namespace

PictureCheck JudgeGif(const GifOutline& outline, QSize area) {
  const auto count = static_cast<std::int64_t>(outline.delays.size());
  if (count == 0 || outline.canvasPixels <= 0) return PictureCheck::WrongContent;
  const std::int64_t areaPixels = area.isValid() ? std::int64_t{area.width()} * area.height() : 0;
  if (outline.canvasPixels > kMaxGifPixels || outline.largestImage > kMaxGifPixels ||
      count * outline.canvasPixels > kMaxGifComposedPixels ||
      areaPixels > kMaxGifComposedPixels / count) {
    return PictureCheck::TooLarge;
  }
  return outline.firstImagePixels == 0 || outline.cutImage ? PictureCheck::WrongContent
                                                           : PictureCheck::Ok;
}

PictureCheck JudgePicture(PictureFile& file, QSize area) {
  QIODevice& device = file.Bytes();
  if (!device.seek(0)) return PictureCheck::Unreadable;
  if (device.peek(3) == "GIF") return JudgeGif(ReadGifOutline(device), area);
  const std::int64_t decoded = DecodedPictureBytes(file.Reader());
  if (decoded == 0) return PictureCheck::WrongContent;
  if (decoded > kMaxDecodedPictureBytes) return PictureCheck::TooLarge;
  return IsWholePng(device) ? PictureCheck::Ok : PictureCheck::WrongContent;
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
