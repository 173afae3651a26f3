#include "tests/support/large_png.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <utility>

namespace {

void AppendU32(QByteArray& out, std::uint32_t value) {
  char bytes[4];
  qToBigEndian(value, bytes);
  out.append(bytes, 4);
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data) {
  const QByteArray body = QByteArray(type, 4) + data;
  AppendU32(png, static_cast<std::uint32_t>(data.size()));
  png += body;
  AppendU32(png,
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                             static_cast<uInt>(body.size()))));
}

// The rows of a black picture (filter byte 0, then three zero bytes a pixel), deflated.
QByteArray BlackRows(int width, int height) {
  static std::pair<std::int64_t, QByteArray> last;
  const std::int64_t key = std::int64_t{width} << 32 | static_cast<std::uint32_t>(height);
  if (last.first == key) return last.second;
  const QByteArray rows((std::int64_t{width} * 3 + 1) * height, '\0');
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  QByteArray packed(static_cast<qsizetype>(size), '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(rows.constData()), static_cast<uLong>(rows.size()), 1);
  packed.resize(static_cast<qsizetype>(size));
  last = {key, packed};
  return packed;
}

}  // namespace

QByteArray LargePng(int width, int height, int tag) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  AppendU32(header, static_cast<std::uint32_t>(width));
  AppendU32(header, static_cast<std::uint32_t>(height));
  header += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "tEXt", "Comment" + QByteArray(1, '\0') + QByteArray::number(tag));
  AppendChunk(png, "IDAT", BlackRows(width, height));
  AppendChunk(png, "IEND", {});
  return png;
}
