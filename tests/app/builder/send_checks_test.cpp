// The check before sending, on jobs made in the model, its messages in the message box,
// and the texts of result codes from a language file written by the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>

#include "app/builder/program_builder.h"
#include "app/builder/send_checks.h"
#include "app/builder/send_error_text.h"
#include "app/tree/new_area.h"
#include "controls/dialogs/style_message_dialog.h"
#include "model/common/app_dir.h"
#include "model/common/bounded_text.h"
#include "model/common/media_kind.h"
#include "model/project/project_editing.h"
#include "model/settings/lang_text.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_building.h"
#include "tests/support/screenshot.h"

using namespace Qt::StringLiterals;

namespace {

using testsupport::PlaceArea;

ScreenSendJob JobOf(ScreenRecord& screen) {
  ScreenSendJob job{&screen, {}};
  for (const auto& program : screen.Programs) {
    ProgramSendItem& item = job.Programs.emplace_back(ProgramSendItem{program.get(), {}});
    for (const auto& area : program->Areas) item.Areas.push_back(area.get());
  }
  return job;
}

TEST(SendChecks, FirstFailureInJobOrderOverlapBeforeEmptyItems) {
  ScreenRecord screen{};
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -3);
  ProgramRecord& first = AddProgram(screen);
  PlaceArea(first, kSingleLineArea, 0, 0, 32, 16);
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), 0);
  // Areas sharing an edge pass on both axes.
  PlaceArea(first, kDigitalClockArea, 32, 0, 64, 16);
  PlaceArea(first, kAnalogClockArea, 0, 16, 32, 32);
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), 0);
  // One pixel of overlap with an empty image-text area after it: the overlap is found first.
  PlaceArea(first, kImageTextArea, 31, 15, 40, 20);
  const SendCheckResult overlap = CheckJobBeforeSend(JobOf(screen));
  EXPECT_EQ(overlap.code, -1);
  EXPECT_EQ(overlap.program, &first);
  EXPECT_EQ(overlap.area, first.Areas[0].get()) << "the first of the two";
  EXPECT_EQ(overlap.overlapped, first.Areas[3].get()) << "the later area it overlaps";
  first.Areas.back()->AreaRect_Left = 40;
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -2);
  first.Areas.pop_back();
  PlaceArea(first, kFilesArea, 64, 0, 70, 8);
  PlaceArea(first, kFlashWordArea, 70, 0, 80, 8);
  FileAreaItem& file = std::get<std::vector<FileAreaItem>>(first.Areas[3]->Kind).emplace_back();
  const QString picture = GetAppDir() + "p.png";
  static_cast<void>(CopyBoundedText(file.FilePath, picture));
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -5);  // not there
  ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(picture));
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -2);  // the flash words are empty
  std::get<std::vector<FlashWordItem>>(first.Areas[4]->Kind).emplace_back();
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), 0);
  // A picture page of an image-text area: missing, then holding no picture, it is
  // refused, naming its file.
  PlaceArea(first, kImageTextArea, 80, 0, 90, 8);
  FileItem& page = ImageTextPages(first.Areas.back()->Kind)->emplace_back();
  page.FileType = kMediaPicture;
  const QString pagePicture = GetAppDir() + "page.png";
  static_cast<void>(CopyBoundedText(page.FileName, pagePicture));
  SendCheckResult result = CheckJobBeforeSend(JobOf(screen));
  EXPECT_EQ(std::pair(result.code, result.file), std::pair(-5, pagePicture));
  QFile notPicture(pagePicture);
  ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly) && notPicture.write("text") == 4);
  notPicture.close();
  result = CheckJobBeforeSend(JobOf(screen));
  EXPECT_EQ(std::pair(result.code, result.file), std::pair(-6, pagePicture));
  ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(pagePicture, "PNG"));
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), 0);
  // A program without areas before one with overlapping areas.
  PlaceArea(first, kCountdownArea, 10, 10, 11, 11);
  ProgramRecord& last = AddProgram(screen);
  std::swap(screen.Programs.front(), screen.Programs.back());
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -4);
  PlaceArea(last, kSingleLineArea, 0, 0, 8, 8);
  EXPECT_EQ(CheckProgramsBeforeSend(JobOf(screen)), -1);
}

using CheckMessages = apptest::AppTest;

