// Workbooks written by python3-xlwt (.xls) and python3-openpyxl (.xlsx) with the same
// first worksheet, read back alike: values, number formats and formula results; the
// .xls reader on compound files of every layout, its refusals and bounds.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>

#include <memory>

#include "editors/spreadsheet/compound_file.h"
#include "editors/spreadsheet/spreadsheet_reader.h"
#include "editors/spreadsheet/xls_reader.h"
#include "tests/support/tree_paths.h"

namespace {

class SpreadsheetFixtures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    QProcess python;
    python.start(QStringLiteral(QUENDRA_SYSTEM_PYTHON),
                 {SourceTreePath(QStringLiteral("tests/editors/spreadsheet/make_fixtures.py")),
                  folder_->path()});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static QString Path(const char* name) { return folder_->filePath(QString::fromUtf8(name)); }
  // The root's stream of that name in the file at path, at most maxBytes of it.
  static StreamStatus ReadStream(const QString& path, QStringView name, std::int64_t maxBytes,
                                 QByteArray* stream) {
    const UniqueFd file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    return ReadRootStream(file, QFileInfo(path).size(), name, maxBytes, stream);
  }

  static std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QTemporaryDir> SpreadsheetFixtures::folder_;

TEST_F(SpreadsheetFixtures, BothFormatsGiveTheSameTexts) {
  const WorksheetTexts xls = ReadFirstWorksheet(Path("book.xls"));
  const WorksheetTexts xlsx = ReadFirstWorksheet(Path("book.xlsx"));
  for (const WorksheetTexts* book : {&xls, &xlsx}) {
    ASSERT_EQ(book->error, SpreadsheetError::None);
    ASSERT_EQ(book->lastRow, 6);  // the used range starts at C3 and ends at F6
    ASSERT_EQ(book->lastColumn, 6);
    EXPECT_EQ(book->rowsLeftOut, 0);
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(book->Text(1, column), QString()) << column;
      EXPECT_EQ(book->Text(2, column), QString()) << column;
    }
    EXPECT_EQ(book->Text(3, 1), QString());
    EXPECT_EQ(book->Text(3, 3), u"42");
    EXPECT_EQ(book->Text(3, 4), u"3.75");
    EXPECT_EQ(book->Text(3, 5), u"-0.5");
    EXPECT_EQ(book->Text(4, 3), u"1E+20");
    EXPECT_EQ(book->Text(4, 4), u"0.1");
    EXPECT_EQ(book->Text(4, 5), u"-7");
    EXPECT_EQ(book->Text(5, 3), u"表格导入");
    EXPECT_EQ(book->Text(5, 4), u"Привет");
    EXPECT_EQ(book->Text(5, 5), QString());
    EXPECT_EQ(book->Text(6, 3), u"2024-03-05");
    EXPECT_EQ(book->Text(6, 4), u"14:30:00");
    EXPECT_EQ(book->Text(6, 5), u"2024-03-05 14:30:00");
    EXPECT_EQ(book->Text(5, 6), u"TRUE");
  }
}

// Each row holds a value in column A and the text its sheet shows in column B.
TEST_F(SpreadsheetFixtures, CellsComeInAsTheSheetShowsThem) {
  for (const char* name : {"shown.xls", "shown.xlsx", "shown1904.xls", "shown1904.xlsx",
                           "shown_no_date_mode.xls", "formulas.xls", "formulas.xlsx"}) {
    const WorksheetTexts sheet = ReadFirstWorksheet(Path(name));
    ASSERT_EQ(sheet.error, SpreadsheetError::None) << name;
    ASSERT_EQ(sheet.lastColumn, 2) << name;
    for (int row = 1; row <= sheet.lastRow; ++row) {
      EXPECT_FALSE(sheet.Text(row, 2).isEmpty()) << name << " row " << row;
      EXPECT_EQ(sheet.Text(row, 1).toStdString(), sheet.Text(row, 2).toStdString())
          << name << " row " << row;
    }
    if (QString::fromUtf8(name).startsWith(u"formulas")) {
      // A text result longer than one record; its shared-string twin too.
      EXPECT_EQ(sheet.Text(sheet.lastRow, 1), QStringLiteral("价格 Price ").repeated(1200)) << name;
    }
  }
}

