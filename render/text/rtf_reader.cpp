#include "render/text/rtf_reader.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/common/regular_file.h"
#include "render/raster/gdi_text.h"
#include "render/text/code_page.h"
#include "render/text/text_bounds.h"

namespace {

constexpr int kDefaultAnsiCodePage = 936;
constexpr int kDefaultCharSet = 1;  // "the ANSI code page"
constexpr int kMaxControlLetters = 32;
constexpr int kMaxParameter = 1'000'000'000;  // larger numbers are clamped
constexpr int kMaxUnicodeSkip = 16;
constexpr qsizetype kChunkBytes = qsizetype{1} << 20;  // a file is read 1 MiB at a time
// A unit of text takes at most 4 bytes in any code page, so text waiting to be decoded
// that is longer than this holds more units than a text keeps.
constexpr qsizetype kMaxPendingText = 4 * (kMaxRichTextUnits + 2);
// Far more than a face name of kMaxFaceLength units in any code page.
constexpr qsizetype kMaxFontNameBytes = 1024;
// The fonts and colours a table defines: as many as the formats of the most text a
// text keeps (a format a unit), so that every text written reads back.
constexpr qsizetype kMaxTableEntries = kMaxRichTextUnits + 2;
constexpr int kNoFont = INT_MIN;  // the font a definition past kMaxTableEntries sets

enum class Dest { kText, kFontTable, kColorTable, kPicture, kSkip };

enum class Word {
  kAnsiCpg,
  kDeff,
  kUc,
  kFontTable,
  kColorTable,
  kSkipGroup,
  kPlain,
  kFont,
  kFontSize,
  kBold,
  kItalic,
  kUnderline,
  kUnderlineNone,
  kColor,
  kPard,
  kPar,
  kLeft,
  kCenter,
  kRight,
  kJustify,
  kSpacing,
  kSpacingMult,
  kLeftIndent,
  kFirstIndent,
  kTab,
  kLine,
  kCell,
  kRow,
  kNestCell,
  kNestRow,
  kInTable,
  kTableLevel,
  kRowDefaults,
  kRowLeft,
  kRowGap,
  kCellEdge,
  kNestTableProps,
  kShapePicture,
  kPicture,
  kPngBlip,
  kJpegBlip,
  kPictureWidth,
  kPictureHeight,
  kPictureGoalWidth,
  kPictureGoalHeight,
  kPictureScaleX,
  kPictureScaleY,
  kUnicode,
  kCharSet,
  kRed,
  kGreen,
  kBlue,
  kSymbol,
};

struct WordInfo {
  Word word;
  char16_t symbol = 0;  // the character of a symbol word
};

const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> words = {
      {"ansicpg", {Word::kAnsiCpg}},
      {"deff", {Word::kDeff}},
      {"uc", {Word::kUc}},
      {"fonttbl", {Word::kFontTable}},
      {"colortbl", {Word::kColorTable}},
      {"stylesheet", {Word::kSkipGroup}},
      {"info", {Word::kSkipGroup}},
      {"object", {Word::kSkipGroup}},
      {"fldinst", {Word::kSkipGroup}},
      {"nonshppict", {Word::kSkipGroup}},
      {"nonesttables", {Word::kSkipGroup}},
      {"header", {Word::kSkipGroup}},
      {"footer", {Word::kSkipGroup}},
      {"plain", {Word::kPlain}},
      {"f", {Word::kFont}},
      {"fs", {Word::kFontSize}},
      {"b", {Word::kBold}},
      {"i", {Word::kItalic}},
      {"ulnone", {Word::kUnderlineNone}},
      {"cf", {Word::kColor}},
      {"pard", {Word::kPard}},
      {"par", {Word::kPar}},
      {"ql", {Word::kLeft}},
      {"qc", {Word::kCenter}},
      {"qr", {Word::kRight}},
      {"qj", {Word::kJustify}},
      {"sl", {Word::kSpacing}},
      {"slmult", {Word::kSpacingMult}},
      {"li", {Word::kLeftIndent}},
      {"fi", {Word::kFirstIndent}},
      {"tab", {Word::kTab}},
      {"line", {Word::kLine}},
      {"cell", {Word::kCell}},
      {"row", {Word::kRow}},
      {"nestcell", {Word::kNestCell}},
      {"nestrow", {Word::kNestRow}},
      {"intbl", {Word::kInTable}},
      {"itap", {Word::kTableLevel}},
      {"trowd", {Word::kRowDefaults}},
      {"trleft", {Word::kRowLeft}},
      {"trgaph", {Word::kRowGap}},
      {"cellx", {Word::kCellEdge}},
      {"nesttableprops", {Word::kNestTableProps}},
      {"shppict", {Word::kShapePicture}},
      {"pict", {Word::kPicture}},
      {"pngblip", {Word::kPngBlip}},
      {"jpegblip", {Word::kJpegBlip}},
      {"picw", {Word::kPictureWidth}},
      {"pich", {Word::kPictureHeight}},
      {"picwgoal", {Word::kPictureGoalWidth}},
      {"pichgoal", {Word::kPictureGoalHeight}},
      {"picscalex", {Word::kPictureScaleX}},
      {"picscaley", {Word::kPictureScaleY}},
      {"u", {Word::kUnicode}},
      {"fcharset", {Word::kCharSet}},
      {"red", {Word::kRed}},
      {"green", {Word::kGreen}},
      {"blue", {Word::kBlue}},
      {"emdash", {Word::kSymbol, 0x2014}},
      {"endash", {Word::kSymbol, 0x2013}},
      {"emspace", {Word::kSymbol, 0x2003}},
      {"enspace", {Word::kSymbol, 0x2002}},
      {"qmspace", {Word::kSymbol, 0x2005}},
      {"bullet", {Word::kSymbol, 0x2022}},
      {"lquote", {Word::kSymbol, 0x2018}},
      {"rquote", {Word::kSymbol, 0x2019}},
      {"ldblquote", {Word::kSymbol, 0x201C}},
      {"rdblquote", {Word::kSymbol, 0x201D}},
      {"zwj", {Word::kSymbol, 0x200D}},
      {"zwnj", {Word::kSymbol, 0x200C}},
  };
  return words;
}

