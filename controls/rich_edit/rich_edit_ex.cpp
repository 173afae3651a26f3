#include "controls/rich_edit/rich_edit_ex.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <algorithm>
#include <cstdint>

#include "render/text/rich_paragraph.h"
#include "render/text/rtf_reader.h"
#include "render/text/rtf_writer.h"
#include "render/text/text_bounds.h"

namespace {

// The range [start, end) as paragraphs: its runs in their formats, a paragraph for
// each mark in it, the last one open.
RichParagraphs ParagraphsOf(const RichText& content, int start, int end) {
  RichParagraphs paragraphs(1);
  paragraphs.back().format = content.ParaFormatAt(start);
  paragraphs.back().mark = content.CharFormatAt(start);
  for (const RichText::FormatSpan& span : content.FormatSpans(start, end)) {
    QString text = content.Text(span.start, span.end);
    if (text == u"\r") {  // a mark is a span of its own
      paragraphs.back().mark = span.format;
      paragraphs.push_back({{}, content.ParaFormatAt(span.end), span.format});
      continue;
    }
    text.replace(u'\v', kLineBreak);
    paragraphs.back().runs.push_back({text, span.format});
  }
  return paragraphs;
}

// Inserts paragraphs at the cursor: each pasted mark ends a paragraph in the pasted
// paragraph's format, and the text after the cursor keeps the paragraph it was in.
void InsertParagraphs(QTextCursor& cursor, const RichParagraphs& paragraphs, int pictureWidth) {
  const QTextBlockFormat tail = cursor.blockFormat();
  const QTextCharFormat tailMark = cursor.blockCharFormat();
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const RichParagraph& paragraph = paragraphs[i];
    for (const RichRun& run : paragraph.runs) {
      cursor.insertText(run.text, ToTextCharFormat(run.format, pictureWidth));
    }
    if (i + 1 == paragraphs.size()) break;
    QTextBlockFormat block = tail;
    SetParaFormat(block, paragraph.format);
    SetMarkFormat(block, paragraph.mark);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(ToTextCharFormat(paragraph.mark));
    cursor.insertBlock(tail, tailMark);
  }
}

// The text of paragraphs of plain text, '\n' between them.
QString PlainTextOf(const RichParagraphs& paragraphs) {
  QString text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) text += u'\n';
    for (const RichRun& run : paragraphs[i].runs) text += run.text;
  }
  return text;
}

}  // namespace

CRichEditEx::CRichEditEx(QWidget* parent) : QTextEdit(parent) { setDocument(&content_.Document()); }

// The view lets go of the document before the RichText that owns it goes, telling no
// one: the owner of a control being destroyed is often half destroyed itself.
CRichEditEx::~CRichEditEx() {
  blockSignals(true);
  setDocument(nullptr);
}

int CRichEditEx::LoadRtfFile(const QString& path) {
  FollowUnsizedView();
  return content_.LoadRtfFile(path) ? 1 : 0;
}

int CRichEditEx::SaveRtfFile(const QString& path) { return content_.SaveRtfFile(path) ? 1 : 0; }

void CRichEditEx::SetDefaultCharFormat(const RichCharFormat& format) {
  content_.SetBaseFormat(format);
}

void CRichEditEx::SetWindowText(const QString& text) { content_.SetText(text); }

void CRichEditEx::SetSel(int start, int end) {
  QTextCursor cursor = textCursor();
  if (start < 0) {
    cursor.clearSelection();
  } else {
    const auto [from, to] = content_.Range(start, end);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
  }
  setTextCursor(cursor);
}

std::pair<int, int> CRichEditEx::GetSel() const {
  const QTextCursor cursor = textCursor();
  return {cursor.selectionStart(), cursor.selectionEnd()};
}

QString CRichEditEx::GetSelText() const {
  const auto [start, end] = GetSel();
  return content_.Text(start, end);
}

RichCharFormat CRichEditEx::GetSelectionCharFormat() const {
  const auto [start, end] = GetSel();
  if (start < end) return content_.CharFormatAt(start);
  return FromTextCharFormat(currentCharFormat(), content_.CharFormatAt(start));
}

// Whether the text stays within the height bound with the selection in format: the
// selection laid out again in it, the rest as it stands.
bool CRichEditEx::FitsWithSelectionFormat(const RichCharFormat& format, unsigned mask) {
  const auto [start, end] = GetSel();
  RichParagraphs selected = ParagraphsOf(content_, start, end);
  for (RichParagraph& paragraph : selected) {
    for (RichRun& run : paragraph.runs) MergeCharFormat(run.format, format, mask);
    MergeCharFormat(paragraph.mark, format, mask);
  }
  FollowUnsizedView();
  const auto room = kMaxRichTextHeight - static_cast<std::int64_t>(HeightWithoutSelection());
  return !BoundHeight(selected, content_.FormattingWidth(), content_.Measure(), room);
}

void CRichEditEx::SetSelectionCharFormat(const RichCharFormat& format, unsigned mask) {
  if (!FitsWithSelectionFormat(format, mask)) return TellCut();
  const auto [start, end] = GetSel();
  if (start == end) {  // also the format of what is typed next
    RichCharFormat typed = GetSelectionCharFormat();
    MergeCharFormat(typed, format, mask);
    setCurrentCharFormat(ToTextCharFormat(typed));
  }
  content_.SetCharFormat(start, end, format, mask);
}

