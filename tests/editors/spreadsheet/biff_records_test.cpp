// The strings of .xls records: rich text runs and phonetic data are passed over, and a
// string's characters may go on in the next piece.
#include <gtest/gtest.h>

#include <QByteArray>

#include "editors/spreadsheet/biff_records.h"

namespace {

TEST(BiffStrings, RunsAndPhoneticDataArePassedOverAndCharactersCrossPieces) {
  // Count, flags, runs, phonetic bytes, characters, runs' bytes, phonetic data: "ab"
  // with one run and 3 bytes of phonetic data; then "cd" in two-byte characters, cut
  // after "c", the next piece going on in one-byte ones after its own flags byte; then
  // "e", its count cut between its two bytes.
  const QByteArray first =
      QByteArray::fromHex("0200 0c 0100 03000000 6162 00000000 aaaaaa  0200 01 6300");
  const QByteArray second = QByteArray::fromHex("00 64  01");
  const QByteArray third = QByteArray::fromHex("00 00 65");
  ContinuedData data({first, second, third});
  QString text;
  for (const char16_t* expected : {u"ab", u"cd", u"e"}) {
    ASSERT_TRUE(data.TakeString(&text));
    EXPECT_EQ(text, expected);
  }
  EXPECT_TRUE(data.AtEnd());
  // Phonetic data that claims more bytes than are left.
  const QByteArray cutBytes = QByteArray::fromHex("0100 04 ff000000 61");
  ContinuedData cut({cutBytes});
  EXPECT_FALSE(cut.TakeString(&text));
}

}  // namespace
