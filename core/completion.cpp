// The completion percentage, the six world-map area flags and the explored minimap cells.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/save_file.h"
#include "engine/core/log.h"

namespace {

using SE = SaveFile::SAVE_ENUMS;

// An empty array means that no cells exist yet. It is allocated in full on first use, by reads as
// well as writes, so callers can index it afterwards.
void EnsureMinimap(std::vector<bool>& cells) {
  if (!cells.empty()) return;
  cells.assign(SaveFile::kMinimapCells, false);
  eng::Log::Info("ミニマップ踏破フラグを新しく定義しました", "SaveFile");
}

void EnsureRegions(std::vector<bool>& regions) {
  if (!regions.empty()) return;
  regions.assign(SaveFile::kRegions, false);
  eng::Log::Info("ミニマップ踏破フラグを新しく定義しました", "SaveFile");
}

// Accepts 0 to kRegions - 1 and throws otherwise, before the index is cast to size_t, where a
// negative one would become huge.
void CheckArea(int index) {
  if (index < 0 || index >= SaveFile::kRegions)
    throw std::out_of_range("World-map area index out of range (0 to 5). Culprit: " + std::to_string(index));
}

}  // namespace

void SaveFile::CalculateTotalCompletion() {
  // The caps are the full counts, so surplus pickups of one kind cannot make up for another kind
  // that is short.
  const int h = std::min(GeneralInt(SE::HEART_RUBIES_COLLECTED), 55);
  const int s = std::min(GeneralInt(SE::STAMINA_GEMS_COLLECTED), 33);
  const int m = std::min(GeneralInt(SE::MOONSTONES_TOTAL), 111);
  const int b = GetBoolByName("PHALANX_3") ? 1 : 0;
  // The capped parts add up to 200 at most (55 + 33 + 111 + 1), so this holds only when all four
  // are complete. It gives exactly 100 without relying on float rounding.
  if (static_cast<int64_t>(h) + s + m + b >= 200) {
    GeneralInt(SE::TOTAL_PERCENT) = 100;
    return;
  }
  // Single precision, in this order, truncated toward zero.
  float percent = static_cast<float>(h) / 55.f * 33.f;
  percent = percent + static_cast<float>(s);
  percent = percent + static_cast<float>(m) / 111.f * 33.f;
  percent = percent + static_cast<float>(b);
  // The weights are 33 + 33 + 33 + 1. With 54 rubies and the rest full the sum is 32.4 + 33 + 33 +
  // 1 = 99.4, stored as 99.
  GeneralInt(SE::TOTAL_PERCENT) = static_cast<int>(percent);
}

bool SaveFile::getVisitedRegion(int index) {
  EnsureRegions(_visited_region);
  CheckArea(index);
  EnsureMinimap(_visited_minimap);
  return _visited_minimap[static_cast<size_t>(index)];
}

void SaveFile::setVisitedRegion(int index, bool value) {
  EnsureRegions(_visited_region);
  CheckArea(index);
  EnsureMinimap(_visited_minimap);
  _visited_minimap[static_cast<size_t>(index)] = value;
}

namespace {

// Checks the cell and returns its position in the flat array. It may allocate or grow the array,
// so callers must subscript only with the result of this call.
size_t MinimapEntry(std::vector<bool>& cells, int map_index, int x, int y) {
  if (map_index < 0 || x < 0 || y < 0)
    throw std::out_of_range("Minimap cell with a negative index. Culprit: map " + std::to_string(map_index) +
                            ", (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  EnsureMinimap(cells);
  // Cells lie x first, then y, then map. The 64-bit arithmetic keeps large indices from
  // overflowing before the range test.
  const int64_t entry = static_cast<int64_t>(x) +
                        SaveFile::kMinimapSize * (static_cast<int64_t>(y) +
                                                  SaveFile::kMinimapSize * static_cast<int64_t>(map_index));
  // A shorter array grows only when a cell past its end is asked for; flags already set are kept
  // and new cells start false. This must come before the final range test, which judges by the
  // grown size.
  if (entry >= static_cast<int64_t>(cells.size()) &&
      cells.size() < static_cast<size_t>(SaveFile::kMinimapCells)) {
    cells.resize(SaveFile::kMinimapCells, false);
    eng::Log::Info("ミニマップ踏破フラグをリサイズしました", "SaveFile");
  }
  if (entry >= static_cast<int64_t>(cells.size()))
    throw std::out_of_range("Minimap cell beyond the " + std::to_string(SaveFile::kMinimapMaps) +
                            " maps. Culprit: map " + std::to_string(map_index) + ", (" + std::to_string(x) +
                            ", " + std::to_string(y) + ")");
  return static_cast<size_t>(entry);
}

}  // namespace

bool SaveFile::getVisitedMinimap(int map_index, int x, int y) {
  return _visited_minimap[MinimapEntry(_visited_minimap, map_index, x, y)];
}

void SaveFile::setVisitedMinimap(int map_index, int x, int y, bool value) {
  _visited_minimap[MinimapEntry(_visited_minimap, map_index, x, y)] = value;
}
