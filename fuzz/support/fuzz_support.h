#pragma once
// Shared set-up of the fuzz targets: the bundled data folder, a scratch copy of it whose files a
// target may overwrite, fresh engines, the save model with its store and scene doubles, and the
// main scene with the level builder. Each target feeds one reader of outside input; errors the
// reader reports (exceptions, logged errors) are its answer, while a sanitizer report, an abort or
// a hang is a fault.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "publisher/kvsdk_manager.h"
#include "tests/core/persistence_doubles.h"
#include "tests/core/services_doubles.h"

namespace qmfuzz {

// The input as text (it may hold any bytes, zero bytes included).
inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The bundled data folder ($QM_DATA_DIR, else the repository's data/).
std::string DataDir();
// A scratch data folder for this process: engine/, Anim/ and Levels/ as in the bundled data,
// Data/ (the sheets) copied so that a target may overwrite a sheet. Made once, removed at exit.
const std::string& ScratchDataDir();
// A new empty persistent folder for this process (made once, removed at exit).
const std::string& PersistentDir();

// A fresh engine over the scratch data folder with the process's persistent folder emptied and
// the log kept quiet.
eng::Engine& FreshEngine();
// Runs f, taking any std::exception as the reader's answer to bad input.
void Guarded(const std::function<void()>& f);

// The save model as a game run holds it: a fresh engine, the tables loaded from the sheets, the
// store with a logged-in account (channel 5, user "u42"), the port manager with the "SaveError"
// view and the scene doubles registered in the hub.
class SaveWorld {
 public:
  // `load_tables`: the start-up load of every table (the save text's reader needs the item table),
  // done for the first world of the run; later ones share the tables.
  explicit SaveWorld(bool load_tables);
  ~SaveWorld();
  SaveFile& model() { return *model_; }
  SaveDataHandler& store() { return store_; }
  // The persistent file slot `i` of the test account is stored under.
  static std::string SlotFile(int i) { return "5_u42_file_" + std::to_string(i) + "_save.dat"; }

 private:
  std::unique_ptr<SaveFile> model_;
  SaveDataHandler store_;
  qmtest::Scene scene_;
  KVSDKManager account_;
};

// The main scene of the game on a fresh engine: the level builder, the player and every service,
// settled on the title room. OpenRoom writes `level_text` as the room "fuzz_room" into the scratch
// data folder, opens it through the builder and steps `frames` frames.
class RoomWorld {
 public:
  RoomWorld();
  void OpenRoom(std::string_view level_text, int frames);
};

}  // namespace qmfuzz
