// The spreadsheet reader: lines, cells, quotes and the header keys.
#include "core/csv_reader.h"

#include <gtest/gtest.h>

#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::SheetsTest;

// The two-character ends, "\r\n" and also "\n\r", must each count as one break: split in two, they
// would put a one-column row between the real ones and the comparison with lf would fail. The last
// text mixes two kinds of line end in one sheet.
TEST(CsvReaderText, EveryLineEndGivesTheSameRows) {
  const std::vector<CSVRow> lf = CSVReader::ReadText("A,B\n1,2\n3,4");
  ASSERT_EQ(lf.size(), 2u);
  EXPECT_EQ(lf[0].at("A"), "1");
  EXPECT_EQ(lf[1].at("B"), "4");
  for (const char* text : {"A,B\r\n1,2\r\n3,4", "A,B\n\r1,2\n\r3,4", "A,B\r1,2\r3,4", "A,B\r\n1,2\n3,4"})
    EXPECT_EQ(CSVReader::ReadText(text), lf) << text;
}

TEST(CsvReaderText, HeaderOnlyOrNothingGivesNoRows) {
  EXPECT_TRUE(CSVReader::ReadText("").empty());
  EXPECT_TRUE(CSVReader::ReadText("A,B,C").empty());
}

// Trimming works from the two ends of a cell and stops at the first other character, so the three
// quotes on each side of x all go while those around hi stay doubled.
TEST(CsvReaderText, QuotesProtectCommasAndAreTrimmedAtBothEnds) {
  auto rows = CSVReader::ReadText("A,B,C\n\"a, b\",\"he said \"\"hi\"\" twice\",\"\"\"x\"\"\"");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("A"), "a, b");
  EXPECT_EQ(rows[0].at("B"), "he said \"\"hi\"\" twice");  // doubled quotes inside are kept
  EXPECT_EQ(rows[0].at("C"), "x");                         // every leading and trailing quote goes
}

// The line end after "3,4" opens one more, empty line, which is why four rows come back and the
// last one lacks B.
TEST(CsvReaderText, EmptyLinesAreRowsWithOnlyTheFirstColumn) {
  auto rows = CSVReader::ReadText("A,B\n1,2\n\n3,4\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].size(), 1u);
  EXPECT_EQ(rows[1].at("A"), "");
  EXPECT_EQ(rows[2].at("A"), "3");
  EXPECT_EQ(rows[3].size(), 1u);
  EXPECT_THROW(CSVReader::Cell(rows[3], "B"), std::out_of_range);
}

TEST(CsvReaderText, ExtraCellsDroppedShortRowsLackLaterKeysDuplicateHeaderKeepsLater) {
  auto rows = CSVReader::ReadText("A,B,A\n1,2,3,4\n5");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0].at("A"), "3");
  EXPECT_EQ(rows[0].at("B"), "2");
  EXPECT_EQ(rows[1].size(), 1u);
  EXPECT_EQ(rows[1].at("A"), "5");
  // Header cells are taken exactly as they stand.
  auto spaced = CSVReader::ReadText(" A ,\"B\"\nx,y");
  EXPECT_EQ(spaced[0].count(" A "), 1u);
  EXPECT_EQ(spaced[0].count("\"B\""), 1u);
}

TEST(CsvReaderText, LongLineSplitsInLinearTime) {
  std::string line;
  line.reserve(200000);
  int cells = 0;
  // Each piece is five characters long, so the loop stops at 39999 cells and 199995 characters,
  // within the reserved size.
  while (line.size() < 200000 - 8) {
    line += "\"q,\",";
    ++cells;
  }
  std::string header;
  for (int k = 0; k < cells; ++k) header += (k ? ",c" : "c") + std::to_string(k);
  auto rows = CSVReader::ReadText(header + "\n" + line);
  ASSERT_EQ(rows.size(), 1u);
  // The line ends with a comma, so it holds one empty cell more than the header has names; that
  // cell is dropped and the counts match.
  EXPECT_EQ(rows[0].size(), static_cast<size_t>(cells));
  EXPECT_EQ(rows[0].at("c0"), "q,");
  EXPECT_EQ(rows[0].at("c" + std::to_string(cells - 1)), "q,");
}

TEST_F(SheetsTest, ReadsTextAssetsByResourcePathAndFailsForMissingOnes) {
  auto rows = CSVReader::Read("Data/Quillmere 2 - Spread Sheets - Intro Credits File");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].at("Category"), "制作");
  EXPECT_THROW(CSVReader::Read("Data/NO_SUCH_SHEET"), std::runtime_error);
}

}  // namespace
