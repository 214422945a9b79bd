/*
 * Keeps typed settings in memory and stores them as JSON, each key holding a one-entry object
 * named after its kind, such as "volume": {"float": 0.5}. Bind chooses the file and loads it.
 * Getters and setters touch only values_, so a change reaches the disk only through Save. When
 * Load cannot read or parse the file, it is moved aside, or else keep_off_disk_ makes Save do
 * nothing until the next Load.
 */
#include "engine/core/prefs.h"

#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"

namespace eng {

void Prefs::Bind(const Files* files, std::string file_name) {
  files_ = files;
  file_ = std::move(file_name);
  Load();
}

// The kind must match, with no conversion: after SetFloat("x", 2), GetInt("x", 7) gives 7. The
// other getters work the same way.
int Prefs::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::Int ? it->second.i : def;
}
// Replaces the whole entry, kind included, so a key holds one value of one kind.
void Prefs::SetInt(std::string_view key, int v) { values_[std::string(key)] = Value{Value::Int, v, 0, {}}; }
float Prefs::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::Float ? it->second.f : def;
}
void Prefs::SetFloat(std::string_view key, float v) { values_[std::string(key)] = Value{Value::Float, 0, v, {}}; }
std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::String ? it->second.s : std::string(def);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
  values_[std::string(key)] = Value{Value::String, 0, 0, std::string(v)};
}
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}
void Prefs::DeleteAll() { values_.clear(); }

void Prefs::Save() const {
  if (!files_ || keep_off_disk_) return;
  // Keys go in by the map's sorted order and ordered_json keeps it, so equal settings give equal
  // text.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : values_) {
    nlohmann::ordered_json e;
    switch (v.kind) {
      // The kind is written as the name, so Load can tell the int 2 from the float 2.
      case Value::Int: e = {{"int", v.i}}; break;
      case Value::Float: e = {{"float", v.f}}; break;
      case Value::String: e = {{"string", v.s}}; break;
    }
    j[k] = e;
  }
  std::string text = j.dump(1);
  files_->AtomicReplace(file_, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Prefs::KeptName() const {
  // "prefs.json" is kept as "unreadable_prefs_<Unix seconds>.json" (then "_2", "_3", ... beside it).
  const size_t dot = file_.rfind('.');
  // Without a dot the whole name is the stem; otherwise ext keeps its dot.
  const std::string stem = dot == std::string::npos ? file_ : file_.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : file_.substr(dot);
  const std::string base = "unreadable_" + stem + "_" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string kept = base + ext;
  // Tries names until one is free, so a file kept earlier in the same second is not overwritten.
  for (int n = 2; files_->Exists(kept); ++n) kept = base + "_" + std::to_string(n) + ext;
  return kept;
}

void Prefs::_KeepDamagedFile(const std::string& why) {
  // The damaged file is moved aside before anything is written over it; when it cannot be moved the
  // store keeps off the disk for this run.
  try {
    // KeptName stands inside the try too: an exception while looking for a free name also leads to
    // keeping off the disk.
    const std::string kept = KeptName();
    files_->Move(file_, kept);
    Log::Error("the preferences file " + file_ + " is not valid (" + why + "); it was kept as " + kept +
               " and the settings start afresh");
  } catch (const std::exception& e) {
    keep_off_disk_ = true;
    Log::Error("the preferences file " + file_ + " is not valid (" + why + ") and cannot be moved aside (" +
               e.what() + "): the settings start afresh and are not saved in this run");
  }
}

void Prefs::Load() {
  values_.clear();
  // The flag belongs to the previous attempt; each Load judges its file afresh.
  keep_off_disk_ = false;
  if (!files_) return;
  std::optional<std::string> text;
  try {
    text = files_->ReadText(file_);
  } catch (const std::exception& e) {
    _KeepDamagedFile(std::string("it cannot be read: ") + e.what());
    return;
  }
  // No text without an exception is no damage: the store stays empty, nothing is moved and Save
  // may write.
  if (!text) return;
  try {
    auto j = nlohmann::json::parse(*text);
    for (auto& [key, e] : j.items()) {
      // A plain reference for the lambda to capture, as structured bindings cannot be captured
      // before C++20.
      const std::string& k = key;
      // An entry whose value does not fit its kind leaves this entry alone out, named in the log.
      auto left_out = [&k](const char* kind, const nlohmann::json& n) {
        const std::string want =
            std::string(kind) == "string" ? "no text" : std::string("no number in the ") + kind + " range";
        Log::Error("preferences entry '" + k + "' is left out: its \"" + kind + "\" is " + want +
                   ". Culprit: " +
                   (n.is_number() ? FormatDouble(n.get<double>())
                                  : n.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
      };
      // The first kind found wins, in the order int, float, string. An entry with none of them,
      // such as a bare number, is passed over without a log line.
      if (e.contains("int")) {
        // A number whose whole part fits an int, cut toward zero.
        const nlohmann::json& n = e["int"];
        std::optional<int> v;
        // 3.9 is read as 3, while 3e9 leaves v empty, as does a value that is not a number.
        if (n.is_number()) v = TryTruncate<int>(n.get<double>());
        if (!v) {
          left_out("int", n);
          continue;
        }
        SetInt(k, *v);
      } else if (e.contains("float")) {
        // A number a float holds; one beyond its range would read as infinity, which the file
        // cannot store again.
        const nlohmann::json& n = e["float"];
        // Tested after the cast to float: 1e39 is finite as a double but not as a float.
        if (!n.is_number() || !std::isfinite(static_cast<float>(n.get<double>()))) {
          left_out("float", n);
          continue;
        }
        SetFloat(k, static_cast<float>(n.get<double>()));
      } else if (e.contains("string")) {
        const nlohmann::json& n = e["string"];
        if (!n.is_string()) {
          left_out("string", n);
          continue;
        }
        SetString(k, n.get<std::string>());
      }
    }
  } catch (const std::exception& e) {
    // Entries set before the exception are dropped too, so the store starts empty and not half
    // filled.
    values_.clear();
    _KeepDamagedFile(e.what());
  }
}

}  // namespace eng
