#pragma once
// Layer, tag and sorting-layer tables: project data (data/engine/layers.json), loaded once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Tables {
 public:
  // Loads the tables from a layers.json text. Throws std::runtime_error on bad data.
  void LoadFromJson(std::string_view json_text);
  // Loads data_dir + "/engine/layers.json"; missing file: built-in defaults (Default, Ignore Raycast…).
  void LoadFromDataDir(const std::string& data_dir);

  int NameToLayer(std::string_view name) const;  // -1 when the name is not in the table
  const std::string& LayerToName(int layer) const;  // "" for an unnamed layer
  // Bit mask of the named layers; unknown names are skipped.
  int GetMask(std::initializer_list<std::string_view> names) const;

  // Sorting layers have ids (stable numbers) and values (their draw order position).
  int SortingLayerNameToID(std::string_view name) const;  // 0 ("Default") when unknown
  bool IsValidSortingLayerName(std::string_view name) const;
  bool IsValidSortingLayerID(int id) const;
  std::string SortingLayerIDToName(int id) const;  // "<unknown layer>" when unknown
  int SortingLayerValue(int id) const;             // draw order position; 0 when unknown
  const std::vector<std::string>& SortingLayerNames() const { return sorting_names_; }

  const std::vector<std::string>& Tags() const { return tags_; }
  bool IsTag(std::string_view t) const;

 private:
  std::array<std::string, 32> layers_{};
  std::vector<std::string> sorting_names_;
  std::vector<int> sorting_ids_;
  std::vector<std::string> tags_;
};

}  // namespace eng
