// The input bindings as the input service reads them, the same text in both of its roles: the
// shipped bindings (engine/input_bindings.json: settings, actions with their ids, maps), which the
// service reads as it starts and then plays a frame with, and the bindings the player saved (the
// preferences' "input_user_data" in the save folder, with its version). What the service takes
// holds: every action id is the number the text writes, the settings are in their range, the maps
// it writes back read again to the same maps; saved bindings it takes are of version 1 and read
// back from the preferences to the same text; saved bindings it refuses change nothing.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/maps.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using nlohmann::json;

[[noreturn]] void Fault(const char* role, const std::string& text, const std::string& what) {
  std::fprintf(stderr, "%s: %s (the text: '%.200s')\n", role, what.c_str(), text.c_str());
  std::abort();
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder of this process whose engine/input_bindings.json is its own file (the scratch data
// folder links engine/ to the bundled one): everything else links to the bundled data. Removed at exit.
class BindingsData {
 public:
  BindingsData() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qm_fuzz_bindings_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    const fs::path src(qmfuzz::DataDir());
    for (const auto& entry : fs::directory_iterator(src))
      if (entry.path().filename() != "engine")
        fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    fs::create_directory(dir_ / "engine");
    for (const auto& entry : fs::directory_iterator(src / "engine"))
      if (entry.path().filename() != "input_bindings.json")
        fs::create_symlink(entry.path(), dir_ / "engine" / entry.path().filename());
  }
  ~BindingsData() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string With(const std::string& bindings) const {
    std::ofstream(dir_ / "engine/input_bindings.json", std::ios::binary | std::ios::trunc)
        .write(bindings.data(), static_cast<std::streamsize>(bindings.size()));
    return dir_.string();
  }

 private:
  std::filesystem::path dir_;
};

// The input service of a fresh engine whose preferences hold `saved` as the saved bindings (none
// when empty).
eng::Input& FreshInput(const std::string& saved) {
  eng::Engine& e = qmfuzz::FreshEngine();
  if (!saved.empty()) e.prefs().SetString(eng::Input::kUserDataKey, saved);
  return e.Service<eng::Input>();
}

void SavedRole(const std::string& text) {
  eng::Input& in = FreshInput("");
  const std::string defaults = in.UserDataJson();
  bool taken = false;
  qmfuzz::Guarded([&] {
    in.ApplyUserDataJson(text);
    taken = true;
  });
  if (!taken) {
    if (in.UserDataJson() != defaults) Fault("saved", text, "refused, yet the bindings changed");
    return;
  }
  const json j = json::parse(text);
  if (!j["version"].is_number_integer() || j["version"] != json(1))
    Fault("saved", text, "taken with the version " + j["version"].dump());
  const std::string written = in.UserDataJson();
  eng::Input& again = FreshInput(written);
  if (!again.LoadUserData()) Fault("saved", text, "what it writes does not read back: " + written);
  if (again.UserDataJson() != written)
    Fault("saved", text, "what it writes reads back as other bindings: " + again.UserDataJson());
}

void ShippedRole(const std::string& text) {
  static const eng::ElementTable elements = eng::ElementTable::FromJson(
      ReadFile(std::filesystem::path(qmfuzz::DataDir()) / "engine/input_elements.json"));
  eng::BindingSet set;
  bool taken = false;
  qmfuzz::Guarded([&] {
    set = eng::ParseBindings(text, elements);
    taken = true;
  });
  if (taken) {
    const json j = json::parse(text);
    const json& actions = j["actions"];
    if (actions.size() != set.actions.size()) Fault("shipped", text, "another number of actions");
    for (size_t i = 0; i < set.actions.size(); ++i)
      if (json(set.actions[i].id) != actions[i]["id"])
        Fault("shipped", text,
              "the id " + actions[i]["id"].dump() + " read as " + std::to_string(set.actions[i].id));
    const eng::InputSettings& s = set.settings;
    if (!(s.dead_zone >= 0 && s.dead_zone < 1) || !(s.button_threshold > 0 && s.button_threshold < 1))
      Fault("shipped", text, "a setting out of its range");
    const json maps = eng::MapsToJson(set.maps);
    if (eng::MapsToJson(eng::ParseMaps(maps, set.actions, elements, std::nullopt)) != maps)
      Fault("shipped", text, "its maps read back as other maps: " + maps.dump());
  }
  // The service itself, started on the text and playing a frame with it.
  static const BindingsData data;
  eng::Engine& e = qmfuzz::FreshEngine();
  e.resources().SetDataDir(data.With(text));
  qmfuzz::Guarded([&e] {
    e.Service<eng::Input>();
    e.Step(1.0f / 60.0f);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string text(qmfuzz::Text(data, size));
  SavedRole(text);
  ShippedRole(text);
  return 0;
}
