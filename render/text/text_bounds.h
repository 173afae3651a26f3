#pragma once
// What a rich text keeps, for every way text comes in: an RTF or plain-text file
// opened or rendered, a paste or a drop. Each bound keeps Qt's own layout, which the
// editors show the text with, quick, and the memory of one text small beside a
// desktop's.
//
// - An RTF file is read only when it holds at most kMaxRtfFileBytes, a chunk at a
//   time, so that what the reader skips takes no memory (rtf_reader.h); a plain-text
//   file, read whole, only when it holds at most kMaxTextFileBytes.
// - A page renders at most MaxTextPages pages, and at most kMaxAreaFrames (65535)
//   however small the area: the text is held to 16 characters (UTF-16 units) on each
//   of them, a line of a 16-dot font across a 256-dot area, about a million in all.
//   More is never shown on a card.
// - A stretch of kMaxUnbrokenRun units where no line may break gets a line break
//   (kLineBreak) after each kMaxUnbrokenRun units: Qt lays out a line in a time that
//   grows with the square of its unbroken length (250,000 characters took 6 s, a
//   million 101 s). A line on a card ends far sooner (1024 characters of the smallest
//   legible font are wider than the widest screen shows), so only the line that ends
//   there moves; a million units then lay out in about half a second.
// - At most kMaxRichParagraphs paragraphs, the paragraphs of table cells among them:
//   Qt adds and lays out a paragraph in about 5 us (a million took 6.6 s), so these
//   open in about a third of a second.
// - At most kMaxRichTextHeight pixels of text as an editor lays it out (below).
// - Decoded pictures of at most kMaxRichPictureBytes together (below).

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

#include "render/raster/dib24.h"
#include "render/text/char_cell.h"
#include "render/text/rich_paragraph.h"
#include "render/text/rtf_render.h"

// Far more than the text a page keeps (kMaxRichTextUnits), however it is written.
constexpr qint64 kMaxTextFileBytes = qint64{64} << 20;

constexpr qsizetype kMaxRichTextUnits = qsizetype{kMaxAreaFrames} * 16;
constexpr qsizetype kMaxUnbrokenRun = 1024;
constexpr qsizetype kMaxRichParagraphs = qsizetype{1} << 16;

// Qt's layout stalls for good once text reaches 8,388,607 pixels from its top (its
// largest fixed-point page height: 3,300 empty paragraphs of 1638 points froze it,
// 3,000 took 0.1 s). What a card shows of an area is at most its height times its
// page limit, which passes that for every area over 128 rows (128 x 65535 is
// 8,388,480): the bound is what an area of 64 rows shows at the page limit, half of
// Qt's, so that Qt's line heights may exceed the measure's without reaching it.
constexpr std::int64_t kMaxRichTextHeight = std::int64_t{64} * kMaxAreaFrames;

// The distinct pictures of one text, decoded, take at most as much as the largest
// picture any screen needs (256 MiB; a 5600 x 5600 PNG decodes to 125 MB). The
// editor's document keeps them, and the page renderers draw from the same images, so
// an open editor and a render cost this twice at most, not once a picture.
constexpr std::int64_t kMaxRichPictureBytes = Dib24::kMaxBytes;

// An RTF file holds the text and its pictures, and word processors add a copy of each
// picture for readers without PNG and JPEG: LibreOffice writes a metafile of 12 hex
// digits a pixel (16 with transparency), so one 3000 x 2000 photo takes 74 MB. The
// bound holds colour pictures that fill kMaxRichPictureBytes (4 bytes a pixel decoded:
// 64 Mi pixels) with such copies (16 digits a pixel) and in hex themselves (at most 8
// digits a pixel, a PNG that does not compress; a photo's JPEG takes about 1.25), and
// kMaxTextFileBytes for the text: 1600 MiB, which the reader passes over in seconds.
constexpr qint64 kMaxRtfFileBytes = kMaxRichPictureBytes / 4 * (16 + 8) + kMaxTextFileBytes;

// Plain text as paragraphs ('\n' ends one) in one format, with at most
// kMaxRichParagraphs + 1 of them and kMaxRichTextUnits + 1 units, so that
// BoundParagraphs sees any text beyond.
RichParagraphs PlainParagraphs(QStringView text, const RichCharFormat& format,
                               const RichParaFormat& paragraph = {});

// At most `paragraphRoom` paragraphs within `room` units (each paragraph mark but the
// last counts one), cut at the end and never inside a surrogate pair, with long
// stretches broken (the breaks added do not count). True when text was cut off.
bool BoundParagraphs(RichParagraphs& paragraphs, qsizetype room = kMaxRichTextUnits,
                     qsizetype paragraphRoom = kMaxRichParagraphs);

// Cuts the paragraphs at the first line whose bottom passes `room` pixels, laid out as
// an editor shows them: every paragraph, a table cell's too, one below the other and
// broken at width by the line layout's measure, a picture at most width wide. True
// when text was cut off. *lines, when given, gets the lines laid out before any cut:
// those of a text without tables, at width.
bool BoundHeight(RichParagraphs& paragraphs, int width, CharMeasure& measure,
                 std::int64_t room = kMaxRichTextHeight, std::vector<TextLine>* lines = nullptr);

// The distinct pictures kept within a budget of bytes, each counted once at the more
// of its decoded size (DecodedPictureBytes, so an icon file by what its entries hold)
// and its data's, so that neither passes the budget; one that decoded takes more than
// kMaxDecodedPictureBytes is never kept. One that tells no size counts its data only,
// as it is never decoded (DecodeBoundedPicture).
class PictureBudget {
 public:
  explicit PictureBudget(std::int64_t bytes = kMaxRichPictureBytes) : left_(bytes) {}
  // Whether the picture of data fits with the distinct pictures kept before it. A
  // picture kept before costs nothing more: data then shares the kept one's bytes.
  bool Keep(QByteArray& data);

 private:
  QSet<QByteArray> kept_;
  std::int64_t left_;
};

// Leaves out every picture that does not fit into `budget` with the distinct pictures
// before it (PictureBudget): it keeps its place as a gap of its size, as a picture
// the reader cannot keep does. True when a picture was left out.
bool BoundPictures(RichParagraphs& paragraphs, std::int64_t budget = kMaxRichPictureBytes);
