#include "render/flash/flash_text_call.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <array>
#include <memory>

#include "model/common/bounded_text.h"
#include "model/project/area_items.h"
#include "render/raster/gdi_text.h"

namespace {

struct FamilyName {
  const char16_t* face;
  const char16_t* family;
};

// Applied in this order, so that longer faces go before the shorter ones they hold
// ("新宋体" before "宋体").
constexpr std::array<FamilyName, 24> kFamilies{{
    {u"华文细黑", u"STXihei"},
    {u"华文楷体", u"STKaiti"},
    {u"华文宋体", u"STSong"},
    {u"华文中宋", u"STZhongsong"},
    {u"华文仿宋", u"STFangsong"},
    {u"方正舒体", u"FZShuTi"},
    {u"方正姚体", u"FZYaoti"},
    {u"方正超粗黑简体", u"FZChaoCuHei-M10S"},
    {u"华文彩云", u"STCaiyun"},
    {u"华文琥珀", u"STHupo"},
    {u"华文隶书", u"STLiti"},
    {u"华文行楷", u"STXingkai"},
    {u"华文新魏", u"STXinwe"},
    {u"仿宋_GB2312", u"FangSong_GB2312"},
    {u"楷体_GB2312", u"KaiTi_GB2312"},
    {u"微軟正黑", u"Microsoft JhengHei"},
    {u"微软雅黑", u"Microsoft YaHe"},
    {u"黑体", u"SimHei"},
    {u"新宋体", u"NSimSun"},
    {u"宋体", u"SimSun"},
    {u"仿宋", u"FangSong"},
    {u"楷体", u"KaiTi"},
    {u"隶书", u"LiSu"},
    {u"幼圆", u"YouYuan"},
}};

// The text split into characters, a surrogate pair staying one character.
QStringList Characters(const QString& text) {
  QStringList characters;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    characters << text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return characters;
}

struct BidiDeleter {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using BidiPtr = std::unique_ptr<UBiDi, BidiDeleter>;

bool HoldsRightToLeft(const QString& text) {
  for (const char32_t code : text.toUcs4()) {
    const QChar::Direction direction = QChar::direction(code);
    if (direction == QChar::DirR || direction == QChar::DirAL) return true;
  }
  return false;
}

// The paragraph level of text by its first strong character (left to right without
// one), as the bidirectional algorithm gives it.
UBiDiLevel ParagraphLevel(UBiDi* bidi, const QString& text) {
  UErrorCode error = U_ZERO_ERROR;
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.utf16()),
                static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr, &error);
  return U_SUCCESS(error) ? ubidi_getParaLevel(bidi) : UBiDiLevel{UBIDI_LTR};
}

// Arabic letters in the forms their neighbours give them (initial, medial, final,
// isolated, with the lam-alef ligatures); the text as it was when ICU cannot shape it.
QString ShapeArabic(const QString& line) {
  const auto* source = reinterpret_cast<const UChar*>(line.utf16());
  const auto length = static_cast<int32_t>(line.size());
  constexpr uint32_t kOptions =
      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
  QString shaped(line.size(), QChar());  // ligatures only shrink the text
  UErrorCode error = U_ZERO_ERROR;
  const int32_t size = u_shapeArabic(source, length, reinterpret_cast<UChar*>(shaped.data()),
                                     length, kOptions, &error);
  return U_SUCCESS(error) ? shaped.left(size) : line;
}

// The line's characters in the order they show, from left to right, for a paragraph
// of level, each combining mark after the letter it marks (as the templates draw a mark
// with the character before it); the line as it was when ICU cannot order it.
QString DisplayOrder(UBiDi* bidi, const QString& line, UBiDiLevel level) {
  UErrorCode error = U_ZERO_ERROR;
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(line.utf16()),
                static_cast<int32_t>(line.size()), level, nullptr, &error);
  QString visual(line.size(), QChar());
  const int32_t size = ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(visual.data()),
                                            static_cast<int32_t>(visual.size()),
                                            UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING, &error);
  return U_SUCCESS(error) ? visual.left(size) : line;
}

// The wrapped lines of text shaped and each in display order, since the templates
// set characters from left to right as they come and join none.
QString ForDisplay(const QString& text, const QString& wrapped) {
  if (!HoldsRightToLeft(wrapped)) return wrapped;
  const BidiPtr bidi{ubidi_open()};
  if (!bidi) return wrapped;
  const UBiDiLevel level = ParagraphLevel(bidi.get(), text);
  QStringList lines = wrapped.split(u'^');
  for (QString& line : lines) line = DisplayOrder(bidi.get(), ShapeArabic(line), level);
  return lines.join(u'^');
}

}  // namespace

FlashWordStyle FlashWordStyleOf(const FlashWordItem& item) {
  return {ReadBoundedText(item.FontProp_FontName),
          item.FontProp_FontSize,
          item.FontProp_FontColor,
          item.FontProp_FontBold != 0,
          item.FontProp_FontItalic != 0,
          item.FontProp_FontUnderLined != 0};
}

QFont FlashWordFont(const FlashWordStyle& style) {
  return MakeLedFont(style.fontName, FontHeightFromPoints(style.fontSize), style.bold ? 700 : 400,
                     style.italic, style.underline);
}

WrappedFlashText WrapFlashText(const QString& text, const QFont& font, int areaWidth) {
  // The edit box ends its lines with "\n", pasted text may bring "\r\n" or "\r": all
  // are removed, the area's width alone makes the lines. The template splits its call
  // at "`" and the lines at "^": typed ones become their look-alikes, so that they
  // neither shift the call's fields nor make lines the recorder does not count.
  const QStringList characters = Characters(
      QString(text).remove(u'\r').remove(u'\n').replace(u'^', u'\u02C6').replace(u'`', u'\u02CB'));
  WrappedFlashText wrapped;
  qsizetype start = 0;  // the first character of the current line
  qsizetype length = 1;
  while (start + length <= characters.size()) {
    const QString run = characters.mid(start, length).join(QString());
    if (areaWidth >= TextExtent(font, run).width() + 2 * static_cast<int>(length)) {
      ++length;
      continue;
    }
    // A lone character keeps its line; a longer run gives its last one back.
    const qsizetype kept = length == 1 ? 1 : length - 1;
    wrapped.text += characters.mid(start, kept).join(QString()) + u'^';
    ++wrapped.lines;
    start += kept;
    length = 1;
  }
  wrapped.text += characters.mid(start).join(QString());
  ++wrapped.lines;
  if (wrapped.text.isEmpty()) wrapped.text = QStringLiteral(" ");
  wrapped.text = ForDisplay(characters.join(QString()), wrapped.text);
  return wrapped;
}

QString FlashFontFamily(const QString& face) {
  QString family = face;
  for (const FamilyName& name : kFamilies) {
    family.replace(QString::fromUtf16(name.face), QString::fromUtf16(name.family));
  }
  return family;
}

QString FlashColorText(ColorRef color) {
  return QStringLiteral("0x%1%2%3")
      .arg(ColorRefRed(color), 2, 16, QLatin1Char('0'))
      .arg(ColorRefGreen(color), 2, 16, QLatin1Char('0'))
      .arg(ColorRefBlue(color), 2, 16, QLatin1Char('0'));
}
