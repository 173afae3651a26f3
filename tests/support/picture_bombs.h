#pragma once
// Small files that claim pictures past the bounds the card's page generators decode:
// sound headers of PNG (8-bit RGB, grey and 16-bit), JPEG and BMP pictures past Qt's
// 128 MiB allocation limit, and GIFs whose screen, image, frames times screen or
// frames times area pass the GIF bounds. Each is a few hundred bytes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>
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
          {"gif.png", Gif(8193, 8192, 1), small}};
}

}  // namespace bombtest
