#include "app/app_main.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/game_setup.h"
#include "app/options.h"
#include "app/startup_checks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "level/level_build_logic.h"
#include "port/logcat_file.h"

namespace qm {

namespace {

constexpr const char* kLogFileName = "quillmere.log";

// The room asked for with --room: a name the level builder opens, with its file in the data
// folder. An empty text when it can be opened, else the message.
std::string RoomProblem(const std::string& room, const std::string& data_dir) {
  if (!LevelBuildLogic::IsPlainLevelName(room))
    return "--room '" + room + "': a room name has only letters, digits, '_' and '-'";
  std::string file = room;
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  file = "Levels/" + file + ".xml";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(data_dir) / file, ec))
    return "--room '" + room + "': there is no such room (no " + file + " in '" + data_dir + "')";
  return {};
}

int Run(const std::vector<std::string>& args) {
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
  if (std::string missing = MissingDataParts(data); !missing.empty()) {
    std::fprintf(stderr, "quillmere: %s\n", missing.c_str());
    return 1;
  }
  if (opts->room) {
    if (std::string problem = RoomProblem(*opts->room, data); !problem.empty()) {
      std::fprintf(stderr, "quillmere: %s\n", problem.c_str());
      return 2;
    }
  }
  std::string save = opts->save_dir.empty() ? DefaultSaveDir() : opts->save_dir;
  fs::create_directories(save, ec);
  if (ec) {
    std::fprintf(stderr, "quillmere: cannot create the save folder '%s': %s\n", save.c_str(),
                 ec.message().c_str());
    return 1;
  }
  // The game's own log beside the saves; opening it is also the proof that the folder takes the
  // saves and settings, so a folder that cannot be written stops the start here.
  eng::LogFile log_file;
  const std::string log_path = (fs::path(save) / kLogFileName).string();
  if (std::string reason; !log_file.Open(log_path, &reason)) {
    std::fprintf(stderr, "quillmere: the save folder '%s' cannot be written: %s\n", save.c_str(), reason.c_str());
    return 1;
  }
  // The terminal shows warnings and errors; info lines go to the log file (and with --verbose also
  // to the terminal).
  eng::Log::SetEchoMinimum(opts->verbose ? eng::LogKind::Log : eng::LogKind::Warning);

  eng::EngineSettings s;
  s.data_dir = data;
  s.persistent_dir = save;
  s.seed = opts->seed;
  eng::Engine& e = eng::Engine::Reset(s);
  e.prefs().Bind(&e.files());
  // The port's log file of errors, from the start of the run, enciphered with the settings' pair.
  LogcatFile::LoadSettings((fs::path(data) / "Data" / "log_file_settings.json").string());
  LogcatFile::RegisterStartHook();
  eng::Log::RunStartHooks();
  if (!LoadEngineTables(e, &error)) {
    std::fprintf(stderr, "quillmere: damaged engine data: %s\n", error.c_str());
    return 1;
  }
  return RunConfiguredGame(e, *opts);
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
  // Nothing the game throws goes past here: it ends the run with its message.
  try {
    return Run(args);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "quillmere: stopped by an error: %s\n", ex.what());
  } catch (...) {
    std::fprintf(stderr, "quillmere: stopped by an unknown error\n");
  }
  return 1;
}

}  // namespace qm
