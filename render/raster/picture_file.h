#pragma once
// A picture or GIF file that a page, a media item or a water border names, opened
// through OpenRegularFile (so a FIFO, a device or a folder is refused at once, never
// waited on): read whole and decoded from memory, or only opened, so that its header
// is read without its pixels.

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <cstdint>

// No picture the card's generators decode needs a larger file: Qt's reader allocates
// at most 128 MiB for one, so an uncompressed picture within that, with room for its
// headers and tags, is smaller. A larger file is refused by its size alone, unread.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{256} << 20;

class PictureFile {
 public:
  PictureFile() = default;
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // Reads the file at path whole. False when it is no regular file, cannot be read or
  // is larger than kMaxPictureFileBytes.
  [[nodiscard]] bool Read(const QString& path);
  // Opens the file at path without reading it; the device reads from the file as it
  // is asked. 0, or an error of OpenRegularFile, or EFBIG when it is larger than
  // kMaxPictureFileBytes.
  [[nodiscard]] int Open(const QString& path);
  // Takes bytes as the content of a file called name (a resource, say).
  [[nodiscard]] bool Take(const QByteArray& bytes, const QString& name);
  // The file's content as an open device.
  QIODevice& Bytes() { return *device_; }
  // A reader over the bytes from their start, decoding them as a reader given the
  // file's name would: with the handler of the name's extension when that handler
  // accepts the bytes, else with the one the bytes themselves point to. A photo's
  // orientation tag (EXIF) is applied, so it shows upright; the reader is bounded
  // (BoundReader), so a picture that claims a huge size fails before any pixel is
  // decoded.
  QImageReader& Reader();

 private:
  QString path_;
  QBuffer buffer_;
  QFile file_;
  QIODevice* device_ = &buffer_;
  QImageReader reader_;
};
