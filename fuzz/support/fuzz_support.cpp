/*
 * Gives a run its own folders and puts a new engine over them. The scratch data folder and the
 * persistent folder are made on first use and kept for the process; FreshEngine empties only the
 * persistent one, so a sheet or level written to the scratch data stays for later inputs until it
 * is replaced. SaveWorld starts from FreshEngine, clears the static save state, then points the
 * global hub at its own members.
 */
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/ui/selectable.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "tests/support/hub_reset.h"

namespace qmfuzz {

namespace fs = std::filesystem;

namespace {

// A folder under the system's temporary folder, removed when the process exits normally.
// Folders of runs that died (a crash, a timeout) are removed by the next run.
struct TempFolder {
  // The name ends in the process id, as in "qm-fuzz-save-4120". A folder counts as left over when
  // that suffix is all digits and /proc has no such process, so parallel runs keep theirs.
  explicit TempFolder(const std::string& tag) {
    const std::string prefix = "qm-fuzz-" + tag + "-";
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      const std::string name = f.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string pid = name.substr(prefix.size());
      if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos &&
          !fs::exists(fs::path("/proc") / pid))
        fs::remove_all(f.path(), ec);
    }
    path = (fs::temp_directory_path() / (prefix + std::to_string(::getpid()))).string();
    // A dead run may have had this same id; the loop skips its folder because /proc now lists this
    // process.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

void EmptyFolder(const std::string& dir) {
  for (const auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
}

}  // namespace

std::string DataDir() {
  const char* env = std::getenv("QM_DATA_DIR");
  if (env && *env) return env;
  return QM_FUZZ_DATA_DIR;
}

const std::string& ScratchDataDir() {
  // Only Data and Levels are real copies; the other entries are links, so a write through one
  // would change the bundled data.
  static TempFolder dir = [] {
    TempFolder d("data");
    const fs::path src(DataDir());
    for (const auto& entry : fs::directory_iterator(src)) {
      const fs::path to = fs::path(d.path) / entry.path().filename();
      if (entry.path().filename() == "Data" || entry.path().filename() == "Levels")
        fs::copy(entry.path(), to, fs::copy_options::recursive);
      else
        fs::create_directory_symlink(entry.path(), to);
    }
    return d;
  }();
  return dir.path;
}

const std::string& PersistentDir() {
  static TempFolder dir("save");
  return dir.path;
}

eng::Engine& FreshEngine() {
  qmtest::ResetHub();
  EmptyFolder(PersistentDir());
  eng::EngineSettings s;
  s.data_dir = ScratchDataDir();
  s.persistent_dir = PersistentDir();
  s.log_echo = false;
  return eng::Engine::Reset(s);
}

// A throw skips the rest of f; aborts and types not derived from std::exception still get through.
void Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception&) {
    // The reader refused the input with an error: that is its answer.
  }
}

// ---- SaveWorld ----

SaveWorld::SaveWorld(bool load_tables) {
  eng::Engine& e = FreshEngine();
  DB::GAME_LANGUAGE = "CHINESE";
  // The cached slots are static and would carry an earlier world's saves into the new model.
  for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
  SaveFile::settings.reset();
  SaveFile::save_file_index = 0;
  SaveFile::albumStatus.fill(0);
  TestMgr::bHegemony = false;
  model_ = std::make_unique<SaveFile>();
  QM2::save_file = model_.get();
  QM2::save_data_handler = &store_;
  SaveFile::time_file_was_loaded = static_cast<float>(e.time().realtimeSinceStartup);
  scene_.Install();
  account_.channel_type = 5;
  account_.user_id = "u42";
  QM2::services.publisher = &account_;

  // The port manager, with the save-error view as scene data.
  e.templates().Register("SaveErrorView", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("SaveErrorView");
    o->SetActive(false);  // shown by the view manager
    eng::Object* close = en.CreateObject("BtnClose", &o->transform());
    o->AddComponent<SaveErrorPanel>()->BtnClose = close->AddComponent<eng::Button>();
    return o;
  });
  eng::Object* mgr_obj = e.CreateObject("Mgr7151");
  // Kept inactive until ViewTemplates is filled, so activation finds the list complete.
  mgr_obj->SetActive(false);
  Mgr7151* mgr = mgr_obj->AddComponent<Mgr7151>();
  mgr->ViewTemplates = {{"SaveError", "SaveErrorView"}};
  mgr_obj->SetActive(true);

  if (!load_tables) return;
  // The tables are the same for every input: they are loaded once, and later models get the
  // mission progress lists that loading gives.
  static std::optional<std::vector<size_t>> mission_list_sizes;
  if (!mission_list_sizes) {
    DB::LoadGameData(false);
    // Set only after the load returns: if it throws, the next world loads again.
    mission_list_sizes.emplace();
    for (const auto& l : model_->mission_appearance) mission_list_sizes->push_back(l.size());
    return;
  }
  // A list that held 7 entries after the load gets 7 false ones here, in mission_complete too,
  // which must have as many lists as mission_appearance.
  for (size_t m = 0; m < mission_list_sizes->size() && m < model_->mission_appearance.size(); ++m) {
    model_->mission_appearance[m].assign((*mission_list_sizes)[m], false);
    model_->mission_complete[m].assign((*mission_list_sizes)[m], false);
  }
}

SaveWorld::~SaveWorld() {
  // Runs while the model, store and account still exist, since members are destroyed after this
  // body.
  qmtest::ResetHub();
  for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
}

}  // namespace qmfuzz
