#pragma once
// Draws runs of measured cells onto a drawing surface the way GDI draws a run with
// the advances it was given: every character at its cell's X, whatever ligatures or
// kerning a shaped run would do, in the run's font (with the glyphs of fallback fonts
// where the face has none), aliased, in the cell's colour, placed by the cell's
// top-left corner. A right-to-left word's cell is drawn as Qt's text layout shapes it
// (joined letters, right to left); the cells' order is the walk's (VisualOrder). A
// picture's cell shows the picture stretched to the cell, nearest neighbour: the image
// the text's document decoded, so a render holds no copy of its own.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <memory>
#include <vector>

#include "render/raster/color_ref.h"
#include "render/text/char_cell.h"
#include "render/text/char_walk.h"
#include "render/text/rich_text.h"

class CellPainter {
 public:
  // Paints on surface (Format_RGB32) for the painter's lifetime; fonts come from the
  // text's measure, so they are the fonts the cells were measured with, and pictures
  // from its document.
  CellPainter(QImage& surface, RichText& text);
  ~CellPainter();
  CellPainter(const CellPainter&) = delete;
  CellPainter& operator=(const CellPainter&) = delete;

  void Fill(ColorRef color);
  // Draws cells [run.first, run.last) of one run, each with its cell's top-left corner
  // at (X + dx, top). Cells without text or picture draw nothing, nor a picture the
  // document holds no image of (its data does not decode).
  void DrawRun(const std::vector<RtfCharCell>& cells, const CellRun& run, int dx, int top);

 private:
  // The glyphs of one character laid out alone, relative to its cell's left edge and
  // its font's baseline.
  struct Glyph {
    QRawFont font;
    quint32 index;
    QPointF position;
  };
  struct Face;
  Face& FaceOf(const RtfCharCell& cell);
  const std::vector<Glyph>& GlyphsOf(Face& face, const QString& character);
  static std::vector<Glyph> ShapeGlyphs(const Face& face, const QString& character, char32_t code);
  void DrawPicture(const RtfCharCell& cell, int dx, int top);

  QImage& surface_;
  QPainter painter_;
  CharMeasure& measure_;
  const QTextDocument& document_;
  QHash<CellFontKey, std::shared_ptr<Face>> faces_;
  CellFontKey lastKey_;  // consecutive runs mostly share a font
  Face* lastFace_ = nullptr;
  QHash<QByteArray, QImage> pictures_;  // the document's images, by their data
};
