#pragma once
// Reads the RTF of the page files (projects embed them) and of word processors: the font and colour
// tables, character formats (font, size, bold, italic, underline, colour), paragraph alignment,
// line spacing and indents, text in the code page of each font, Unicode characters with their
// fallbacks skipped, tabs, line breaks and the symbol words, list numbers and bullets as the
// paragraph's first characters (the bullets of the Symbol and Wingdings fonts as their Unicode
// ones, in the document's text face), tables (nested ones too) as the paragraphs of their cells
// with each row's cell edges, and pictures: PNG and JPEG with their data, others as a gap of their
// size. Other destinations, objects and other binary data are skipped; a field reads as its result.
// Properties nothing renders are dropped.
//
// The paragraph mark that ends the document is dropped, as the control did, so a
// load and save never adds a paragraph. Input that does not start with "{\rtf" is
// plain text (UTF-8 when it is valid UTF-8, else the ANSI code page 936).
//
// Nothing in the input is trusted: numbers are clamped, \bin lengths bounded by the
// data, groups deeper than kMaxRtfDepth read as if flat, tables kept to
// kMaxTableDepth and kMaxRowCells, the font and colour tables to as many entries as a
// kept text can use, pictures to kMaxPictureSide and kMaxPictureBytes each and
// together to a PictureBudget of kMaxRichPictureBytes (those past it keep their place
// as a gap of their size), and the time is linear in the input's size. Reading stops
// one paragraph or unit past what a text keeps (kMaxRichParagraphs + 1 paragraphs,
// kMaxRichTextUnits + 2 units counting every paragraph mark; text_bounds.h), so that
// BoundParagraphs sees that text was left out. What the reader keeps is so bounded
// whatever the input's size: the groups it skips (a picture's copy for other readers,
// destinations it does not know) and the text past those bounds take no memory.

#include <QByteArrayView>
#include <QString>

#include "render/text/rich_paragraph.h"

constexpr int kMaxRtfDepth = 1000;

// The content of data. base is the format of plain text, and gives the face of RTF
// text in a font the font table does not define. *picturesLeftOut, when given, tells
// whether pictures were left out for the budget.
RichParagraphs ReadRtf(QByteArrayView data, const RichCharFormat& base = {},
                       bool* picturesLeftOut = nullptr);

// The content of the regular file at path as ReadRtf reads it, into *paragraphs. RTF
// is read a chunk at a time, so that only what is kept takes memory; plain text is
// read whole. 0, or an errno value: OpenRegularFile's, EFBIG for RTF larger than
// kMaxRtfFileBytes or plain text larger than kMaxTextFileBytes (nothing is read then),
// or the read's (EIO when the file ends early). *paragraphs is changed only on success.
[[nodiscard]] int ReadRtfFile(const QString& path, const RichCharFormat& base,
                              RichParagraphs* paragraphs, bool* picturesLeftOut = nullptr);
