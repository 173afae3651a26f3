#include "render/raster/picture_bound.h"

#include <QBuffer>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLeastBitsPerPixel = 32;
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kPngSignatureBytes = 8;
// An icon file: a directory (reserved 0, type 1 for icons or 2 for cursors, entry
// count), then 16 bytes an entry, each with the offset of its image: a PNG, or a
// bitmap header (size, width, height twice the picture's: its mask follows it).
constexpr qint64 kIconDirectoryBytes = 6;
constexpr qint64 kIconEntryBytes = 16;
constexpr int kIconTypeAt = 2;
constexpr int kIconCountAt = 4;
constexpr int kIconImageAt = 12;
constexpr qint64 kBitmapHeaderBytes = 12;
constexpr int kBitmapWidthAt = 4;
constexpr int kBitmapHeightAt = 8;
// Icons hold a few entries, one a size; a directory of more is judged to tell no size
// rather than having each of up to 65535 entries looked at.
constexpr int kMaxIconEntries = 256;

std::int64_t PixelBytes(std::int64_t width, std::int64_t height, int bits) {
  return width * height * std::max(bits, kLeastBitsPerPixel) / 8;
}

QByteArray ReadAt(QIODevice& device, qint64 at, qint64 bytes) {
  return device.seek(at) ? device.read(bytes) : QByteArray();
}

// The size reader reports, at its format's depth.
std::int64_t ReportedBytes(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.isEmpty()) return 0;
  const QImage::Format format = reader.imageFormat();
  const int bits = format == QImage::Format_Invalid ? kLeastBitsPerPixel
                                                    : QImage::toPixelFormat(format).bitsPerPixel();
  return PixelBytes(size.width(), size.height(), bits);
}

// What the image of an icon entry at `at` decodes to, by its own header: a PNG as
// Qt's PNG reader reports it (Qt's icon reader decodes it with that reader), a
// bitmap at its width and half its height.
std::int64_t IconImageBytes(QIODevice& device, qint64 at) {
  if (ReadAt(device, at, kPngSignatureBytes) == QByteArrayView(kPngSignature)) {
    if (!device.seek(at)) return 0;
    QImageReader png(&device, "png");
    png.setAutoDetectImageFormat(false);
    return ReportedBytes(png);
  }
  const QByteArray header = ReadAt(device, at, kBitmapHeaderBytes);
  if (header.size() != kBitmapHeaderBytes) return 0;
  const std::int64_t width = qFromLittleEndian<qint32>(header.constData() + kBitmapWidthAt);
  const std::int64_t height = qFromLittleEndian<qint32>(header.constData() + kBitmapHeightAt);
  return PixelBytes(std::abs(width), std::abs(height) / 2, kLeastBitsPerPixel);
}

// The most an entry of an icon or cursor file in device decodes to; 0 for a file of
// another kind, -1 for a directory of more than kMaxIconEntries.
std::int64_t LargestIconBytes(QIODevice& device) {
  const QByteArray directory = ReadAt(device, 0, kIconDirectoryBytes);
  if (directory.size() != kIconDirectoryBytes) return 0;
  const auto field = [&](int at) { return qFromLittleEndian<quint16>(directory.constData() + at); };
  if (field(0) != 0 || (field(kIconTypeAt) != 1 && field(kIconTypeAt) != 2)) return 0;
  const int count = field(kIconCountAt);
  if (count > kMaxIconEntries) return -1;
  std::int64_t largest = 0;
  QSet<quint32> measured;  // entries may share an image
  for (int i = 0; i < count; ++i) {
    const QByteArray entry =
        ReadAt(device, kIconDirectoryBytes + i * kIconEntryBytes, kIconEntryBytes);
    if (entry.size() != kIconEntryBytes) break;
    const quint32 image = qFromLittleEndian<quint32>(entry.constData() + kIconImageAt);
    if (measured.contains(image)) continue;
    measured.insert(image);
    largest = std::max(largest, IconImageBytes(device, image));
  }
  return largest;
}

// A reader over bytes as a file's content.
struct BytesReader {
  explicit BytesReader(const QByteArray& bytes) {
    buffer.setData(bytes);
    if (buffer.open(QIODevice::ReadOnly)) reader.setDevice(&buffer);
    BoundReader(reader);
  }
  QBuffer buffer;
  QImageReader reader;
};

}  // namespace

void BoundReader(QImageReader& reader) { reader.setAllocationLimit(kMaxDecodedPictureMebibytes); }

std::int64_t DecodedPictureBytes(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (device == nullptr || device->isSequential() || !reader.canRead()) return 0;
  const std::int64_t reported = ReportedBytes(reader);
  const qint64 position = device->pos();
  const std::int64_t icon = LargestIconBytes(*device);
  if (!device->seek(position) || icon < 0) return 0;
  return reported > 0 ? std::max(reported, icon) : 0;
}

std::int64_t DecodedPictureBytes(const QByteArray& bytes) {
  BytesReader bytesReader(bytes);
  return DecodedPictureBytes(bytesReader.reader);
}

QImage DecodeBoundedPicture(const QByteArray& bytes) {
  BytesReader bytesReader(bytes);
  const std::int64_t decoded = DecodedPictureBytes(bytesReader.reader);
  return decoded > 0 && decoded <= kMaxDecodedPictureBytes ? bytesReader.reader.read() : QImage();
}
