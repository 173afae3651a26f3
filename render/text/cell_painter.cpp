#include "render/text/cell_painter.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <QUrl>

#include <algorithm>

struct CellPainter::Face {
  QFont font;
  QRawFont raw;  // the font's own glyphs
  int ascent;
  int underlineTop;  // below the cell's top
  int underlineHeight;
  QHash<char32_t, std::vector<Glyph>> byCode;  // a character's glyphs
  QHash<QString, std::vector<Glyph>> byWord;   // a right-to-left word's
};

CellPainter::CellPainter(QImage& surface, RichText& text)
    : surface_(surface), painter_(&surface), measure_(text.Measure()), document_(text.Document()) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

CellPainter::~CellPainter() = default;

void CellPainter::Fill(ColorRef color) {
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.fillRect(surface_.rect(), QColor::fromRgb(ColorRefToQRgb(color)));
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

CellPainter::Face& CellPainter::FaceOf(const RtfCharCell& cell) {
  CellFontKey key = FontKeyOf(cell);
  if (lastFace_ && key == lastKey_) return *lastFace_;
  std::shared_ptr<Face>& face = faces_[key];
  if (!face) {
    const QFont font = measure_.CellFont(cell);
    const QFontMetrics metrics(font);
    face = std::make_shared<Face>(Face{font,
                                       QRawFont::fromFont(font),
                                       metrics.ascent(),
                                       metrics.ascent() + metrics.underlinePos(),
                                       std::max(1, metrics.lineWidth()),
                                       {},
                                       {}});
  }
  lastKey_ = std::move(key);
  lastFace_ = face.get();
  return *face;
}

namespace {

// A code point that one glyph of its font shows at its pen position, as a text layout
// would place it alone: of a script without joining or reordering, and no mark.
bool IsLoneGlyph(char32_t code) {
  if (QChar::isMark(code) || QChar::category(code) == QChar::Other_Format) return false;
  switch (QChar::script(code)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo: return true;
    default: return false;
  }
}

}  // namespace

// The glyphs of character in face, looked up by code point (a right-to-left word by
// its text).
const std::vector<CellPainter::Glyph>& CellPainter::GlyphsOf(Face& face, const QString& character) {
  const qsizetype units = character.size();
  const bool one = units == 1 || (units == 2 && character[0].isHighSurrogate());
  const char32_t code = !one         ? 0
                        : units == 1 ? character[0].unicode()
                                     : QChar::surrogateToUcs4(character[0], character[1]);
  if (one) {
    const auto found = face.byCode.constFind(code);
    if (found != face.byCode.constEnd()) return *found;
    return *face.byCode.insert(code, ShapeGlyphs(face, character, code));
  }
  const auto found = face.byWord.constFind(character);
  if (found != face.byWord.constEnd()) return *found;
  return *face.byWord.insert(character, ShapeGlyphs(face, character, 0));
}

// One glyph of the face's own font at the pen position for a code point that a lone
// glyph shows; others, and characters the font lacks, as Qt's text layout shapes
// them, with the glyphs of fallback fonts.
std::vector<CellPainter::Glyph> CellPainter::ShapeGlyphs(const Face& face, const QString& character,
                                                         char32_t code) {
  if (code != 0 && IsLoneGlyph(code) && face.raw.isValid()) {
    const QList<quint32> indexes = face.raw.glyphIndexesForString(character);
    if (indexes.size() == 1 && indexes[0] != 0) return {{face.raw, indexes[0], QPointF()}};
  }
  QTextLayout layout(character, face.font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition({0, 0});
  layout.endLayout();
  std::vector<Glyph> glyphs;
  const qreal baseline = line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      glyphs.push_back({run.rawFont(), indexes[i], positions[i] - QPointF(0, baseline)});
    }
  }
  return glyphs;
}

void CellPainter::DrawPicture(const RtfCharCell& cell, int dx, int top) {
  const QByteArray& data = cell.Picture->data;
  if (data.isEmpty()) return;  // a kind that keeps a gap
  auto found = pictures_.constFind(data);
  if (found == pictures_.constEnd()) {
    const QUrl name(PictureName(*cell.Picture));
    found = pictures_.insert(
        data, document_.resource(QTextDocument::ImageResource, name).value<QImage>());
  }
  if (found->isNull()) return;
  painter_.drawImage(QRect(cell.X + dx, top, cell.Width, cell.CellHeight), *found);
}

void CellPainter::DrawRun(const std::vector<RtfCharCell>& cells, const CellRun& run, int dx,
                          int top) {
  if (run.first < run.last && cells[run.first].Picture) {
    DrawPicture(cells[run.first], dx, top);
    return;
  }
  if (run.first >= run.last || cells[run.first].Text.isEmpty()) return;
  const RtfCharCell& first = cells[run.first];
  Face& face = FaceOf(first);
  const QColor color = QColor::fromRgb(ColorRefToQRgb(first.Color));
  painter_.setPen(color);
  const QPointF baseline(dx, top + face.ascent);
  // One glyph run per font the characters use, in the order they come.
  QGlyphRun glyphRun;
  QList<quint32> indexes;
  QList<QPointF> positions;
  auto flush = [&] {
    if (indexes.isEmpty()) return;
    glyphRun.setGlyphIndexes(indexes);
    glyphRun.setPositions(positions);
    painter_.drawGlyphRun({0, 0}, glyphRun);
    indexes.clear();
    positions.clear();
  };
  for (std::size_t i = run.first; i < run.last; ++i) {
    for (const Glyph& glyph : GlyphsOf(face, cells[i].Text)) {
      if (!indexes.isEmpty() && !(glyph.font == glyphRun.rawFont())) flush();
      if (indexes.isEmpty()) glyphRun.setRawFont(glyph.font);
      indexes.push_back(glyph.index);
      positions.push_back(baseline + QPointF(cells[i].X, 0) + glyph.position);
    }
  }
  flush();
  if (first.Underline) {
    const RtfCharCell& last = cells[run.last - 1];
    painter_.fillRect(first.X + dx, top + face.underlineTop, last.X + last.Width - first.X,
                      face.underlineHeight, color);
  }
}