// The destinations marked ignorable (\*) that are read all the same: a picture for
// readers that know pictures, and the properties of a nested table's row.
bool IsReadDestination(std::string_view name) {
  return name == "shppict" || name == "nesttableprops";
}

// Every underline kind (\ul, \uldb, \ulwave, ...) underlines; \ulc is the underline's
// colour, not a kind.
bool IsUnderlineKind(std::string_view name) {
  return name.starts_with("ul") && !name.starts_with("ulc") && name != "ulnone";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit of \uN: N is a signed 16-bit number, so the units past U+7FFF come
// negative. None for a number outside both ranges.
std::optional<char16_t> UnicodeUnit(int parameter) {
  if (parameter < INT16_MIN || parameter > UINT16_MAX) return std::nullopt;
  return static_cast<char16_t>(parameter < 0 ? parameter + 0x10000 : parameter);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The bullets lists take from the Symbol and Wingdings fonts. Those fonts keep their
// glyphs at U+F000 + code (the symbol character set's bytes read so, and \u writes
// them so), where no font here has one: these codes become the Unicode characters
// they show. Other codes stay as they are.
struct SymbolCode {
  std::uint8_t code;
  char16_t character;
};
constexpr SymbolCode kSymbolBullets[] = {
    {0x2D, 0x2212}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660},
    {0xAE, 0x2192}, {0xB7, 0x2022}, {0xDE, 0x21D2}, {0xE0, 0x25CA},
};
constexpr SymbolCode kWingdingsBullets[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6},
    {0x76, 0x2756}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xE8, 0x2794},
    {0xF0, 0x21E8}, {0xFB, 0x2717}, {0xFC, 0x2714}, {0xFE, 0x2611},
};

std::span<const SymbolCode> SymbolBullets(QStringView face) {
  if (face.compare(u"Symbol", Qt::CaseInsensitive) == 0) return kSymbolBullets;
  if (face.compare(u"Wingdings", Qt::CaseInsensitive) == 0) return kWingdingsBullets;
  return {};
}

// The Unicode character a symbol face's character shows, or 0 when it stays as it is.
char16_t MappedBullet(std::span<const SymbolCode> table, QChar c) {
  const char16_t unit = c.unicode();
  if (unit < 0xF000 || unit > 0xF0FF) return 0;
  const auto found = std::find_if(table.begin(), table.end(), [unit](const SymbolCode& entry) {
    return entry.code == unit - 0xF000;
  });
  return found != table.end() ? found->character : 0;
}

struct Font {
  QString face;
  int charSet = kDefaultCharSet;
};

// What a group carries and restores at its end.
struct State {
  Dest dest = Dest::kText;
  int font = -1;  // -1: the default font
  int twips = kDefaultFontTwips;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int color = 0;
  RichAlign align = RichAlign::kLeft;
  int spacing = 0;         // \sl, twips
  int spacingMult = 0;     // \slmult
  int leftIndent = 0;      // \li, twips
  int firstIndent = 0;     // \fi, twips
  int uc = 1;              // fallback characters after \u
  bool inTable = false;    // \intbl
  int tableLevel = 0;      // \itap
  bool nestProps = false;  // row properties here are those of a nested table
};

// A picture being read: its kind, its size words and its data, from hex digits or
// \bin.
struct PictureData {
  RichPictureKind kind = RichPictureKind::kOther;
  QByteArray data;
  int nibble = -1;  // a first hex digit waiting for its second
  bool tooLarge = false;
  int width = 0;  // \picw, \pich
  int height = 0;
  int goalWidth = 0;  // \picwgoal, \pichgoal: twips
  int goalHeight = 0;
  int scaleX = 100;  // \picscalex, \picscaley: percent
  int scaleY = 100;

