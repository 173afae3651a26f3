#include "render/text/text_bounds.h"

#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

#include "render/raster/picture_bound.h"
#include "render/text/line_layout.h"

namespace {

// At most `room` units of text, one less where the cut would split a surrogate pair.
QStringView Cut(QStringView text, qsizetype room) {
  if (text.size() <= room) return text;
  if (room > 0 && text[room - 1].isHighSurrogate()) --room;
  return text.first(std::max<qsizetype>(room, 0));
}

// The text with a line break after every kMaxUnbrokenRun units in which no line may
// break. `sinceBreak` counts the units since the last place a line may break, also
// across the runs of a paragraph.
QString Broken(QStringView text, qsizetype& sinceBreak) {
  if (sinceBreak + text.size() <= kMaxUnbrokenRun) {
    sinceBreak += text.size();
    return text.toString();
  }
  QString out;
  out.reserve(text.size() + text.size() / kMaxUnbrokenRun + 1);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.toString());
  qsizetype from = 0;
  while (from < text.size()) {
    qsizetype to = finder.toNextBoundary();
    if (to <= from || to > text.size()) to = text.size();
    while (from < to) {
      if (sinceBreak >= kMaxUnbrokenRun) {
        out += kLineBreak;
        sinceBreak = 0;
      }
      qsizetype take = std::min(to - from, kMaxUnbrokenRun - sinceBreak);
      if (from + take < to && text[from + take - 1].isHighSurrogate() && take > 1) --take;
      out += text.sliced(from, take);
      sinceBreak += take;
      from += take;
    }
    // A line may break here; where the text merely ends, only after a space or a
    // line break (the next run goes on the same stretch otherwise).
    if (to < text.size() || text.back().isSpace()) sinceBreak = 0;
  }
  return out;
}

// Keeps the paragraphs before `position` of document, which holds them.
void CutAt(RichParagraphs& paragraphs, const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  qsizetype keep = position - block.position();
  const auto index = static_cast<std::size_t>(block.blockNumber());
  if (keep == 0 && index > 0) {
    paragraphs.resize(index);
    return;
  }
  paragraphs.resize(index + 1);
  std::vector<RichRun>& runs = paragraphs.back().runs;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (runs[r].text.size() >= keep) {
      runs[r].text.truncate(keep);
      runs.resize(keep > 0 ? r + 1 : r);
      return;
    }
    keep -= runs[r].text.size();
  }
}

}  // namespace

RichParagraphs PlainParagraphs(QStringView text, const RichCharFormat& format,
                               const RichParaFormat& paragraph) {
  // Text past what a text keeps is not split; the unit after it shows the cut.
  text = text.first(std::min(text.size(), kMaxRichTextUnits + 1));
  RichParagraphs paragraphs;
  for (qsizetype from = 0; from <= text.size();) {
    if (static_cast<qsizetype>(paragraphs.size()) > kMaxRichParagraphs) break;
    qsizetype end = text.indexOf(u'\n', from);
    if (end < 0) end = text.size();
    RichParagraph& added = paragraphs.emplace_back(RichParagraph{{}, paragraph, format});
    if (end > from) added.runs.push_back({text.sliced(from, end - from).toString(), format});
    from = end + 1;
  }
  return paragraphs;
}

bool BoundParagraphs(RichParagraphs& paragraphs, qsizetype room, qsizetype paragraphRoom) {
  const auto kept = static_cast<std::size_t>(std::max<qsizetype>(paragraphRoom, 1));
  bool cut = false;
  if (paragraphs.size() > kept) {
    paragraphs.resize(kept);
    cut = true;
  }
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0 && --room < 0) {  // no room for the mark before this paragraph
      paragraphs.resize(p);
      return true;
    }
    qsizetype sinceBreak = 0;
    std::vector<RichRun>& runs = paragraphs[p].runs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const bool cutHere = runs[r].text.size() > room;
      const QStringView kept = Cut(runs[r].text, room);
      room -= kept.size();
      runs[r].text = Broken(kept, sinceBreak);
      if (cutHere) {
        runs.resize(r + 1);
        paragraphs.resize(p + 1);
        return true;
      }
    }
  }
  return cut;
}

bool BoundHeight(RichParagraphs& paragraphs, int width, CharMeasure& measure, std::int64_t room,
                 std::vector<TextLine>* lines) {
  // As an editor shows them: a table's paragraphs one below the other at the whole
  // width. The pictures' data is not needed to measure them.
  RichParagraphs shown = paragraphs;
  for (RichParagraph& paragraph : shown) {
    paragraph.cell = {};
    for (RichRun& run : paragraph.runs) {
      if (run.format.picture) run.format.picture->data.clear();
    }
  }
  QTextDocument document;
  SetDocumentParagraphs(document, shown, width);
  std::vector<TextLine> laidOut = LayOutLines(document, width, measure);
  std::int64_t bottom = 0;
  bool cut = false;
  for (const TextLine& line : laidOut) {
    bottom += line.height;
    if (bottom > room) {
      CutAt(paragraphs, document, line.start);
      cut = true;
      break;
    }
  }
  if (lines != nullptr) *lines = std::move(laidOut);
  return cut;
}

bool PictureBudget::Keep(QByteArray& data) {
  const auto found = kept_.constFind(data);
  if (found != kept_.constEnd()) {
    data = *found;
    return true;
  }
  const std::int64_t decoded = DecodedPictureBytes(data);
  if (decoded > kMaxDecodedPictureBytes) return false;
  const std::int64_t bytes = std::max<std::int64_t>(decoded, data.size());
  if (bytes > left_) return false;
  left_ -= bytes;
  kept_.insert(data);
  return true;
}

bool BoundPictures(RichParagraphs& paragraphs, std::int64_t budget) {
  PictureBudget pictures(budget);
  bool leftOut = false;
  for (RichParagraph& paragraph : paragraphs) {
    for (RichRun& run : paragraph.runs) {
      std::optional<RichPicture>& picture = run.format.picture;
      if (!picture || picture->data.isEmpty() || pictures.Keep(picture->data)) continue;
      picture->kind = RichPictureKind::kOther;
      picture->data.clear();
      leftOut = true;
    }
  }
  return leftOut;
}
