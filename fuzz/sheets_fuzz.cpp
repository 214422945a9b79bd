// The spreadsheet texts: the comma-separated split, and the start-up load of every table with one
// of the bundled sheets replaced. The input's first line names the sheet (its file name without
// ".csv"; a name that is not one of them picks one by its length); the rest is the sheet's text.
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/csv_reader.h"
#include "core/db.h"
#include "engine/formats/csv_split.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr std::array<std::string_view, 15> kSheets = {"CHN_badges",
                                                      "CHN_items",
                                                      "CHN_lines",
                                                      "CHN_misc",
                                                      "CHN_missions",
                                                      "ENG_badges",
                                                      "ENG_items",
                                                      "ENG_lines",
                                                      "ENG_misc",
                                                      "ENG_missions",
                                                      "Quillmere 2 - Spread Sheets - AttackStats",
                                                      "Quillmere 2 - Spread Sheets - End Credits File",
                                                      "Quillmere 2 - Spread Sheets - Intro Credits File",
                                                      "Quillmere 2 - Spread Sheets - drop_sheet",
                                                      "Quillmere 2 - Spread Sheets - q1_bools"};

// Puts a sheet's text in the scratch data folder for as long as it lives, then the bundled one.
struct ReplacedSheet {
  ReplacedSheet(std::string_view name, std::string_view text)
      : path(qmfuzz::ScratchDataDir() + "/Data/" + std::string(name) + ".csv"),
        original(qmfuzz::DataDir() + "/Data/" + std::string(name) + ".csv") {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~ReplacedSheet() {
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
  }
  std::string path, original;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = qmfuzz::Text(data, size);
  const size_t eol = input.find('\n');
  std::string_view name = input.substr(0, eol);
  const std::string_view text = eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);

  for (std::string_view line : eng::SplitLines(text))
    for (std::string_view cell : eng::SplitCsvLine(line)) (void)eng::TrimQuoteChars(cell);
  qmfuzz::Guarded([&] { (void)CSVReader::ReadText(text); });

  bool known = false;
  for (std::string_view s : kSheets) known = known || s == name;
  if (!known) name = kSheets[name.size() % kSheets.size()];
  ReplacedSheet sheet(name, text);
  // The save model reads the booleans sheet when it is made.
  std::optional<qmfuzz::SaveWorld> world;
  qmfuzz::Guarded([&] { world.emplace(false); });
  if (!world) return 0;
  DB::GAME_LANGUAGE = name.rfind("ENG_", 0) == 0 ? "ENGLISH" : "CHINESE";
  qmfuzz::Guarded([] { DB::LoadGameData(false); });
  qmfuzz::Guarded([] { (void)DB::_LoadCreditsFile(); });
  return 0;
}
