#include "render/raster/picture_file.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>

#include "model/common/regular_file.h"
#include "model/common/unique_fd.h"
#include "render/raster/picture_bound.h"

bool PictureFile::Read(const QString& path) {
  QByteArray bytes;
  return ReadRegularFile(path, &bytes, kMaxPictureFileBytes) == 0 && Take(bytes, path);
}

int PictureFile::Open(const QString& path) {
  UniqueFd fd;
  std::int64_t size = 0;
  if (const int error = OpenRegularFile(path, &fd, &size); error != 0) return error;
  if (size > kMaxPictureFileBytes) return EFBIG;
  reader_.setDevice(nullptr);
  file_.close();
  if (!file_.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return EIO;
  static_cast<void>(fd.Release());  // the file closes it now
  path_ = path;
  device_ = &file_;
  return 0;
}

bool PictureFile::Take(const QByteArray& bytes, const QString& name) {
  path_ = name;
  reader_.setDevice(nullptr);
  buffer_.close();
  buffer_.setData(bytes);
  device_ = &buffer_;
  return buffer_.open(QIODevice::ReadOnly);
}

QImageReader& PictureFile::Reader() {
  // A device has no name to take the extension from, so the extension is offered as
  // the format; setting the device again drops the handler that format chose. Qt's GIF
  // reader, so named, takes bytes without a GIF's signature too, and decodes them at a
  // size it does not report: it is offered only a GIF.
  QByteArray format = QFileInfo(path_).suffix().toLower().toLatin1();
  device_->seek(0);
  if (format == "gif" && device_->peek(3) != "GIF") format.clear();
  reader_.setFormat(format);
  reader_.setAutoTransform(true);  // phone photos store their pixels sideways, with a tag
  BoundReader(reader_);
  device_->seek(0);
  reader_.setDevice(device_);
  const bool byExtension = reader_.canRead();
  device_->seek(0);
  if (!byExtension) {
    reader_.setFormat(QByteArray());
    reader_.setDevice(device_);
  }
  return reader_;
}
