#pragma once
// What a picture will take once decoded, judged from its headers before any pixel is
// decoded: the one measure of the page generators, the add and send checks and the
// rich-text picture budget. An icon or cursor file (ICO, CUR) is measured by what its
// entries hold, not by its directory, whose sizes Qt reports but does not decode at:
// an entry that says 1 x 1 may hold a PNG of 5600 x 5600.

#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdint>

// The most one decoded picture may take: Qt's default allocation limit, named here so
// that the bound is ours and not a process-wide setting a library could change.
constexpr int kMaxDecodedPictureMebibytes = 128;
constexpr std::int64_t kMaxDecodedPictureBytes = std::int64_t{kMaxDecodedPictureMebibytes} << 20;

// Sets reader's allocation limit to kMaxDecodedPictureMebibytes, so that Qt's own
// handlers refuse a larger picture: a backstop for headers that lie in a way
// DecodedPictureBytes does not know.
void BoundReader(QImageReader& reader);

// The bytes the picture reader will read takes decoded: the size it reports, at 32
// bits a pixel (every picture is drawn from 32-bit pixels) or at its format's depth
// where deeper (16 bits a channel); for an icon or cursor file, at least the largest
// size an entry's own header gives (its PNG's, or its bitmap's without the mask). 0
// when the reader cannot read its device or tells no size. The device holds the
// picture from its start; its position is kept.
std::int64_t DecodedPictureBytes(QImageReader& reader);
// DecodedPictureBytes of the picture file held in bytes.
std::int64_t DecodedPictureBytes(const QByteArray& bytes);

// The picture file held in bytes, decoded by a bounded reader when DecodedPictureBytes
// finds it within kMaxDecodedPictureBytes; a null image otherwise, or when it cannot
// be decoded.
QImage DecodeBoundedPicture(const QByteArray& bytes);
