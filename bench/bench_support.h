#pragma once
// What every benchmark program starts from: a fresh engine on the sample data (or QM_DATA_DIR),
// with its persistent files in a temporary folder of the program's own and the log kept quiet, and
// the content a program needs that no scene of it registers (templates, scene services) added by
// its `add_content`.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace qmbench {

inline void FreshEngine(const char* persistent_folder, void (*add_content)(eng::Engine&) = nullptr) {
  namespace fs = std::filesystem;
  const fs::path p = fs::temp_directory_path() / persistent_folder;
  fs::create_directories(p);
  eng::EngineSettings s;
  s.persistent_dir = p.string();  // the settings and album files land here, not in the working folder
  const char* env = std::getenv("QM_DATA_DIR");
  s.data_dir = env && *env ? env : std::string(QM_SOURCE_DIR) + "/data";
  s.log_echo = false;
  eng::Engine::Reset(s);
  if (add_content) add_content(eng::engine());
}

}  // namespace qmbench