  void Add(QByteArrayView bytes) {
    if (tooLarge || data.size() + bytes.size() > kMaxPictureBytes) {
      tooLarge = true;
      data.clear();
      return;
    }
    data.append(bytes);
  }
};

// Bytes in a code page and UTF-16 units, in the order they came.
class TextSink {
 public:
  void AddByte(char byte, int codePage) {
    if (codePage != codePage_) Flush();
    codePage_ = codePage;
    bytes_.append(byte);
  }
  void AddUnit(char16_t unit) {
    Flush();
    text_.append(QChar(unit));
  }
  // Decodes the bytes held, so that a double-byte character split over two \'hh
  // comes out whole.
  void Flush() {
    DecodeCodePage(bytes_, codePage_, text_);
    bytes_.clear();
  }
  QString Take() {
    Flush();
    taken_ += text_.size();
    return std::exchange(text_, QString());
  }
  bool IsEmpty() const { return bytes_.isEmpty() && text_.isEmpty(); }
  qsizetype Pending() const { return bytes_.size() + text_.size(); }
  qsizetype TakenUnits() const { return taken_; }

 private:
  QByteArray bytes_;
  int codePage_ = 0;
  QString text_;
  qsizetype taken_ = 0;  // units taken in all
};

// The bytes the reader goes through: data in memory, or a file read a chunk at a time.
class RtfInput {
 public:
  explicit RtfInput(QByteArrayView data) : chunk_(data) {}
  RtfInput(const UniqueFd& file, std::int64_t size) : file_(&file), left_(size) {}

  // False at the end, and once a read has failed (Error()).
  bool More() { return pos_ < chunk_.size() || Refill(); }
  // The next byte, where More() is true.
  char Peek() const { return chunk_[pos_]; }
  char Next() { return chunk_[pos_++]; }
  bool StartsWith(QByteArrayView prefix) {
    return More() && chunk_.sliced(pos_).startsWith(prefix);
  }
  // Passes over the bytes before the next brace or backslash, handing each stretch
  // to keep.
  template <typename Keep>
  void PassText(Keep keep) {
    while (More()) {
      const char* const begin = chunk_.data() + pos_;
      const char* const end = chunk_.data() + chunk_.size();
      const char* const found =
          std::find_if(begin, end, [](char c) { return c == '{' || c == '}' || c == '\\'; });
      keep(QByteArrayView(begin, found));
      pos_ += found - begin;
      if (found != end) return;
    }
  }
  // Passes over up to count bytes, handing each stretch to keep.
  template <typename Keep>
  void Pass(std::int64_t count, Keep keep) {
    while (count > 0 && More()) {
      const qsizetype length = std::min<std::int64_t>(count, chunk_.size() - pos_);
      keep(chunk_.sliced(pos_, length));
      pos_ += length;
      count -= length;
    }
  }
  int Error() const { return error_; }

 private:
  bool Refill() {
    if (file_ == nullptr || left_ == 0 || error_ != 0) return false;
    const auto size = static_cast<qsizetype>(std::min<std::int64_t>(left_, kChunkBytes));
    buffer_.resize(size);
    error_ = file_->ReadAll(buffer_.data(), static_cast<std::size_t>(size));
    if (error_ != 0) return false;
    left_ -= size;
    chunk_ = buffer_;
    pos_ = 0;
    return true;
  }

  QByteArrayView chunk_;
  qsizetype pos_ = 0;
  const UniqueFd* file_ = nullptr;
  std::int64_t left_ = 0;  // bytes of the file not yet read
  QByteArray buffer_;
  int error_ = 0;
};

class RtfReader {
 public:
  RtfReader(RtfInput& input, const RichCharFormat& base) : input_(input), base_(base) {}
  RichParagraphs Read();
  bool PicturesLeftOut() const { return picturesLeftOut_; }

 private:
  void OpenGroup();
  void CloseGroup();
  void ControlWord();
  void ControlSymbol(char symbol);
  void Apply(std::string_view name, bool hasParameter, int parameter);
  void Character(char byte);
  void AddUnit(char16_t unit);
  void BoundPendingText();
  qsizetype KeptUnits() const;
  void EndIgnorable();
  bool Skipping();
  int Depth() const;
  RichRowFormat& RowFormat();
  void EndRow(int depth);
  void AddPictureHex(QByteArrayView text);
  void EndPicture();
  int ReadParameter(bool* has);
  RichCharFormat CurrentFormat() const;
  int CurrentCodePage() const;
  int FontNameCodePage(int charSet) const;
  void UpdateRunFormat();
  void EndRun();
  void AddToRun(const QString& text, const RichCharFormat& format);
  RichCharFormat MappedFormat() const;
  void EndParagraph(int depth, bool cellEnd);
  void EndFontName();
  void EndColor();