TEST_F(SpreadsheetFixtures, EveryCompoundFileLayoutReadsAlike) {
  const WorksheetTexts book = ReadFirstWorksheet(Path("book.xls"));
  for (const char* name :
       {"mini.xls", "below_cutoff.xls", "at_cutoff.xls", "wide_sectors.xls", "many_fat_sectors.xls",
        "unused_fat.xls", "short_end.xls", "far_mini.xls"}) {
    const WorksheetTexts layout = ReadFirstWorksheet(Path(name));
    EXPECT_EQ(layout.error, SpreadsheetError::None) << name;
    EXPECT_EQ(layout.texts, book.texts) << name;
  }
  // A workbook stream of regular sectors, named in any case, is read up to its bound and
  // refused past it. (A mini stream's bound holds the whole mini-stream container.)
  for (const char* name : {"at_cutoff.xls", "wide_sectors.xls", "many_fat_sectors.xls"}) {
    QByteArray stream;
    ASSERT_EQ(ReadStream(Path(name), u"WORKBOOK", std::int64_t{1} << 26, &stream),
              StreamStatus::Read);
    QByteArray again;
    EXPECT_EQ(ReadStream(Path(name), u"Workbook", stream.size(), &again), StreamStatus::Read);
    EXPECT_EQ(again, stream) << name;
    EXPECT_EQ(ReadStream(Path(name), u"Workbook", stream.size() - 1, &again),
              StreamStatus::Damaged);
    EXPECT_EQ(ReadStream(Path(name), u"Book", stream.size(), &again), StreamStatus::Missing);
  }
}