// Two overlapping areas of default names on a 128 x 32 screen, and a flash-word item
// that could not be recorded: each message names the screen, program and area, and
// the message box shows every line of it in every language.
TEST_F(CheckMessages, OverlapAndRecordingFailuresShowEveryLineInTheBox) {
  constexpr int kErrorStyle = 0x10;    // the box of an error, with its icon
  constexpr int kAnyHeight = 1 << 20;  // room for any message's lines
  const QFontMetrics metrics(StyleMessageFont());
  const QString words = u"\"Grand opening this Saturday, all welcome...\""_s;
  for (int language = 1; language <= 6; ++language) {
    SCOPED_TRACE(language);
    SelectLanguageFile(language);
    ScreenRecord screen{};
    screen.LedWidth = 128, screen.LedHeight = 32;
    static_cast<void>(CopyBoundedText(screen.LedName, u"LED1"));
    ProgramRecord& program = AddProgram(screen);
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
    AreaRecord& clock = *AddNewArea(program, kDigitalClockArea, now);
    AreaRecord& text = *AddNewArea(program, kImageTextArea, now);
    AreaRecord& flashWords = *AddNewArea(program, kFlashWordArea, now);
    clock.AreaRect_Left = 0, clock.AreaRect_Right = 96, clock.AreaRect_Bottom = 32;
    text.AreaRect_Left = 64, text.AreaRect_Right = 128, text.AreaRect_Bottom = 32;
    const ScreenSendJob job = JobOf(screen);
    const SendCheckResult overlap = CheckJobBeforeSend(job);
    ASSERT_EQ(overlap.code, kSendCheckOverlap);
    const SendCheckResult notRecorded{kSendCheckNotRecorded, &program, &flashWords, {}, words};
    const QString messages[] = {SendCheckMessage(job, overlap), SendCheckMessage(job, notRecorded)};
    for (const QString& message : messages) {
      CStyleMessageDialog box(message, kErrorStyle);
      box.show();
      SaveScreenshot(box,
                     (&message == messages ? u"overlap_message_%1"_s : u"not_recorded_message_%1"_s)
                         .arg(language));
      // Measured as a label's text is: wrapped at word breaks in the text's width, the
      // font's leading between lines (the box sets its lines a font height apart).
      const QRect needed = metrics.boundingRect(QRect(0, 0, box.TextArea().width(), kAnyHeight),
                                                Qt::TextWordWrap, message);
      const int leading = std::max(metrics.leading(), 0);
      const int lines = (needed.height() + leading) / (metrics.height() + leading);
      EXPECT_LE(needed.width(), box.TextArea().width()) << message.toStdString();
      EXPECT_LE(lines * metrics.height(), box.TextArea().height()) << message.toStdString();
      // The last line is drawn: a box of as many empty lines leaves its place blank.
      const CStyleMessageDialog blank(QString(lines - 1, u'\n'), kErrorStyle);
      const QRect lastLine(box.TextArea().left(),
                           box.TextArea().top() + (lines - 1) * metrics.height(),
                           box.TextArea().width(), metrics.height());
      EXPECT_NE(box.Background().copy(lastLine), blank.Background().copy(lastLine));
    }
  }
}

TEST(SendErrorText, MappedCodesInParenthesesOthersWithTheGenericText) {
  LangIniPath = GetAppDir() + "texts.ini";
  QFile file(LangIniPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QByteArray texts = "[IDD_QUENDRA_DIALOG]\n3001=Error %s %d %1\n2005=\n";
  for (int key = 2000; key <= 2016; ++key) {
    if (key != 2005) texts += QByteArray::number(key) + "=t" + QByteArray::number(key) + " 100%\n";
  }
  file.write(texts);
  file.close();

  const std::int32_t codes[] = {
      55971, 54704, 54708, 55992, 49594, -10,  -8,   -12,
      -17,   -30,   -36,   -37,   -100,  -102, -104, kRefusalTextPageLimit,
      -18};
  for (int key = 2000; key <= 2016; ++key) {
    if (key == 2005) continue;
    EXPECT_EQ(GetSendErrorText(codes[key - 2000]), QString("(t%1 100%)").arg(key));
  }
  EXPECT_EQ(GetSendErrorText(-5), "(Error %s %d %1:-5)");
  EXPECT_EQ(GetSendErrorText(-10), "(Error %s %d %1:-10)");  // its text is empty
  EXPECT_EQ(GetSendErrorText(0xDAA4), "(Error %s %d %1:55972)");
  LangIniPath.clear();
}

}  // namespace