  RtfInput& input_;
  RichCharFormat base_;
  std::vector<State> stack_{State{}};
  int flatDepth_ = 0;  // groups opened beyond kMaxRtfDepth
  int ansiCodePage_ = kDefaultAnsiCodePage;
  int defaultFont_ = 0;
  QHash<int, Font> fonts_;
  int fontBeingDefined_ = 0;
  TextSink fontName_;
  std::vector<std::optional<ColorRef>> colors_;
  int red_ = -1, green_ = -1, blue_ = -1;
  int skip_ = 0;            // fallback characters of \u still to skip
  bool ignorable_ = false;  // \* came: the destination that follows is skipped unless read
  bool leftTable_ = false;  // a row has ended: the text after it is out of the table
  std::array<RichRowFormat, kMaxTableDepth + 1> rows_;  // the row properties of each depth
  PictureData picture_;
  PictureBudget pictures_;
  bool picturesLeftOut_ = false;
  qsizetype pictureRuns_ = 0;
  TextSink text_;
  bool formatDirty_ = true;  // a group or control word may have changed the format
  RichCharFormat runFormat_;
  int runCodePage_ = 0;
  RichParagraph paragraph_;
  RichParagraphs paragraphs_;
};

State& Top(std::vector<State>& stack) { return stack.back(); }

RichParagraphs RtfReader::Read() {
  // One paragraph or unit past the most a text keeps tells that text was left out (a
  // last paragraph's mark counts no unit there).
  while (input_.More() && std::ssize(paragraphs_) <= kMaxRichParagraphs &&
         KeptUnits() <= kMaxRichTextUnits + 1) {
    // The text of a skipped group (a picture's copy for other readers) and a picture's
    // hex digits are taken a stretch at a time, the way Character takes each byte.
    const Dest dest = Top(stack_).dest;
    if ((dest == Dest::kSkip || dest == Dest::kPicture) && skip_ == 0 && !ignorable_) {
      input_.PassText([&](QByteArrayView text) {
        if (dest == Dest::kPicture) AddPictureHex(text);
      });
      if (!input_.More()) break;
    }
    const char c = input_.Next();
    switch (c) {
      case '{': OpenGroup(); break;
      case '}': CloseGroup(); break;
      case '\\': ControlWord(); break;
      case '\r':
      case '\n': break;
      default:
        if (!Skipping()) Character(c);
    }
  }
  EndRun();
  // Text after the last paragraph mark is a paragraph of its own; the mark that ends
  // the document (nothing after it) is the mark of the last paragraph.
  if (!paragraph_.runs.empty() || paragraphs_.empty()) EndParagraph(Depth(), false);
  return std::move(paragraphs_);
}

void RtfReader::OpenGroup() {
  skip_ = 0;
  EndIgnorable();
  if (stack_.size() >= kMaxRtfDepth) {
    ++flatDepth_;
    return;
  }
  stack_.push_back(stack_.back());
}

void RtfReader::CloseGroup() {
  skip_ = 0;
  ignorable_ = false;
  if (flatDepth_ > 0) {
    --flatDepth_;
    return;
  }
  if (stack_.size() <= 1) return;  // an unbalanced brace
  const Dest dest = Top(stack_).dest;
  stack_.pop_back();
  formatDirty_ = true;
  if (dest == Dest::kFontTable && !fontName_.IsEmpty()) EndFontName();  // no ';'
  if (dest == Dest::kPicture && Top(stack_).dest != Dest::kPicture) EndPicture();
}

int RtfReader::ReadParameter(bool* has) {
  const bool negative = input_.More() && input_.Peek() == '-';
  if (negative) input_.Next();
  long long value = 0;
  *has = false;
  while (input_.More() && input_.Peek() >= '0' && input_.Peek() <= '9') {
    value = std::min<long long>(value * 10 + (input_.Next() - '0'), kMaxParameter);
    *has = true;
  }
  return static_cast<int>(negative ? -value : value);
}

void RtfReader::ControlWord() {
  if (!input_.More()) return;
  if (!IsLetter(input_.Peek())) {
    ControlSymbol(input_.Next());
    return;
  }
  std::array<char, kMaxControlLetters> letters;
  std::size_t length = 0;
  while (input_.More() && IsLetter(input_.Peek())) {
    const char letter = input_.Next();
    if (length < letters.size()) letters[length++] = letter;
  }
  const std::string_view name(letters.data(), length);
  bool hasParameter = false;
  const int parameter = ReadParameter(&hasParameter);
  if (input_.More() && input_.Peek() == ' ') input_.Next();
  if (name == "bin") {  // binary data: a picture's, or passed over
    const bool picture = Top(stack_).dest == Dest::kPicture;
    input_.Pass(std::max(parameter, 0), [&](QByteArrayView bytes) {
      if (picture) picture_.Add(bytes);
    });
    return;
  }
  if (Skipping()) return;
  formatDirty_ = true;
  if (std::exchange(ignorable_, false) && !IsReadDestination(name)) {
    Top(stack_).dest = Dest::kSkip;
    return;
  }
  Apply(name, hasParameter, parameter);
}

