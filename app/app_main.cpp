#include "app/app_main.h"

#include <cstdio>
#include <filesystem>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/core/engine.h"

namespace qm {

int RunGame(const std::vector<std::string>& args) {
  std::string error;
  auto opts = ParseOptions(args, &error);
  if (!opts) {
    std::fprintf(stderr, "quillmere: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (opts->help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  namespace fs = std::filesystem;
  std::string data = opts->data_dir.empty() ? std::string(QM_DEFAULT_DATA_DIR) : opts->data_dir;
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    std::fprintf(stderr, "quillmere: data folder '%s' does not exist\n", data.c_str());
    return 1;
  }
  std::string save = opts->save_dir.empty() ? DefaultSaveDir() : opts->save_dir;
  fs::create_directories(save, ec);
  if (ec) {
    std::fprintf(stderr, "quillmere: cannot create the save folder '%s': %s\n", save.c_str(),
                 ec.message().c_str());
    return 1;
  }

  eng::EngineSettings s;
  s.data_dir = data;
  s.persistent_dir = save;
  s.seed = opts->seed;
  eng::Engine& e = eng::Engine::Reset(s);
  e.prefs().Bind(&e.files());
  eng::Log::RunStartHooks();
  return RunConfiguredGame(e, *opts);
}

}  // namespace qm
