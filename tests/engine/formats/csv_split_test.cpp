/*
 * Checks the two splitting steps for CSV text, first into lines and then into cells, and the
 * trimming of quotes around a cell. Splitting leaves quotes in the cells as they are; removing the
 * outer ones is a separate step. Malformed quoting gives a defined result instead of an error.
 */
#include "engine/formats/csv_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using Pieces = std::vector<std::string>;

// Copies the views into strings so that they compare with the expected lists.
Pieces Strings(const std::vector<std::string_view>& v) { return Pieces(v.begin(), v.end()); }

TEST(CsvSplit, AllFourLineEndsGiveTheSameLines) {
  const Pieces expect = {"KEY,TEXT", "a,1", "b,2"};
  for (const char* sep : {"\r\n", "\n\r", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(sep)));
    const std::string text = std::string("KEY,TEXT") + sep + "a,1" + sep + "b,2";
    EXPECT_EQ(Strings(SplitLines(text)), expect);
  }
}

TEST(CsvSplit, LineEndsAreMatchedLeftToRight) {
  // A CR and LF next to each other, in either order, are one line end, taken greedily from the
  // left. There is one more line than there are line ends, so even an empty text gives one.
  struct Case {
    const char* text;
    Pieces lines;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\n", {"a", ""}},          // a final line end leaves one empty line
      {"a\n\nb", {"a", "", "b"}},  // an empty line is kept
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},  // "\n\r" then "\n"
      {"a\r\r\nb", {"a", "", "b"}},  // "\r" then "\r\n"
      {"a\n\n\rb", {"a", "", "b"}},  // "\n" then "\n\r"
      {"a\r\n\rb", {"a", "", "b"}},  // "\r\n" then "\r"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Strings(SplitLines(c.text)), c.lines);
  }
}

TEST(CsvSplit, CommasOutsideQuotesSplit) {
  struct Case {
    const char* line;
    Pieces cells;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a,b,,c,", {"a", "b", "", "c", ""}},
      {"x,\"a, b\",y", {"x", "\"a, b\"", "y"}},
      {"\"say \"\"hi\"\", ok\",2", {"\"say \"\"hi\"\", ok\"", "2"}},  // doubled quotes kept
      {"\"\",\"\"", {"\"\"", "\"\""}},
      // Unbalanced: a comma splits only where an even number of quotes follows it.
      {"a,\"b,c", {"a,\"b", "c"}},
      {"a\",b,c", {"a\"", "b", "c"}},
      {"a,\"b,\"c,d", {"a", "\"b,\"c", "d"}},
      {"\"a,b\",c\"d,e\"", {"\"a,b\"", "c\"d,e\""}},
      {"a,b\"", {"a,b\""}},
  };
  // For a,"b,c the first comma has one quote after it and stays in the cell; the second has none
  // and splits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Strings(SplitCsvLine(c.line)), c.cells);
  }
}

TEST(CsvSplit, QuoteTrimmingTakesOnlyOuterQuotes) {
  EXPECT_EQ(TrimQuoteChars("\"a, b\""), "a, b");
  // The whole run of quotes at each end goes, not just one pair.
  EXPECT_EQ(TrimQuoteChars("\"\"\"x\"\"\""), "x");
  EXPECT_EQ(TrimQuoteChars("say \"\"hi\"\" ok"), "say \"\"hi\"\" ok");
  EXPECT_EQ(TrimQuoteChars("\"\"\""), "");
  EXPECT_EQ(TrimQuoteChars(" \"a\" "), " \"a\" ");
}

TEST(CsvSplit, VeryLongLine) {
  std::string line;
  line.reserve(200000);
  while (line.size() + 10 <= 200000) line += "\"a,b\",cde,";
  // The 20,000 pieces fill the line exactly, so nothing is added here. They give 40,000 cells, and
  // the comma at the end adds an empty one.
  line.resize(200000, 'x');
  const auto cells = SplitCsvLine(line);
  ASSERT_EQ(cells.size(), 40001u);
  EXPECT_EQ(cells[0], "\"a,b\"");
  EXPECT_EQ(cells[1], "cde");
  EXPECT_EQ(cells.back(), "");

  const std::string text = "H\n" + line + "\r\n" + std::string(200000, 'y');
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), 200000u);
  EXPECT_EQ(lines[2].size(), 200000u);
}

}  // namespace
}  // namespace eng