RichParaFormat CRichEditEx::GetParaFormat() const { return content_.ParaFormatAt(GetSel().first); }

void CRichEditEx::SetParaFormat(const RichParaFormat& format) {
  const auto [start, end] = GetSel();
  content_.SetParaFormat(start, end, format);
}

void CRichEditEx::SetRect(const QRect& rect) {
  rect_ = rect;
  rectSet_ = true;
  content_.SetFormattingWidth(rect.width());
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setLineWrapColumnOrWidth(rect.width());
}

int CRichEditEx::LineIndex(int line) {
  return content_.LineIndex(line < 0 ? LineFromChar(textCursor().position()) : line);
}

void CRichEditEx::FollowUnsizedView() {
  if (!rectSet_ && testAttribute(Qt::WA_PendingResizeEvent)) {
    content_.SetFormattingWidth(std::max(1, width() - 2 * frameWidth()));
  }
}

void CRichEditEx::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  if (!rectSet_) content_.SetFormattingWidth(viewport()->width());
}

QMimeData* CRichEditEx::createMimeDataFromSelection() const {
  const auto [start, end] = GetSel();
  auto* data = new QMimeData;
  QString text = content_.Text(start, end);
  text.replace(u'\r', u'\n');
  text.replace(u'\v', u'\n');
  data->setText(text);
  data->setData(QString::fromLatin1(kFragmentMimeType),
                WriteRtf(ParagraphsOf(content_, start, end)));
  return data;
}

bool CRichEditEx::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasFormat(QString::fromLatin1(kFragmentMimeType)) || source->hasText();
}

// How tall Qt shows the text once the selection is gone: the paragraphs wholly inside
// it do not count, those it shares with the rest count whole.
qreal CRichEditEx::HeightWithoutSelection() const {
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  qreal height = layout->documentSize().height();
  const auto [start, end] = GetSel();
  for (QTextBlock block = document()->findBlock(start);
       block.isValid() && block.position() + block.length() - 1 <= end; block = block.next()) {
    if (block.position() >= start) height -= layout->blockBoundingRect(block).height();
  }
  return height;
}

// What the page cannot hold is not inserted in place of the selection: text past the
// units, paragraphs and height the rest leaves room for (the first paragraph joins the
// one at the caret).
bool CRichEditEx::BoundInserted(RichParagraphs& paragraphs) {
  const auto [start, end] = GetSel();
  const qsizetype room =
      std::max<qsizetype>(0, kMaxRichTextUnits - (content_.TextLength() - (end - start)));
  const qsizetype paragraphRoom = kMaxRichParagraphs - ParagraphsWithoutSelection() + 1;
  const auto heightRoom = kMaxRichTextHeight - static_cast<std::int64_t>(HeightWithoutSelection());
  const bool cut = BoundParagraphs(paragraphs, room, paragraphRoom);
  return BoundHeight(paragraphs, content_.FormattingWidth(), content_.Measure(), heightRoom) || cut;
}

// The paragraphs left once the selection is gone: the marks inside it go with it.
qsizetype CRichEditEx::ParagraphsWithoutSelection() const {
  const auto [start, end] = GetSel();
  const int marks =
      document()->findBlock(end).blockNumber() - document()->findBlock(start).blockNumber();
  return document()->blockCount() - marks;
}

void CRichEditEx::keyPressEvent(QKeyEvent* event) {
  const bool paragraph = event->matches(QKeySequence::InsertParagraphSeparator);
  const bool typed = !event->text().isEmpty() && !event->text().front().isNull() &&
                     (event->text().front().isPrint() || event->key() == Qt::Key_Return ||
                      event->key() == Qt::Key_Enter);
  if ((typed && document()->documentLayout()->documentSize().height() > kMaxRichTextHeight) ||
      (paragraph && ParagraphsWithoutSelection() >= kMaxRichParagraphs)) {
    event->accept();
    return TellCut();
  }
  QTextEdit::keyPressEvent(event);
}

void CRichEditEx::insertFromMimeData(const QMimeData* source) {
  const QString fragmentType = QString::fromLatin1(kFragmentMimeType);
  const bool fragment = source->hasFormat(fragmentType);
  if (!fragment && !source->hasText()) return;
  // Plain text takes the format where it goes, as typed text would.
  const QTextCharFormat typed = currentCharFormat();
  RichParagraphs paragraphs;
  if (fragment) {
    paragraphs = ReadRtf(source->data(fragmentType), content_.BaseFormat());
  } else {
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    paragraphs = PlainParagraphs(text, FromTextCharFormat(typed, content_.BaseFormat()));
  }
  FollowUnsizedView();
  const bool cut = BoundInserted(paragraphs);
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  if (fragment) {
    InsertParagraphs(cursor, paragraphs, content_.FormattingWidth());
  } else {
    cursor.insertText(PlainTextOf(paragraphs), typed);
  }
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
  if (cut) TellCut();
}
