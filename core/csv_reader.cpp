/*
 * Turns spreadsheet text into rows that own their strings, so they outlive the text they were cut
 * from. Read loads an asset and hands it to ReadText; Cell is the strict lookup for the result.
 */
#include "core/csv_reader.h"

#include <clocale>
#include <locale>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/formats/csv_split.h"

namespace {

// Number and text conventions of this thread become the invariant ones for the rest of the run.
void UseInvariantConventions() {
  // The locale is process-wide state, so it is set once, on the first Read; ReadText alone does
  // not set it.
  static bool done = false;
  if (done) return;
  done = true;
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

}  // namespace

std::vector<CSVRow> CSVReader::Read(std::string_view file) {
  UseInvariantConventions();
  auto text = eng::engine().resources().LoadText(file);
  if (!text) throw std::runtime_error("Spreadsheet text asset not found: " + std::string(file));
  return ReadText(*text);
}

std::vector<CSVRow> CSVReader::ReadText(std::string_view text) {
  std::vector<CSVRow> rows;
  std::vector<std::string_view> lines = eng::SplitLines(text);
  if (lines.size() < 2) return rows;
  std::vector<std::string_view> header_cells = eng::SplitCsvLine(lines[0]);
  std::vector<std::string> header(header_cells.begin(), header_cells.end());  // not trimmed
  rows.reserve(lines.size() - 1);
  for (size_t li = 1; li < lines.size(); ++li) {
    std::vector<std::string_view> cells = eng::SplitCsvLine(lines[li]);
    CSVRow row;
    // A short line gives a row that lacks the trailing keys, and Cell throws for those. Cells
    // beyond the header are dropped.
    size_t n = std::min(header.size(), cells.size());
    row.reserve(n);
    // If two columns share a header name, the later cell overwrites the earlier one.
    for (size_t k = 0; k < n; ++k) row[header[k]] = std::string(eng::TrimQuoteChars(cells[k]));
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::string& CSVReader::Cell(const CSVRow& row, std::string_view key) {
  auto it = row.find(std::string(key));
  if (it == row.end())
    throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
  // The reference points into the row, so it is valid only while the row lives and the entry stays
  // in it.
  return it->second;
}