void RtfReader::ControlSymbol(char symbol) {
  if (symbol == '\'') {  // \'hh: a byte in the current code page
    int value = 0;
    for (int digit = 0; digit < 2; ++digit) {
      const int nibble = input_.More() ? HexDigit(input_.Peek()) : -1;
      if (nibble < 0) return;  // fewer than two hex digits: the escape is dropped
      input_.Next();
      value = value * 16 + nibble;
    }
    if (!Skipping()) Character(static_cast<char>(value));
    return;
  }
  if (Skipping()) return;
  if (symbol == '*') {
    ignorable_ = true;
    return;
  }
  EndIgnorable();
  switch (symbol) {
    case '\\':
    case '{':
    case '}': Character(symbol); break;
    case '~': AddUnit(0x00A0); break;
    case '_': AddUnit(0x2011); break;
    case '\r':
    case '\n': Apply("par", false, 0); break;
    default: break;  // \- (optional hyphen), \: and unknown symbols
  }
}

// What follows \* is not a control word: the destination is skipped.
void RtfReader::EndIgnorable() {
  if (std::exchange(ignorable_, false)) Top(stack_).dest = Dest::kSkip;
}

// True while the fallback characters of a \u are being passed over; each call
// passes over one.
bool RtfReader::Skipping() {
  if (skip_ == 0) return false;
  --skip_;
  return true;
}

