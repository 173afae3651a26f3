#pragma once
// Small files that claim pictures past the bounds the card's page generators decode:
// sound headers of PNG (8-bit RGB, grey and 16-bit), JPEG and BMP pictures past Qt's
// 128 MiB allocation limit, an icon whose directory says 1 x 1 over such a PNG, and
// GIFs whose screen, image, frames times screen or frames times area pass the GIF
// bounds. Each is a few hundred bytes. Beside them, pictures with sound headers that
// the generators cannot decode.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <cstdint>
#include <vector>

#include "tests/sdk/generate/page_test_support.h"

namespace bombtest {

// A side of a picture no reader may decode: 30000 x 30000 at 32 bits is 3.6 GB.
inline constexpr int kHugeSide = 30000;

inline std::uint32_t Crc32(QByteArrayView bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

inline QByteArray Encoded(QImage::Format format, const char* kind) {
  QImage picture(8, 8, format);
  picture.fill(Qt::gray);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, kind)) return {};
  return bytes;
}

// A PNG of format's kind whose header says width x height, its checksum mended.
inline QByteArray Png(QImage::Format format, int width, int height) {
  // The header chunk's type, width and height, after the signature and its length.
  constexpr int kTypeAt = 12, kWidthAt = 16, kHeightAt = 20, kCrcAt = 29;
  QByteArray png = Encoded(format, "PNG");
  qToBigEndian<std::uint32_t>(width, png.data() + kWidthAt);
  qToBigEndian<std::uint32_t>(height, png.data() + kHeightAt);
  qToBigEndian<std::uint32_t>(Crc32(png.mid(kTypeAt, kCrcAt - kTypeAt)), png.data() + kCrcAt);
  return png;
}

inline QByteArray Jpeg(int width, int height) {
  QByteArray jpeg = Encoded(QImage::Format_RGB32, "JPEG");
  // The baseline frame header: marker, length, precision, then height and width.
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  qToBigEndian<std::uint16_t>(height, jpeg.data() + frame + 5);
  qToBigEndian<std::uint16_t>(width, jpeg.data() + frame + 7);
  return jpeg;
}

inline QByteArray Bmp(int width, int height) {
  constexpr int kWidthAt = 18, kHeightAt = 22;  // in the information header
  QByteArray bmp = Encoded(QImage::Format_RGB32, "BMP");
  qToLittleEndian<std::int32_t>(width, bmp.data() + kWidthAt);
  qToLittleEndian<std::int32_t>(height, bmp.data() + kHeightAt);
  return bmp;
}

// An icon file of one entry whose directory says 1 x 1 and whose image is picture (a
// PNG): Qt's reader reports the directory's size and decodes the PNG at its own.
inline QByteArray Icon(const QByteArray& picture) {
  // The directory (reserved, type 1, one entry), then the entry: width, height,
  // colours, reserved, planes, bits, the image's bytes and offset.
  constexpr int kTypeAt = 2, kCountAt = 4, kEntryAt = 6, kBytesAt = 14, kOffsetAt = 18;
  constexpr int kImageAt = 22;
  QByteArray icon(kImageAt, '\0');
  qToLittleEndian<std::uint16_t>(1, icon.data() + kTypeAt);
  qToLittleEndian<std::uint16_t>(1, icon.data() + kCountAt);
  icon[kEntryAt] = icon[kEntryAt + 1] = 1;
  qToLittleEndian<std::uint32_t>(picture.size(), icon.data() + kBytesAt);
  qToLittleEndian<std::uint32_t>(kImageAt, icon.data() + kOffsetAt);
  return icon + picture;
}

// The bytes of the pictures document holds decoded, each distinct picture once.
inline std::int64_t HeldPictureBytes(const QTextDocument& document) {
  QSet<QString> names;
  std::int64_t held = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      const QString name = format.toImageFormat().name();
      if (!format.isImageFormat() || names.contains(name)) continue;
      names.insert(name);
      held +=
          document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().sizeInBytes();
    }
  }
  return held;
}

// count one-pixel frames on a screen of width x height.
inline QByteArray Gif(int width, int height, int count) {
  QByteArray gif = pagetest::MakeGif(1, 1, std::vector<pagetest::GifFrame>(count, {{1}, 10}));
  return gif.replace(6, 4, pagetest::U16(width) + pagetest::U16(height));
}

struct Bomb {
  const char* name;  // its kind by the extension
  QByteArray bytes;
  QSize area;  // the area it is drawn in
};

inline std::vector<Bomb> Bombs() {
  const QSize small(8, 4);
  // A 1 x 1 screen whose one image is 8193 x 8192 (its descriptor after the header,
  // the colour table and the graphic control).
  constexpr int kImageAt = 34;
  const QByteArray wideImage =
      pagetest::MakeGif(1, 1, {{{1}, 10}})
          .replace(kImageAt, 8,
                   pagetest::U16(0) + pagetest::U16(0) + pagetest::U16(8193) + pagetest::U16(8192));
  return {{"rgb.png", Png(QImage::Format_RGB32, kHugeSide, kHugeSide), small},
          {"grey.png", Png(QImage::Format_Grayscale8, 12000, 12000), small},
          {"deep.png", Png(QImage::Format_RGBA64, 5000, 5000), small},
          {"photo.jpg", Jpeg(kHugeSide, kHugeSide), small},
          {"plain.bmp", Bmp(9000, 9000), small},
          {"screen.gif", Gif(8193, 8192, 1), small},
          {"image.gif", wideImage, small},
          {"frames.gif", Gif(4096, 4096, 65), small},
          {"area.gif", Gif(1, 1, 17), QSize(8192, 8192)},
          {"gif.png", Gif(8193, 8192, 1), small},
          {"icon.png", Icon(Png(QImage::Format_RGB32, kHugeSide, kHugeSide)), small}};
}

// Sound headers over what cannot be decoded: a PNG without its last 20 bytes, a GIF
// whose first image lies outside its 1 x 1 screen with no pixels (no frame has a
// canvas to start from), a GIF that ends inside its image.
inline std::vector<Bomb> Undecodable() {
  const QSize small(8, 4);
  const QByteArray png = Encoded(QImage::Format_RGB32, "PNG");
  constexpr int kImageAt = 34;  // as in Bombs()
  const QByteArray gif = pagetest::MakeGif(1, 1, {{{1}, 10}});
  QByteArray outside = gif;
  outside.replace(kImageAt, 8, pagetest::U16(5) + pagetest::U16(5) + QByteArray(4, '\0'));
  return {{"cut.png", png.chopped(20), small},
          {"outside.gif", outside, small},
          {"cut.gif", gif.chopped(4), small}};
}

}  // namespace bombtest
