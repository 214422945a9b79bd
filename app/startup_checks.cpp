#include "app/startup_checks.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "port/virtual_controller.h"

namespace qm {

std::string MissingDataParts(const std::string& data_dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> missing;
  if (!fs::is_directory(fs::path(data_dir) / "engine", ec)) missing.push_back("no engine/ folder");
  if (!fs::is_regular_file(fs::path(data_dir) / "Levels" / "game_start.xml", ec))
    missing.push_back("no Levels/game_start.xml");
  if (missing.empty()) return {};
  std::string msg = "'" + data_dir + "' is not a game data folder: it has " + missing[0];
  for (size_t i = 1; i < missing.size(); ++i) msg += " and " + missing[i];
  return msg;
}

bool LoadEngineTables(eng::Engine& e, std::string* error) {
  struct Table {
    std::vector<std::string> files;  // what the loader reads, for messages that lack it
    std::function<void()> load;
  };
  // In the order the game would make them; the physics world last, as it reads the layer table.
  const Table tables[] = {
      {{"engine/layers.json"}, [&] { e.tables(); }},
      {{"engine/materials.json", "engine/tiles.json", "engine/sprites.json"},
       [&] { e.Service<eng::RenderSystem>(); }},
      {{"engine/audio.json"}, [&] { e.Service<eng::AudioMixer>(); }},
      {{"engine/fonts.json"}, [&] { e.Service<eng::Fonts>(); }},
      {{"engine/input_elements.json", "engine/input_bindings.json"}, [&] { e.Service<eng::Input>(); }},
      {{"engine/physics.json"}, [&] { e.Service<eng::PhysicsWorld>(); }},
      // The on-screen controller is built from its template when the first room starts.
      {{VirtualController::kTemplatePath},
       [&] { VirtualController::CheckTemplate(e.resources().LoadText(VirtualController::kTemplatePath).value_or("")); }},
  };
  for (const Table& t : tables) {
    // A table the folder lacks stops the start as a damaged one does (a loader may fall back on
    // defaults, and the game would start half made).
    for (const std::string& f : t.files)
      if (!e.resources().Exists(f)) {
        *error = f + ": the file is missing";
        return false;
      }
    try {
      t.load();
    } catch (const std::exception& ex) {
      const std::string what = ex.what();
      bool named = false;
      for (const std::string& f : t.files) named = named || what.find(f) != std::string::npos;
      *error = named ? what : t.files.front() + ": " + what;
      return false;
    }
  }
  return true;
}

}  // namespace qm