void RtfReader::Apply(std::string_view name, bool hasParameter, int parameter) {
  State& state = Top(stack_);
  if (state.dest == Dest::kSkip) return;
  const bool on = !hasParameter || parameter != 0;
  if (IsUnderlineKind(name)) {
    state.underline = on;
    return;
  }
  const auto found = Words().find(name);
  if (found == Words().end()) return;  // a property nothing renders
  const Word word = found->second.word;
  if (state.dest == Dest::kFontTable) {
    if (word == Word::kFont) {
      fontName_.Take();
      const bool room = fonts_.size() < kMaxTableEntries || fonts_.contains(parameter);
      fontBeingDefined_ = room ? parameter : kNoFont;
      fonts_[fontBeingDefined_] = Font{};
    } else if (word == Word::kCharSet) {
      fonts_[fontBeingDefined_].charSet = std::clamp(parameter, 0, 255);
    } else if (word == Word::kUnicode) {
      const std::optional<char16_t> unit = UnicodeUnit(parameter);
      if (unit && fontName_.Pending() < kMaxFontNameBytes) fontName_.AddUnit(*unit);
      skip_ = state.uc;
    } else if (word == Word::kSkipGroup) {
      state.dest = Dest::kSkip;
    }
    return;
  }
  if (state.dest == Dest::kColorTable) {
    const int component = std::clamp(parameter, 0, 255);
    if (word == Word::kRed) red_ = component;
    if (word == Word::kGreen) green_ = component;
    if (word == Word::kBlue) blue_ = component;
    return;
  }
  const int table = std::clamp(parameter, -kMaxTableTwips, kMaxTableTwips);
  const int size = std::clamp(parameter, 0, kMaxTableTwips);
  if (state.dest == Dest::kPicture) {
    if (word == Word::kPngBlip) picture_.kind = RichPictureKind::kPng;
    if (word == Word::kJpegBlip) picture_.kind = RichPictureKind::kJpeg;
    if (word == Word::kPictureWidth) picture_.width = size;
    if (word == Word::kPictureHeight) picture_.height = size;
    if (word == Word::kPictureGoalWidth) picture_.goalWidth = size;
    if (word == Word::kPictureGoalHeight) picture_.goalHeight = size;
    if (word == Word::kPictureScaleX) picture_.scaleX = std::clamp(parameter, 1, 1000);
    if (word == Word::kPictureScaleY) picture_.scaleY = std::clamp(parameter, 1, 1000);
    if (word == Word::kSkipGroup) state.dest = Dest::kSkip;
    return;
  }
  switch (word) {
    case Word::kAnsiCpg:
      if (parameter > 0) ansiCodePage_ = parameter;
      break;
    case Word::kDeff: defaultFont_ = parameter; break;
    case Word::kUc: state.uc = std::clamp(parameter, 0, kMaxUnicodeSkip); break;
    case Word::kFontTable: state.dest = Dest::kFontTable; break;
    case Word::kColorTable: state.dest = Dest::kColorTable; break;
    case Word::kSkipGroup: state.dest = Dest::kSkip; break;
    case Word::kPlain:
      state.font = -1;
      state.twips = kDefaultFontTwips;
      state.bold = state.italic = state.underline = false;
      state.color = 0;
      break;
    case Word::kFont: state.font = parameter; break;
    case Word::kFontSize:
      if (hasParameter) {  // half points
        state.twips = std::clamp(parameter, kMinFontTwips / 10, kMaxFontTwips / 10) * 10;
      }
      break;
    case Word::kBold: state.bold = on; break;
    case Word::kItalic: state.italic = on; break;
    case Word::kUnderlineNone: state.underline = false; break;
    case Word::kColor: state.color = parameter; break;
    case Word::kPard:
      state.align = RichAlign::kLeft;
      state.spacing = state.spacingMult = 0;
      state.leftIndent = state.firstIndent = 0;
      state.inTable = false;
      state.tableLevel = 0;
      break;
    case Word::kPar: EndParagraph(Depth(), false); break;
    case Word::kLeft: state.align = RichAlign::kLeft; break;
    case Word::kCenter: state.align = RichAlign::kCenter; break;
    case Word::kRight: state.align = RichAlign::kRight; break;
    case Word::kJustify: state.align = RichAlign::kJustify; break;
    case Word::kSpacing: state.spacing = parameter; break;
    case Word::kSpacingMult: state.spacingMult = parameter; break;
    case Word::kLeftIndent: state.leftIndent = std::clamp(parameter, 0, kMaxIndentTwips); break;
    case Word::kFirstIndent:
      state.firstIndent = std::clamp(parameter, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Word::kTab: AddUnit(u'\t'); break;
    case Word::kLine: AddUnit(kLineBreak.unicode()); break;
    case Word::kCell: EndParagraph(1, true); break;
    case Word::kNestCell: EndParagraph(std::max(2, Depth()), true); break;
    case Word::kRow: EndRow(1); break;
    case Word::kNestRow: EndRow(std::max(2, Depth())); break;
    case Word::kInTable:
      state.inTable = on;
      leftTable_ = false;
      break;
    case Word::kTableLevel:
      state.tableLevel = std::clamp(parameter, 0, kMaxTableDepth);
      leftTable_ = false;
      break;
    case Word::kNestTableProps: state.nestProps = true; break;
    case Word::kRowDefaults: RowFormat() = RichRowFormat{}; break;
    case Word::kRowLeft: RowFormat().left = table; break;
    case Word::kRowGap: RowFormat().gap = size; break;
    case Word::kCellEdge:
      if (RowFormat().edges.size() < kMaxRowCells) RowFormat().edges.push_back(table);
      break;
    case Word::kPicture:
      state.dest = Dest::kPicture;
      picture_ = PictureData{};
      break;
    case Word::kUnicode:
      if (const std::optional<char16_t> unit = UnicodeUnit(parameter)) AddUnit(*unit);
      skip_ = state.uc;
      break;
    case Word::kSymbol: AddUnit(found->second.symbol); break;
    default: break;  // words of the tables, out of their table
  }
}

RichCharFormat RtfReader::CurrentFormat() const {
  const State& state = stack_.back();
  RichCharFormat format = base_;
  const auto font = fonts_.constFind(state.font < 0 ? defaultFont_ : state.font);
  if (font != fonts_.constEnd()) {
    format.face = BoundedFace(font->face);
    format.charSet = static_cast<std::uint8_t>(font->charSet);
  }
  format.twips = state.twips;
  format.bold = state.bold;
  format.italic = state.italic;
  format.underline = state.underline;
  const bool known = state.color > 0 && state.color < static_cast<int>(colors_.size());
  const std::optional<ColorRef> color = known ? colors_[state.color] : std::nullopt;
  format.autoColor = !color.has_value();
  format.color = color.value_or(0);
  return format;
}

// A font's name is in its character set's code page; the symbol set's name ("Symbol",
// "Wingdings") in the document's.
int RtfReader::FontNameCodePage(int charSet) const {
  const int codePage = CodePageForCharSet(charSet, ansiCodePage_);
  return codePage == kSymbolCodePage ? ansiCodePage_ : codePage;
}

int RtfReader::CurrentCodePage() const {
  const State& state = stack_.back();
  const auto font = fonts_.constFind(state.font < 0 ? defaultFont_ : state.font);
  return CodePageForCharSet(font == fonts_.constEnd() ? kDefaultCharSet : font->charSet,
                            ansiCodePage_);
}

void RtfReader::Character(char byte) {
  EndIgnorable();
  switch (Top(stack_).dest) {
    case Dest::kText:
      UpdateRunFormat();
      text_.AddByte(byte, runCodePage_);
      BoundPendingText();
      break;
    case Dest::kFontTable:
      if (byte == ';') {
        EndFontName();
      } else if (fontName_.Pending() < kMaxFontNameBytes) {
        fontName_.AddByte(byte, FontNameCodePage(fonts_[fontBeingDefined_].charSet));
      }
      break;
    case Dest::kColorTable:
      if (byte == ';') EndColor();
      break;
    case Dest::kPicture: AddPictureHex(QByteArrayView(&byte, 1)); break;
    case Dest::kSkip: break;
  }
}

void RtfReader::AddUnit(char16_t unit) {
  UpdateRunFormat();
  text_.AddUnit(unit);
  BoundPendingText();
}

// Text longer than a text keeps ends its run, so that reading stops there.
void RtfReader::BoundPendingText() {
  if (text_.Pending() > kMaxPendingText) EndRun();
}

// The units of the runs and paragraph marks read.
qsizetype RtfReader::KeptUnits() const {
  return text_.TakenUnits() + pictureRuns_ + std::ssize(paragraphs_);
}

int RtfReader::Depth() const {
  const State& state = stack_.back();
  if (leftTable_) return 0;
  return state.inTable ? std::max(1, state.tableLevel) : state.tableLevel;
}

// The row properties \trowd, \cellx, ... set: a nested table's inside its properties'
// group, or where a paragraph of a nested table is being read (writers that give a
// nested row's properties with its cells, outside that group); else the outer table's.
RichRowFormat& RtfReader::RowFormat() {
  return rows_[std::max(Top(stack_).nestProps ? 2 : 1, Depth())];
}

// Text after the row's last cell is a last cell of its own; the paragraph that ends
// the row's last cell carries the row's properties.
void RtfReader::EndRow(int depth) {
  EndRun();
  if (!paragraph_.runs.empty()) EndParagraph(depth, true);
  if (!paragraphs_.empty() && paragraphs_.back().cell.depth == depth &&
      paragraphs_.back().cell.cellEnd) {
    paragraphs_.back().cell.rowEnd = rows_[depth];
  }
  if (depth == 1) leftTable_ = true;
}

// A picture's data in hex; other characters (line ends) are passed over.
void RtfReader::AddPictureHex(QByteArrayView text) {
  std::array<char, 4096> bytes;
  std::size_t count = 0;
  for (const char c : text) {
    const int nibble = HexDigit(c);
    if (nibble < 0) continue;
    if (picture_.nibble < 0) {
      picture_.nibble = nibble;
      continue;
    }
    bytes[count++] = static_cast<char>(picture_.nibble * 16 + nibble);
    picture_.nibble = -1;
    if (count == bytes.size()) {
      picture_.Add(QByteArrayView(bytes.data(), bytes.size()));
      count = 0;
    }
  }
  picture_.Add(QByteArrayView(bytes.data(), static_cast<qsizetype>(count)));
}

// The picture as a character of its own, in the format of the text around it: at its
// goal size (twips) or its own, scaled; of other kinds, or too large, a gap.
void RtfReader::EndPicture() {
  PictureData& read = picture_;
  if (read.tooLarge) read.kind = RichPictureKind::kOther;
  if (read.kind == RichPictureKind::kOther) read.data.clear();
  QSize natural(read.width, read.height);
  if (natural.isEmpty() && !read.data.isEmpty()) {
    QBuffer buffer(&read.data);
    natural = QImageReader(&buffer).size();
  }
  auto side = [](int goal, int own, int scale) {
    const std::int64_t pixels = goal > 0 ? std::int64_t{goal} * kLogPixelsY / 1440 : own;
    return static_cast<int>(std::min<std::int64_t>(pixels * scale / 100, kMaxPictureSide));
  };
  RichPicture picture{read.kind, std::move(read.data),
                      side(read.goalWidth, natural.width(), read.scaleX),
                      side(read.goalHeight, natural.height(), read.scaleY)};
  read = PictureData{};
  if (picture.width <= 0 || picture.height <= 0) return;
  if (!picture.data.isEmpty() && !pictures_.Keep(picture.data)) {
    picture.kind = RichPictureKind::kOther;
    picture.data.clear();
    picturesLeftOut_ = true;
  }
  ++pictureRuns_;
  EndRun();
  RichCharFormat format = CurrentFormat();
  format.picture = std::move(picture);
  paragraph_.runs.push_back({QString(QChar::ObjectReplacementCharacter), std::move(format)});
  formatDirty_ = true;
}

// Ends the run when the format has changed since its text began.
void RtfReader::UpdateRunFormat() {
  if (!formatDirty_) return;
  formatDirty_ = false;
  RichCharFormat format = CurrentFormat();
  if (!(format == runFormat_)) {
    EndRun();
    runFormat_ = std::move(format);
  }
  runCodePage_ = CurrentCodePage();
}

void RtfReader::EndRun() {
  if (text_.IsEmpty()) return;
  const QString text = text_.Take();
  const std::span<const SymbolCode> table = SymbolBullets(runFormat_.face);
  if (table.empty()) return AddToRun(text, runFormat_);
  // The mapped characters leave the symbol face, which may not have them (a desktop's
  // stand-in for Symbol has other codes or none): they take the document's text face.
  const RichCharFormat textFormat = MappedFormat();
  for (const QChar c : text) {
    const char16_t mapped = MappedBullet(table, c);
    if (mapped != 0) {
      AddToRun(QString(QChar(mapped)), textFormat);
    } else {
      AddToRun(QString(c), runFormat_);
    }
  }
}

void RtfReader::AddToRun(const QString& text, const RichCharFormat& format) {
  if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format) {
    paragraph_.runs.back().text += text;
  } else {
    paragraph_.runs.push_back({text, format});
  }
}

