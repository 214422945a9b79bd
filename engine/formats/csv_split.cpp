/*
 * Cuts text into lines and lines into cells, and strips outer quotes from a cell, without copying
 * characters. The results are views, so the caller's text must outlive them.
 */
#include "engine/formats/csv_split.h"

#include <algorithm>

namespace eng {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // "\r\n" and "\n\r" are one line end each; a lone "\r" or "\n" another.
    const bool pair = i + 1 < n && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
    i += pair ? 2 : 1;
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> SplitCsvLine(std::string_view line) {
  std::vector<std::string_view> cells;
  // Counting the quotes up front lets each comma be judged without rescanning the rest. In
  // a,"b,c",d the count stands at 2, 1 and 0 at the three commas, so the middle one does not
  // split.
  size_t quotes_after = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      --quotes_after;
    } else if (c == ',' && quotes_after % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

std::string_view TrimQuoteChars(std::string_view cell) {
  size_t b = cell.find_first_not_of('"');
  // An empty cell or one of nothing but quotes gives an empty view at the cell's end.
  if (b == std::string_view::npos) return cell.substr(cell.size());
  size_t e = cell.find_last_not_of('"');
  return cell.substr(b, e - b + 1);
}

}  // namespace eng
