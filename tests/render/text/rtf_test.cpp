// The RTF reader on page files as projects hold them, the writer through the
// reader, and input that is damaged or hostile.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QUrl>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "model/common/app_dir.h"
#include "render/text/rich_text.h"
#include "render/text/rtf_reader.h"
#include "render/text/rtf_writer.h"
#include "render/text/text_bounds.h"
#include "tests/support/large_png.h"
#include "tests/support/picture_bombs.h"

using namespace Qt::StringLiterals;

namespace {

QString Plain(const RichParagraph& paragraph) {
  QString text;
  for (const RichRun& run : paragraph.runs) text += run.text;
  return text;
}

QString Plain(const RichParagraphs& paragraphs) {
  QStringList texts;
  for (const RichParagraph& paragraph : paragraphs) texts << Plain(paragraph);
  return texts.join(u'|');
}

QByteArray Rtf(const char* body) {
  return QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0") + body + "}";
}

TEST(RtfReader, CodePagesOfFontsAndUnicode) {
  const RichParagraphs chinese =
      ReadRtf(Rtf("{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                  "\\pard\\f0\\fs24 \\'c4\\'e3\\'ba\\'c3\\par}"));
  ASSERT_EQ(chinese.size(), 1u);
  EXPECT_EQ(Plain(chinese), u"你好");
  EXPECT_EQ(chinese[0].runs[0].format.face, u"宋体");
  EXPECT_EQ(chinese[0].runs[0].format.charSet, 134);

  // \uc1 skips one fallback, \uc2 two \'hh; surrogate pairs come as two \u.
  EXPECT_EQ(Plain(ReadRtf(Rtf("\\uc1\\u20320?a\\uc2\\u22909\\'ba\\'c3b\\uc1\\u-10179?\\u-8694?"))),
            u"你a好b\U0001F60A");

  const RichParagraphs scripts = ReadRtf(
      Rtf("{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset162 Arial;}{\\f2\\fcharset178 "
          "Arial;}{\\f3\\fcharset2 Symbol;}}"
          "\\f0\\'cf\\'f0\\'e8 \\f1\\'f0\\'fe \\f2\\'c7\\'e1 \\f3\\'41\\par"));
  EXPECT_EQ(Plain(scripts), u"При ğş ال \uF041");
}

TEST(RtfReader, FormatsTablesAndParagraphs) {
  const RichParagraphs paragraphs = ReadRtf(Rtf(
      "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
      "\\pard\\qc\\sl480\\slmult1\\cf1\\b\\fs32 a\\cf0\\b0 b{\\i\\ulwave c{\\plain d}e}\\ulnone f"
      "\\par\\pard\\qr\\f1\\cf2\\ul\\ulc1 g\\tab h\\line i\\par}"));
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(Plain(paragraphs), u"abcdef|g\th\u2028i");
  const RichParagraph& first = paragraphs[0];
  EXPECT_EQ(first.format, (RichParaFormat{RichAlign::kCenter, kSpacingTwentieths, 40}));
  ASSERT_EQ(first.runs.size(), 6u);
  EXPECT_EQ(first.runs[0].format.color, 0x0000FFu);
  EXPECT_FALSE(first.runs[0].format.autoColor);
  EXPECT_TRUE(first.runs[0].format.bold);
  EXPECT_EQ(first.runs[0].format.twips, 320);
  EXPECT_TRUE(first.runs[1].format.autoColor);  // \cf0
  EXPECT_TRUE(first.runs[2].format.italic && first.runs[2].format.underline);
  // \plain inside the group resets to the default font and size; the group's end
  // restores what it reset.
  EXPECT_EQ(first.runs[3].format, (RichCharFormat{u"Arial"_s, 1}));
  EXPECT_EQ(first.runs[4].format, first.runs[2].format);
  EXPECT_FALSE(first.runs[5].format.underline);
  const RichParagraph& second = paragraphs[1];
  EXPECT_EQ(second.format.align, RichAlign::kRight);
  EXPECT_EQ(second.format.lineSpacingRule, kSpacingSingle);
  EXPECT_EQ(second.runs[0].format.face, u"Times");
  EXPECT_EQ(second.runs[0].format.color, 0xFF8000u);
  EXPECT_TRUE(second.runs[0].format.underline);  // \ulc is a colour, not "no underline"
  EXPECT_EQ(second.mark, second.runs[0].format);
}

// Each paragraph's text and table depth, "c" where it ends a cell, and where it ends
// a row "r" and the row's left edge, gap and cell edges.
QString Places(const RichParagraphs& paragraphs) {
  QStringList texts;
  for (const RichParagraph& paragraph : paragraphs) {
    QString text = Plain(paragraph) + u'/' + QString::number(paragraph.cell.depth);
    if (paragraph.cell.cellEnd) text += u'c';
    if (const auto& row = paragraph.cell.rowEnd) {
      text += u"r%1,%2"_s.arg(row->left).arg(row->gap);
      for (const int edge : row->edges) text += u',' + QString::number(edge);
    }
    texts << text;
  }
  return texts.join(u'|');
}

TEST(RtfReader, TablesReadAsTheParagraphsOfTheirCells) {
  // As LibreOffice writes a table: each row's properties, then its cells.
  EXPECT_EQ(Places(ReadRtf(
                Rtf("\\trowd\\cellx2000\\cellx4000\\cellx6000"
                    "\\pard\\intbl Name\\cell\\pard\\intbl Price\\cell\\pard\\intbl Qty\\cell\\row"
                    "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000"
                    "\\pard\\intbl Apple\\cell 1.50\\cell\\row\\pard After\\par"))),
            u"Name/1c|Price/1c|Qty/1cr0,0,2000,4000,6000|Apple/1c|1.50/1cr-108,108,2000,4000|"
            u"After/0");
  // As Word writes one: cells in groups, the row's properties again in a group that
  // ends the row; a cell holding only a nested table (its end a paragraph of its
  // own), a cell of two paragraphs, and text after the row that no \pard took out of
  // the table.
  EXPECT_EQ(
      Places(ReadRtf(Rtf("\\pard\\intbl{A\\cell}\\pard\\intbl\\itap2{N1\\nestcell}{N2\\nestcell}"
                         "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\trleft-108\\cellx1"
                         "\\cellx2\\nestrow}{\\nonesttables \\par}\\pard\\intbl\\itap1{\\cell}"
                         "{x\\par y\\cell}{\\trowd\\cellx1\\cellx2\\cellx3\\row}B"))),
      u"A/1c|N1/2c|N2/2cr-108,0,1,2|/1c|x/1|y/1cr0,0,1,2,3|B/0");
  // A nested table: its row's properties at its end, the paragraph for readers
  // without nested tables skipped; an outer row that ends right after a nested row
  // leaves the nested row its own edges; a nested row's properties given with its
  // cells, outside their group, are the nested row's, not the outer row's.
  EXPECT_EQ(
      Places(ReadRtf(Rtf("\\trowd\\cellx1000\\cellx3000\\pard\\intbl "
                         "Outer\\cell\\pard\\intbl\\itap2 In 1\\nestcell "
                         "In 2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}"
                         "{\\nonesttables\\par}\\pard\\intbl Below\\cell\\row"
                         "\\trowd\\cellx2000\\pard\\intbl\\itap2 Last\\nestcell"
                         "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\row"
                         "\\trowd\\cellx3000\\pard\\intbl\\itap2\\trowd\\cellx700 Own\\nestcell"
                         "\\nestrow\\pard\\intbl\\cell\\row"))),
      u"Outer/1c|In 1/2c|In 2/2cr0,0,900,1800|Below/1cr0,0,1000,3000|Last/2cr0,0,500|"
      u"Own/2cr0,0,700|/1cr0,0,3000");
  // Depths, cells and positions past any table are bounded.
  QByteArray many = "{\\*\\nesttableprops\\trowd\\cellx99999999";
  for (int i = 0; i < 100; ++i) many += "\\cellx1";
  const RichParagraphs deep =
      ReadRtf(Rtf("\\pard\\intbl\\itap99 a\\nestcell" + many + "\\nestrow}"));
  ASSERT_EQ(deep.size(), 1u);
  EXPECT_EQ(deep[0].cell.depth, kMaxTableDepth);
  ASSERT_TRUE(deep[0].cell.rowEnd);
  EXPECT_EQ(deep[0].cell.rowEnd->edges.size(), static_cast<std::size_t>(kMaxRowCells));
  EXPECT_EQ(deep[0].cell.rowEnd->edges[0], kMaxTableTwips);
}

TEST(RtfReader, ListTextAndPictures) {
  // List text as Word 97 and as older writers keep it for readers without lists; a
  // Wingdings bullet (its name in the symbol character set) as the character it shows,
  // in the text's face, which has it.
  const RichParagraphs list =
      ReadRtf(Rtf("{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f2\\fcharset2 Wingdings;}}"
                  "{\\listtext\\pard\\plain 1.\\tab}Open\\par"
                  "{\\pntext\\f2\\u-3929?\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb -}}Milk\\par"));
  EXPECT_EQ(Plain(list), u"1.\tOpen|\u25AA\tMilk");
  const std::vector<RichRun>& bullet = list.at(1).runs;
  ASSERT_EQ(bullet.size(), 3u);
  EXPECT_EQ(std::tuple(bullet[0].format.face, bullet[0].format.charSet, bullet[1].format.face),
            std::tuple(u"Arial"_s, 0, u"Wingdings"_s));
  // The picture for readers that know shapes, not the one for those that do not; a
  // metafile keeps a gap, \bin data is a picture's too, sizes are bounded, and a
  // picture of no size is none.
  const RichParagraphs read = ReadRtf(
      Rtf("a{\\*\\shppict{\\pict{\\*\\picprop x}\\pngblip\\picwgoal360\\pichgoal180\\picscalex200 "
          "89504e\r\n47 0}}{\\nonshppict{\\pict\\wmetafile8 00}}b"
          "{\\pict\\wmetafile8\\picwgoal99999999999\\pichgoal150 0102}"
          "{\\pict\\jpegblip\\picw10\\pich5\\bin3 xyz}{\\pict\\emfblip}"));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(Plain(read), u"a\uFFFCb\uFFFC\uFFFC");
  const std::vector<RichRun>& runs = read[0].runs;
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].format.picture,
            (RichPicture{RichPictureKind::kPng, QByteArray::fromHex("89504e47"), 48, 12}));
  EXPECT_EQ(runs[3].format.picture,
            (RichPicture{RichPictureKind::kOther, {}, kMaxPictureSide, 10}));
  EXPECT_EQ(runs[4].format.picture, (RichPicture{RichPictureKind::kJpeg, "xyz", 10, 5}));
  EXPECT_FALSE(runs[2].format.picture);
}

