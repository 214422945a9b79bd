#pragma once
// Splitting of spreadsheet texts (comma-separated, as the sheets are exported), in time linear in the
// length of the text.
#include <string_view>
#include <vector>

namespace eng {

// Splits a whole text into lines. "\r\n", "\n\r", "\n" and "\r" each end one line ("\n\r" is one line
// end, not two). Every piece is kept, empty ones included: "a\nb\n" gives "a", "b", "". An empty text
// gives one empty line. The pieces point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// Splits one line into cells at every comma that lies outside double quotes: a comma splits when the
// rest of the line after it holds an even number of '"' characters (so with unbalanced quotes, only
// the commas after the odd quote split). Quotes stay in the cells; an empty line gives one empty cell.
// The pieces point into `line`.
std::vector<std::string_view> SplitCsvLine(std::string_view line);

// A cell without all its leading and all its trailing '"' characters ("\"a, b\"" -> "a, b",
// "\"\"x\"\"" -> "x"); nothing else is changed and doubled quotes inside stay as they are.
std::string_view TrimQuoteChars(std::string_view cell);

}  // namespace eng
