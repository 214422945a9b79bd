#pragma once
// Reads one spreadsheet text asset (comma-separated, header line first) into rows of cells keyed
// by the header's column names.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using CSVRow = std::unordered_map<std::string, std::string>;

class CSVReader {
 public:
  CSVReader() = delete;

  // Loads the text asset at resource path `file` ("Data/ENG_lines") and splits it: lines end at
  // CR LF, LF CR, LF or CR; cells split at commas outside double quotes; each data cell loses its
  // leading and trailing quote characters. Cell k goes under header key k while both exist.
  // A text of fewer than two lines gives no rows. A missing asset throws std::runtime_error.
  static std::vector<CSVRow> Read(std::string_view file);
  // The same split of a text already in memory.
  static std::vector<CSVRow> ReadText(std::string_view text);

  // The cell of a row; a missing key is an error (std::out_of_range naming the key).
  static const std::string& Cell(const CSVRow& row, std::string_view key);
};