TEST(RtfReader, SkipsWhatIsNotText) {
  EXPECT_EQ(
      Plain(ReadRtf(
          Rtf("{\\*\\generator Riched20 10.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
              "a{\\pict\\pngblip 89504e47}{\\object{\\objdata 01}}\\bin3 {}}b"
              "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt c}}\\-d\\~e\\{\\}\\\\\r\nf\\par"))),
      u"ab"
      u"cd\u00A0e{}\\f");
}

TEST(RtfReader, FinalParagraphMarkAndPlainText) {
  EXPECT_EQ(Plain(ReadRtf(Rtf("a\\par b\\par\r\n"))), u"a|b");
  EXPECT_EQ(Plain(ReadRtf(Rtf("a\\par\\par "))), u"a|");
  EXPECT_EQ(Plain(ReadRtf(Rtf("a\\par b"))), u"a|b");
  EXPECT_EQ(ReadRtf(Rtf("")).size(), 1u);
  const RichCharFormat base{u"Base"_s, 0, 300};
  const RichParagraphs plain = ReadRtf("line 1\r\n\xc4\xe3", base);  // not UTF-8: GBK
  EXPECT_EQ(Plain(plain), u"line 1|你");
  EXPECT_EQ(plain[1].runs[0].format, base);
}

TEST(RtfReader, HostileInputReadsWithoutHarm) {
  const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}');
  EXPECT_EQ(Plain(ReadRtf(deep)), u"deep");
  EXPECT_EQ(Plain(ReadRtf(Rtf("}}}a{{{b"))), u"ab");
  EXPECT_EQ(Plain(ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\'c4")), u"");
  EXPECT_EQ(Plain(ReadRtf("{\\rtf1 a\\'c4")), u"a\uFFFD");  // a lead byte alone
  EXPECT_EQ(Plain(ReadRtf("{\\rtf1 a\\'c")), u"a");
  // Numbers past any range are clamped; \bin cannot reach beyond the data.
  const RichParagraphs huge =
      ReadRtf(Rtf("\\fs99999999999999999999 a\\cf-99999999999999\\uc99999999 "
                  "\\u99999999999b\\bin99999999999 c"));
  ASSERT_EQ(huge.size(), 1u);
  EXPECT_EQ(huge[0].runs[0].format.twips, kMaxFontTwips);
  EXPECT_EQ(ReadRtf(Rtf("\\fs0 a"))[0].runs[0].format.twips, kMinFontTwips);
  // A colour table keeps as many colours as a text can use, not one more.
  const QByteArray last = QByteArray::number(kMaxRichTextUnits + 1);
  const RichParagraphs colours =
      ReadRtf(Rtf("{\\colortbl" + QByteArray(kMaxRichTextUnits + 1, ';') + "\\red9;\\red9;}\\cf" +
                  last + " a\\cf" + QByteArray::number(kMaxRichTextUnits + 2) + " b"));
  EXPECT_EQ(colours.at(0).runs.at(0).format.color, 9u);
  EXPECT_TRUE(colours.at(0).runs.at(1).format.autoColor);
}

// A red PNG of width x height pixels.
QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

RichParagraphs Sample() {
  RichCharFormat song{u"宋体"_s, 134, 240, true, false, true, 0x0000FF, false};
  RichCharFormat latin{u"Arial"_s, 0, 330, false, true, false, 0, true};
  RichCharFormat cyrillic{u"Times {x}"_s, 204, 180, false, false, false, 0x123456, false};
  RichCharFormat picture = latin;
  picture.picture = RichPicture{RichPictureKind::kPng, Png(24, 12), 24, 12};
  const RichRowFormat nested{-108, 108, {900, 1800}};
  return {
      {{{u"你好 \\{}"_s, song}, {u"tab\tline\u2028end\U0001F60A"_s, latin}},
       {RichAlign::kCenter, kSpacingTwentieths, 40},
       cyrillic},
      {{}, {RichAlign::kRight, kSpacingSingle, 0}, song},
      {{{u"Привет"_s, cyrillic}}, {RichAlign::kLeft, kSpacingSingle, 0}, latin},
      // A row of a cell and a nested table of two rows, the first cell a picture, and a
      // last cell.
      {{{u"cell"_s, latin}}, {}, latin, {1, true}},
      {{{u"\uFFFC"_s, picture}}, {}, latin, {2, true}},
      {{{u"a"_s, latin}}, {}, latin, {2, true, nested}},
      {{{u"b"_s, latin}}, {}, latin, {2, true}},
      {{{u"c"_s, latin}}, {}, latin, {2, true, nested}},
      {{{u"x"_s, latin}}, {RichAlign::kRight}, latin, {1, true, RichRowFormat{0, 0, {1000, 3000}}}},
  };
}

TEST(RtfWriter, ReaderGetsBackWhatWasWritten) {
  const RichParagraphs sample = Sample();
  const QByteArray rtf = WriteRtf(sample);
  for (const char byte : rtf) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << rtf.constData();
  EXPECT_TRUE(
      rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
                     "\\'cb\\'ce\\'cc\\'e5;}"));
  EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;"));
  EXPECT_TRUE(rtf.contains("\\sl480\\slmult1"));
  // Every paragraph of the nested table names its table, as word processors need.
  EXPECT_EQ(rtf.count("\\pard\\intbl\\itap2 "), 4);
  EXPECT_EQ(ReadRtf(rtf), sample);
}