// The run's format in the default font's face, or in the text's base face when the
// default font is itself a symbol font.
RichCharFormat RtfReader::MappedFormat() const {
  RichCharFormat format = runFormat_;
  format.face = base_.face;
  format.charSet = base_.charSet;
  const auto font = fonts_.constFind(defaultFont_);
  if (font != fonts_.constEnd() && SymbolBullets(font->face).empty() &&
      font->charSet != kSymbolCharSet) {
    format.face = BoundedFace(font->face);
    format.charSet = static_cast<std::uint8_t>(font->charSet);
  }
  return format;
}

void RtfReader::EndParagraph(int depth, bool cellEnd) {
  EndRun();
  const State& state = stack_.back();
  paragraph_.format.align = state.align;
  paragraph_.format.leftIndent = state.leftIndent;
  paragraph_.format.firstIndent = state.firstIndent;
  if (state.spacingMult == 1 && state.spacing > 0) {
    paragraph_.format.lineSpacingRule = kSpacingTwentieths;
    paragraph_.format.lineSpacing = state.spacing / 12;
  } else if (state.spacing != 0) {
    paragraph_.format.lineSpacingRule = state.spacing > 0 ? kSpacingAtLeast : kSpacingExactly;
    paragraph_.format.lineSpacing = std::abs(state.spacing);
  }
  paragraph_.mark = CurrentFormat();
  paragraph_.cell.depth = depth;
  paragraph_.cell.cellEnd = cellEnd && depth > 0;
  paragraphs_.push_back(std::exchange(paragraph_, RichParagraph{}));
}