TEST_F(SpreadsheetFixtures, CompoundFilesThatCannotBeReadGiveTheirCode) {
  QFile whole(Path("book.xls"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray book = whole.readAll();
  const auto write = [this](const char* name, const QByteArray& bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return file.fileName();
  };
  // The directory's first entry must be the root; here its type byte is cleared.
  QByteArray rootless = book;
  const int sectorBytes = 1 << qFromLittleEndian<quint16>(book.constData() + 30);
  const auto directory = qFromLittleEndian<quint32>(book.constData() + 48);
  rootless[(directory + 1) * sectorBytes + 66] = 0;
  // mini.xls (512-byte sectors) whose stream's second mini sector, the next of the
  // first in the mini FAT, is the first of the 64-byte sectors past the root's sectors.
  QFile miniFile(Path("mini.xls"));
  ASSERT_TRUE(miniFile.open(QIODevice::ReadOnly));
  QByteArray pastRoot = miniFile.readAll();
  const auto sectorAt = [&pastRoot](int field) {  // where the sector a header field names lies
    return (qFromLittleEndian<quint32>(pastRoot.constData() + field) + 1) * 512;
  };
  const auto rootSize = qFromLittleEndian<quint64>(pastRoot.constData() + sectorAt(48) + 120);
  qToLittleEndian<quint32>((rootSize + 511) / 512 * 8, pastRoot.data() + sectorAt(60));
  // The workbook stream's last sector, by the FAT, the first past the file's end: the
  // stream is damaged, not read short.
  QByteArray pastEnd = book;
  const qsizetype fat = (qFromLittleEndian<quint32>(book.constData() + 76) + 1) * sectorBytes;
  const auto next = [&](quint32 sector) {
    return qFromLittleEndian<quint32>(pastEnd.constData() + fat + 4 * sector);
  };
  // The second entry is the workbook's, its first sector at byte 116.
  auto beforeLast =
      qFromLittleEndian<quint32>(book.constData() + (directory + 1) * sectorBytes + 244);
  while (next(next(beforeLast)) < 0xFFFFFFF0) beforeLast = next(beforeLast);
  qToLittleEndian<quint32>(book.size() / sectorBytes - 1, pastEnd.data() + fat + 4 * beforeLast);
  // A header of the other byte order, or of mini sectors other than 64 bytes.
  QByteArray otherOrder = book;
  std::swap(otherOrder[28], otherOrder[29]);
  QByteArray otherMini = book;
  otherMini[32] = 7;
  QByteArray stream;
  EXPECT_EQ(ReadStream(write("past_end.xls", pastEnd), u"Workbook", 1 << 26, &stream),
            StreamStatus::Damaged);
  // The directory's links (one sector of entries): the workbook's entry moved to the last
  // slot is found there, one past it lies outside; an entry that is its own sibling loops.
  const qsizetype entries = (directory + 1) * sectorBytes;
  const quint32 last = sectorBytes / 128 - 1;
  QByteArray moved = book;
  moved.replace(entries + last * 128, 128, book.mid(entries + 128, 128));
  qToLittleEndian<quint32>(last, moved.data() + entries + 76);
  EXPECT_EQ(ReadStream(write("moved.xls", moved), u"Workbook", 1 << 26, &stream),
            StreamStatus::Read);
  qToLittleEndian<quint32>(last + 1, moved.data() + entries + 76);
  EXPECT_EQ(ReadStream(write("outside.xls", moved), u"Workbook", 1 << 26, &stream),
            StreamStatus::Damaged);
  QByteArray loop = book;
  qToLittleEndian<quint32>(1, loop.data() + entries + 128 + 68);
  EXPECT_EQ(ReadStream(write("loop.xls", loop), u"Book", 1 << 26, &stream), StreamStatus::Damaged);
  // A mini stream's bound holds the whole root container: 64-byte sectors, while the
  // workbook's stream ends 41 bytes into its last.
  ASSERT_EQ(ReadStream(Path("mini.xls"), u"Workbook", 1 << 26, &stream), StreamStatus::Read);
  ASSERT_EQ(stream.size() % 64, 41);
  EXPECT_EQ(ReadStream(Path("mini.xls"), u"Workbook", stream.size(), &stream),
            StreamStatus::Damaged);
  const std::pair<QString, SpreadsheetError> cases[] = {
      {Path("locked.xls"), SpreadsheetError::PasswordProtected},
      {write("truncated.xls", book.left(book.size() / 3)), SpreadsheetError::Damaged},
      {write("signature_only.xls", book.left(8)), SpreadsheetError::Damaged},
      {write("rootless.xls", rootless), SpreadsheetError::Damaged},
      {write("other_order.xls", otherOrder), SpreadsheetError::Damaged},
      {write("other_mini.xls", otherMini), SpreadsheetError::Damaged},
      {write("past_root.xls", pastRoot), SpreadsheetError::Damaged},
      {Path("excel95.xls"), SpreadsheetError::NotSpreadsheet},
      {Path("short_mini_fat.xls"), SpreadsheetError::Damaged},
      {Path("damaged_sst.xls"), SpreadsheetError::Damaged},
      {Path("damaged_string.xls"), SpreadsheetError::Damaged},
      {Path("damaged_runs.xls"), SpreadsheetError::Damaged},
      {Path("damaged_number.xls"), SpreadsheetError::Damaged},
      {Path("damaged_mulrk.xls"), SpreadsheetError::Damaged},
      {Path("damaged_empty_mulrk.xls"), SpreadsheetError::Damaged},
      {Path("damaged_datemode.xls"), SpreadsheetError::Damaged},
      {Path("damaged_sheet.xls"), SpreadsheetError::Damaged},
      {Path("damaged_xf.xls"), SpreadsheetError::Damaged},
      {Path("damaged_boundsheet.xls"), SpreadsheetError::Damaged},
      {Path("damaged_end.xls"), SpreadsheetError::Damaged},
      {Path("damaged_boundary.xls"), SpreadsheetError::Damaged},
      {Path("damaged_string_head.xls"), SpreadsheetError::Damaged},
      {Path("damaged_half_character.xls"), SpreadsheetError::Damaged},
      {Path("damaged_format.xls"), SpreadsheetError::Damaged},
      {Path("damaged_formula.xls"), SpreadsheetError::Damaged},
      {Path("over_budget.xls"), SpreadsheetError::Damaged},
  };
  // Decoded cell texts are bounded: the longest that fit are read (here, where no
  // answer to the program bounds them), one character more a cell is refused.
  const WorksheetTexts within = ReadXlsWorksheet(Path("within_budget.xls"));
  EXPECT_EQ(std::tuple(within.error, within.lastRow, within.lastColumn),
            std::tuple(SpreadsheetError::None, kMaxImportRows, kMaxImportColumns));
  for (const auto& [path, error] : cases) {
    // Read in the reader program and, for the sanitizers to watch, in this one.
    for (const WorksheetTexts& result : {ReadFirstWorksheet(path), ReadXlsWorksheet(path)}) {
      EXPECT_EQ(result.error, error) << path.toStdString();
      EXPECT_TRUE(result.texts.isEmpty());
      EXPECT_EQ(result.lastRow, 0);
    }
  }
}

// Formatted empty cells, alone or in a run, widen the sheet as far as they lie; records
// the test writer never writes are read: a number run of a single cell (in General when
// its cell format is missing) and a string of its own record.
TEST_F(SpreadsheetFixtures, BlankCellsWidenTheSheetAndRareRecordsAreRead) {
  const WorksheetTexts blanks = ReadFirstWorksheet(Path("blanks.xls"));
  ASSERT_EQ(blanks.error, SpreadsheetError::None);
  EXPECT_EQ(std::tuple(blanks.lastRow, blanks.lastColumn, blanks.Text(1, 1), blanks.Text(2, 3),
                       blanks.Text(3, 2)),
            std::tuple(4, 5, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("hi")));
}

TEST_F(SpreadsheetFixtures, AFarCellOfAnXlsSheetIsLeftOutAndCounted) {
  const WorksheetTexts far = ReadFirstWorksheet(Path("far.xls"));
  ASSERT_EQ(far.error, SpreadsheetError::None);
  EXPECT_EQ(far.lastRow, kMaxImportRows);
  EXPECT_EQ(far.lastColumn, kMaxImportColumns);
  EXPECT_EQ(far.rowsLeftOut, 65536 - kMaxImportRows);
  EXPECT_EQ(far.columnsLeftOut, 256 - kMaxImportColumns);
  EXPECT_EQ(far.texts.size(), kMaxImportRows * kMaxImportColumns);
  EXPECT_EQ(far.Text(kMaxImportRows, kMaxImportColumns), u"2");
}

}  // namespace
