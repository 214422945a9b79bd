/*
 * Loads the layer, sorting-layer and tag tables from JSON text and answers lookups by linear
 * search. LoadFromDataDir reads the file, or supplies a built-in text, and passes it to
 * LoadFromJson, which does all the checking and filling. Sorting layers live in two parallel
 * vectors: the same index gives a layer's name and its id, and that index is its draw order.
 */
#include "engine/core/tables.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"

namespace eng {

// A parse error or a top level that is not an object throws before any table is cleared, so the
// previous contents survive it. Absent sections count as empty.
void Tables::LoadFromJson(std::string_view text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("layer table is not valid JSON: ") + e.what());
  }
  auto bad = [](const std::string& what) { throw std::runtime_error("layer table: " + what); };
  if (!j.is_object()) bad("the table must be a JSON object");
  auto text_of = [&](const nlohmann::json& v, const char* what) {
    if (!v.is_string()) bad(std::string(what) + " must be a text. Culprit: " + v.dump());
    return v.get<std::string>();
  };
  auto list_of = [&](const char* key) -> const nlohmann::json& {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) bad(std::string("'") + key + "' must be a list");
    return j[key];
  };
  layers_ = {};
  if (j.contains("layers")) {
    if (!j["layers"].is_object()) bad("'layers' must be an object of number: name");
    for (auto& [k, v] : j["layers"].items()) {
      int n = -1;
      auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
      // from_chars stops at the first character that is not a digit, so the end check is what
      // rejects a key such as "5a".
      if (ec != std::errc() || end != k.data() + k.size() || n < 0 || n > 31)
        bad("a layer number must be a whole number from 0 to 31. Culprit: " + k);
      layers_[static_cast<size_t>(n)] = text_of(v, "a layer name");
    }
  }
  sorting_names_.clear();
  sorting_ids_.clear();
  int id = 0;
  for (auto& v : list_of("sorting_layers")) {
    sorting_names_.push_back(text_of(v, "a sorting layer name"));
    sorting_ids_.push_back(id == 0 ? 0 : 1000 + id);  // ids are stable numbers, not positions
    ++id;
  }
  // "Default" must stand first with id 0, because unknown names fall back to 0. The list ["A","B"]
  // first gets ids 0 and 1001; after the insertion it reads Default 0, A 1000, B 1002, still
  // without duplicates.
  if (sorting_names_.empty() || sorting_names_[0] != "Default") {
    sorting_names_.insert(sorting_names_.begin(), "Default");
    for (int& sid : sorting_ids_) sid = sid == 0 ? 1000 : sid + 1;
    sorting_ids_.insert(sorting_ids_.begin(), 0);
  }
  tags_.clear();
  for (auto& v : list_of("tags")) tags_.push_back(text_of(v, "a tag"));
}

void Tables::LoadFromDataDir(const std::string& data_dir) {
  std::ifstream in(data_dir + "/engine/layers.json", std::ios::binary);
  if (!in) {
    Log::Warning("no layer table at " + data_dir + "/engine/layers.json: using the built-in layers");
    LoadFromJson(R"({"layers":{"0":"Default","1":"TransparentFX","2":"Ignore Raycast","4":"Water","5":"UI"},
                     "sorting_layers":["Default"],"tags":["Untagged"]})");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    LoadFromJson(ss.str());
  } catch (const std::exception& e) {
    // Rethrown with the file name in front, since LoadFromJson knows only the text.
    throw std::runtime_error("engine/layers.json: " + std::string(e.what()));
  }
}

int Tables::NameToLayer(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so without this test an empty name would match the
  // first unnamed slot.
  if (name.empty()) return -1;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Tables::LayerToName(int layer) const {
  static const std::string empty;
  if (layer < 0 || layer > 31) return empty;
  return layers_[static_cast<size_t>(layer)];
}

// With the built-in table, {"Default","UI"} gives bits 0 and 5, so 33.
int Tables::GetMask(std::initializer_list<std::string_view> names) const {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= static_cast<int>(1u << l);
  }
  return mask;
}

// A result of 0 can mean either "Default" or unknown; IsValidSortingLayerName tells them apart.
int Tables::SortingLayerNameToID(std::string_view name) const {
  for (size_t i = 0; i < sorting_names_.size(); ++i)
    if (sorting_names_[i] == name) return sorting_ids_[i];
  return 0;
}

bool Tables::IsValidSortingLayerName(std::string_view name) const {
  for (auto& n : sorting_names_)
    if (n == name) return true;
  return false;
}

bool Tables::IsValidSortingLayerID(int id) const {
  for (int i : sorting_ids_)
    if (i == id) return true;
  return false;
}

std::string Tables::SortingLayerIDToName(int id) const {
  for (size_t i = 0; i < sorting_ids_.size(); ++i)
    if (sorting_ids_[i] == id) return sorting_names_[i];
  return "<unknown layer>";
}

int Tables::SortingLayerValue(int id) const {
  for (size_t i = 0; i < sorting_ids_.size(); ++i)
    if (sorting_ids_[i] == id) return static_cast<int>(i);
  return 0;
}

bool Tables::IsTag(std::string_view t) const {
  for (auto& x : tags_)
    if (x == t) return true;
  return false;
}

}  // namespace eng