void RtfReader::EndFontName() {
  fonts_[fontBeingDefined_].face = BoundedFace(fontName_.Take().trimmed());
}

void RtfReader::EndColor() {
  std::optional<ColorRef> color;
  if (red_ >= 0 || green_ >= 0 || blue_ >= 0) {
    color = static_cast<ColorRef>(std::max(red_, 0) | std::max(green_, 0) << 8 |
                                  std::max(blue_, 0) << 16);
  }
  if (std::ssize(colors_) < kMaxTableEntries) colors_.push_back(color);
  red_ = green_ = blue_ = -1;
}

RichParagraphs ReadPlainText(QByteArrayView data, const RichCharFormat& base) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(data);
  if (utf8.hasError()) {
    text.clear();
    DecodeCodePage(data, kDefaultAnsiCodePage, text);
  }
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return PlainParagraphs(text, base);
}

constexpr QByteArrayView kRtfStart("{\\rtf");

RichParagraphs ReadFrom(RtfInput& input, const RichCharFormat& base, bool* picturesLeftOut) {
  RtfReader reader(input, base);
  RichParagraphs paragraphs = reader.Read();
  if (picturesLeftOut != nullptr) *picturesLeftOut = reader.PicturesLeftOut();
  return paragraphs;
}

}  // namespace

RichParagraphs ReadRtf(QByteArrayView data, const RichCharFormat& base, bool* picturesLeftOut) {
  if (picturesLeftOut != nullptr) *picturesLeftOut = false;
  if (!data.startsWith(kRtfStart)) return ReadPlainText(data, base);
  RtfInput input(data);
  return ReadFrom(input, base, picturesLeftOut);
}

int ReadRtfFile(const QString& path, const RichCharFormat& base, RichParagraphs* paragraphs,
                bool* picturesLeftOut) {
  UniqueFd file;
  std::int64_t size = 0;
  if (const int error = OpenRegularFile(path, &file, &size)) return error;
  if (size > kMaxRtfFileBytes) return EFBIG;
  RtfInput input(file, size);
  if (!input.StartsWith(kRtfStart)) {
    if (const int error = input.Error()) return error;
    if (size > kMaxTextFileBytes) return EFBIG;
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (const int error = file.ReadAll(data.data(), static_cast<std::size_t>(size), 0)) {
      return error;
    }
    if (picturesLeftOut != nullptr) *picturesLeftOut = false;
    *paragraphs = ReadPlainText(data, base);
    return 0;
  }
  bool leftOut = false;
  RichParagraphs read = ReadFrom(input, base, &leftOut);
  if (const int error = input.Error()) return error;
  *paragraphs = std::move(read);
  if (picturesLeftOut != nullptr) *picturesLeftOut = leftOut;
  return 0;
}