// LibreOffice, where it is installed, opens what the writer wrote with its text.
TEST(RtfWriter, LibreOfficeReadsWhatWasWritten) {
  const QString office = QStandardPaths::findExecutable(u"soffice"_s);
  if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: not checked";
  QProcess version;  // a package half removed leaves soffice that cannot start
  version.start(office, {u"--version"_s});
  if (!version.waitForFinished(60'000) || version.exitCode() != 0) {
    version.kill();
    version.waitForFinished();
    GTEST_SKIP() << "LibreOffice (soffice) does not start here: not checked";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile rtf(folder.filePath(u"sample.rtf"_s));
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write(WriteRtf(Sample()));
  rtf.close();
  // A profile of its own, so that no running LibreOffice takes the work; the process
  // in a session of its own, so that a hang ends with every process it started.
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setChildProcessModifier([] { ::setsid(); });
  const QString profile = QUrl::fromLocalFile(folder.filePath(u"profile"_s)).toString();
  process.start(office, {u"-env:UserInstallation="_s + profile, u"--headless"_s, u"--convert-to"_s,
                         u"txt:Text"_s, u"--outdir"_s, folder.path(), rtf.fileName()});
  const bool finished = process.waitForFinished(300'000);
  if (!finished && process.processId() > 0)
    ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
  process.waitForFinished();
  ASSERT_TRUE(finished) << "LibreOffice did not finish";
  QFile text(folder.filePath(u"sample.txt"_s));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << process.readAll().constData();
  QStringList lines = QString::fromUtf8(text.readAll()).remove(u'\uFEFF').split(u'\n');
  lines.removeAll(QString());
  EXPECT_EQ(lines, (QStringList{u"你好 \\{}tab\tline"_s, u"end\U0001F60A"_s, u"Привет"_s, u"cell"_s,
                                u"a"_s, u"b"_s, u"c"_s, u"x"_s}));
}

TEST(RtfWriter, LoadAndSaveIsStable) {
  RichText text;
  text.SetRtf(WriteRtf(Sample()));
  const QByteArray once = text.Rtf();
  text.SetRtf(once);
  EXPECT_EQ(text.Rtf(), once);
  EXPECT_EQ(text.Document().blockCount(), 9);
  text.SetRtf({});
  text.SetRtf(text.Rtf());
  EXPECT_EQ(text.Document().blockCount(), 1);
  EXPECT_EQ(text.TextLength(), 0);
}

TEST(RtfFiles, FailuresAndTheFileBound) {
  const QString folder = GetAppDir() + "locked";
  const QString path = folder + "/page.rtf";
  ASSERT_TRUE(QDir().mkpath(folder));
  RichText text;
  text.SetText(u"old"_s);
  ASSERT_TRUE(text.SaveRtfFile(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray old = file.readAll();
  file.close();
  // A read-only folder, and the temporary name taken, since root may write anyway.
  ASSERT_TRUE(QDir().mkdir(path + ".tmp"));
  ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
  text.SetText(u"new"_s);
  EXPECT_FALSE(text.SaveRtfFile(path));
  ::chmod(folder.toLocal8Bit().constData(), 0755);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);

  // A file past the bound is refused unread (the rest of these files is a hole).
  const QString large = GetAppDir() + "large.rtf";
  QFile out(large);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(Rtf(QByteArray("\\par ").repeated(70'000).constData()));
  ASSERT_TRUE(out.resize(kMaxRtfFileBytes + 1));
  out.close();
  EXPECT_FALSE(text.LoadRtfFile(GetAppDir() + "missing.rtf"));
  EXPECT_FALSE(text.LoadRtfFile(folder));
  EXPECT_FALSE(text.LoadRtfFile(large));
  EXPECT_EQ(text.Text(0, -1), u"new");
  EXPECT_TRUE(text.LoadRtfFile(path));
  EXPECT_EQ(text.Text(0, -1), u"old");
  // At the bound it is read, as far as the paragraphs a text keeps.
  ASSERT_TRUE(QFile::resize(large, kMaxRtfFileBytes));
  EXPECT_TRUE(text.LoadRtfFile(large));
  EXPECT_EQ(text.Document().blockCount(), kMaxRichParagraphs);
  EXPECT_TRUE(text.Cut());
  ASSERT_TRUE(QFile::remove(large));
}

// The peak resident memory since the last ResetPeakMemory, in kB.
long PeakMemoryKb() {
  QFile status(u"/proc/self/status"_s);
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').at(0).toLong();
  }
  return -1;
}

void ResetPeakMemory() {
  QFile refs(u"/proc/self/clear_refs"_s);
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// As LibreOffice writes photos: each JPEG in hex, and a metafile copy of 12 hex digits
// a pixel for readers without JPEG. Two 2000 x 1500 photos of 7 MB take 87 MB; the
// reader keeps the photos and passes over the copies.
TEST(RtfFiles, LibreOfficePhotosOpenWhole) {
  std::vector<QByteArray> photos;
  const QString path = GetAppDir() + "photos.rtf";
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}");
  const QByteArray copyLines = (QByteArray(128, 'f') + '\n').repeated(1'250);  // 160,000 digits
  for (int tag = 0; tag < 2; ++tag) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    QRandomGenerator noise(tag);
    for (int y = 0; y < image.height(); ++y) {
      noise.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    }
    QBuffer jpeg;
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly) && image.save(&jpeg, "JPEG", 95));
    photos.push_back(jpeg.data());
    const QByteArray size = "\\picw2000\\pich1500\\picwgoal30000\\pichgoal22500";
    out.write("Photo " + QByteArray::number(tag) + " {\\*\\shppict{\\pict" + size + "\\jpegblip\n" +
              jpeg.data().toHex() + "}}{\\nonshppict{\\pict" + size + "\\wmetafile8\n");
    for (int i = 0; i < 12 * 2000 * 1500 / 160'000; ++i) out.write(copyLines);
    out.write("}}\\par\n");
  }
  out.write("}");
  out.close();
  ASSERT_GT(photos[0].size() + photos[1].size(), 6'000'000);
  ASSERT_GT(QFileInfo(path).size(), kMaxTextFileBytes);
  RichText text;
  ResetPeakMemory();
  const long before = PeakMemoryKb();
  ASSERT_TRUE(text.LoadRtfFile(path));
  // What is kept takes memory (the photos: 7 MB, 24 MB decoded), not the file.
  EXPECT_LT(PeakMemoryKb() - before, QFileInfo(path).size() / 1024 * 3 / 4);
  EXPECT_FALSE(text.Cut());
  EXPECT_FALSE(text.PicturesLeftOut());
  EXPECT_EQ(text.Text(0, -1), u"Photo 0 \uFFFC\rPhoto 1 \uFFFC");
  const RichParagraphs read = DocumentParagraphs(text.Document());
  for (std::size_t i = 0; i < photos.size(); ++i) {
    EXPECT_EQ(read.at(i).runs.back().format.picture,
              (RichPicture{RichPictureKind::kJpeg, photos[i], 2000, 1500}));
  }
  ASSERT_TRUE(QFile::remove(path));
}

// What an editor would lay out is bounded before Qt lays it out: its layout stalls for
// good at 8,388,607 pixels of height, and it takes seconds for a million paragraphs.
TEST(RichTextBounds, TallTextsAndManyParagraphsAreCut) {
  // Empty paragraphs of 1638 points, about 2,500 pixels each: 1,600 fit, 3,500 not.
  // Qt lays these out as an editor shows them.
  RichText shown;
  shown.SetFormattingWidth(260);
  shown.Document().setTextWidth(260);
  const auto tall = [](int count) {
    return Rtf(("\\fs3276 " + QByteArray("\\par ").repeated(count)).constData());
  };
  shown.SetRtf(tall(1'600));
  EXPECT_FALSE(shown.Cut());
  EXPECT_EQ(shown.Document().blockCount(), 1'600);
  shown.SetRtf(tall(3'500));
  EXPECT_TRUE(shown.Cut());
  EXPECT_GT(shown.Document().blockCount(), 1'600);
  EXPECT_LT(shown.Document().documentLayout()->documentSize().height(), 8'388'607);

  RichText text;
  text.SetFormattingWidth(260);
  // A picture shows at most as wide as the lines, as the renderers draw it, and keeps
  // its own size; pictures count at the height they show: each 16,384 pixels tall.
  const auto pictures = [](int count, int goalWidth) {
    return Rtf(QByteArray("{\\pict\\pngblip\\picwgoal%1\\pichgoal245760 89504e47}\\par ")
                   .replace("%1", QByteArray::number(goalWidth))
                   .repeated(count)
                   .constData());
  };
  text.SetRtf(pictures(2'000, 245'760));
  EXPECT_FALSE(text.Cut());
  const QTextImageFormat image =
      text.Document().begin().begin().fragment().charFormat().toImageFormat();
  EXPECT_EQ(image.width(), 260);
  EXPECT_EQ(image.height(), 260);
  EXPECT_EQ(text.CharFormatAt(0).picture->width, 16'384);
  text.SetRtf(pictures(2'000, 15));
  EXPECT_TRUE(text.Cut());
  EXPECT_EQ(text.Document().blockCount(), kMaxRichTextHeight / 16'384);

  // Paragraphs and table cells past the count, whatever their height.
  for (const QByteArray& many :
       {QByteArray("\\par ").repeated(600'000), QByteArray("\\intbl\\cell ").repeated(1'000'000)}) {
    text.SetRtf(Rtf(many.constData()));
    EXPECT_TRUE(text.Cut());
    EXPECT_EQ(text.Document().blockCount(), kMaxRichParagraphs);
  }
  text.SetText(QString(kMaxRichParagraphs - 1, u'\n'));
  EXPECT_FALSE(text.Cut());
  EXPECT_EQ(text.Document().blockCount(), kMaxRichParagraphs);
  text.SetText(QString(kMaxRichParagraphs, u'\n'));
  EXPECT_TRUE(text.Cut());
  EXPECT_EQ(text.Document().blockCount(), kMaxRichParagraphs);
}

TEST(RichTextBounds, PicturesPastTheMemoryBudgetAreLeftOut) {
  // 48 different 5600 x 5600 pictures of 125 MB each decoded, every second one inside
  // an icon whose directory says 1 x 1: two fit the budget; the first again costs
  // nothing more. The others keep their place as gaps, never decoded.
  QByteArray body;
  for (int tag = 0; tag < 48; ++tag) {
    const QByteArray png = LargePng(5600, 5600, tag);
    body += "{\\pict\\pngblip\\picw5600\\pich5600 " +
            (tag % 2 ? bombtest::Icon(png) : png).toHex() + "}\\par ";
  }
  body += "{\\pict\\pngblip " + LargePng(5600, 5600, 0).toHex() + "}";
  RichText text;
  text.SetFormattingWidth(260);
  text.SetRtf(Rtf(body.constData()));
  EXPECT_TRUE(text.PicturesLeftOut());
  std::vector<int> decoded;
  const RichParagraphs read = DocumentParagraphs(text.Document());
  ASSERT_EQ(read.size(), 49u);
  for (int i = 0; i < 49; ++i) {
    const std::optional<RichPicture>& picture = read[i].runs.at(0).format.picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 5600);
    if (!picture->data.isEmpty()) decoded.push_back(i);
  }
  EXPECT_EQ(decoded, (std::vector<int>{0, 1, 48}));
  EXPECT_EQ(bombtest::HeldPictureBytes(text.Document()), std::int64_t{2} * 5600 * 5600 * 4);
  text.SetRtf(text.Rtf());
  EXPECT_FALSE(text.PicturesLeftOut());
}

}  // namespace
