#include "app/game_setup.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/main_scene.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "port/manager/test_mgr.h"
#if QM_HAVE_WINDOW
#include "engine/window/window.h"
#endif

namespace qm {

void RegisterGameContent(eng::Engine& e) {
  // The main scene; its objects are registered by the subsystems as they are built.
  e.RegisterScene("Main_Game_scene", [](eng::Engine& en) { BuildMainScene(en); });
  // The minimal boot scene that leads into the main scene.
  e.RegisterScene("Boot_scene", [](eng::Engine& en) { BuildBootScene(en); });
}

namespace {

constexpr const char* kBuilderWhere = "LevelBuildLogic";
// The arrival point of a room ("end_door" id 9000), where a loaded save puts the hero.
constexpr int kArrivalPoint = 9000;

// Whether the room a run was asked to show built: the level builder logs each build failure as
// an error of its own (and a throw out of its load routine as an exception).
struct FirstRoomWatch {
  std::string room = "game_start";
  bool watching = true;
  std::string failure;  // the first failure logged while watching

  void Note(const eng::LogEntry& entry) {
    if (!watching || !failure.empty()) return;
    const bool builder_error = entry.kind == eng::LogKind::Error && entry.where == kBuilderWhere;
    const bool builder_throw =
        entry.kind == eng::LogKind::Exception && entry.where.find(kBuilderWhere) != std::string::npos;
    if (builder_error || builder_throw) failure = entry.message;
  }
};

// Opens the room asked for with --room once the level builder has started (it opens the title
// room then): made after the main scene's objects, it starts after the builder in the same frame.
class FirstRoomLogic : public eng::Component {
 public:
  std::string room;  // empty: the title room stays
  FirstRoomWatch* watch = nullptr;

  void Start() override {
    if (room.empty()) {
      // The title room was built by the builder's own start; its opening menu took the hero out of
      // play and set the room's first camera configuration.
      watch->watching = false;
      return;
    }
    watch->failure.clear();  // only the asked room counts
    // No save is opened for a room asked for by name: the hero plays it with a new game's statistics.
    if (QM2::save_file) {
      QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HP) = SaveFile::kNewGameHp;
      QM2::save_file->RestorePlayerVitals();
    }
    if (!QM2::level_builder) {
      watch->failure = "there is no level builder";
      watch->watching = false;
      return;
    }
    FirstRoomWatch* w = watch;
    // The hero arrives at the room's arrival point, as a loaded save arrives.
    QM2::level_builder->SetDoorEndId(kArrivalPoint);
    QM2::level_builder->OpenLevel(room, [w] {
      w->watching = false;
      QM2::_ChangeSceneCompletionAction()();  // the player arrives as through a door
      // Played as a loaded save is: pausing and the gameplay HUD on (the title had them off).
      if (QM2::services.enable_gameplay_elements) QM2::services.enable_gameplay_elements();
      // The title hid the hearts, the money counter and the board; a started game shows them.
      if (QM2::hud_heart) QM2::hud_heart->HudVisualSet(true);
      if (QM2::hud_screenMoney) QM2::hud_screenMoney->HudVisualSet(true);
      if (QM2::game_board) QM2::game_board->HudVisualSet(true);
    });
  }
};

// The headless frame loop: the fixed delta, 600 frames unless told.
void RunHeadless(eng::Engine& e, const Options& o) {
  const float dt = 1.0f / 60.0f;
  const int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames; ++i) {
    e.Step(dt);
    if (e.screen().quitRequested) break;
  }
}

}  // namespace

int RunConfiguredGame(eng::Engine& e, const Options& o) {
  RegisterGameContent(e);
  FirstRoomWatch watch;
  if (o.room) watch.room = *o.room;
  struct Listening {
    int id;
    ~Listening() { eng::Log::RemoveListener(id); }
  } listening{eng::Log::AddListener([&watch](const eng::LogEntry& entry) { watch.Note(entry); })};
  auto load_scene = [&] {
    e.LoadScene("Main_Game_scene");
    auto* first = e.CreateObject("FirstRoom")->AddComponent<FirstRoomLogic>();
    first->room = o.room.value_or("");
    first->watch = &watch;
  };
  int code = 0;
  bool windowed = false;
#if QM_HAVE_WINDOW
  std::unique_ptr<eng::Window> window;
  if (!o.headless) {
    std::string error;
    window = eng::Window::Open(e, eng::WindowSettings{}, &error);
    if (!window) std::fprintf(stderr, "quillmere: %s: running headless instead\n", error.c_str());
  }
  // At the desk the window's keyboard and pads drive play through the mapped actions.
  if (window) TestMgr::bHandleMode = true;
  load_scene();
  windowed = window != nullptr;
  if (window) {
    std::string error;
    if (!eng::RunWindowFrames(e, *window, eng::WindowRunOptions{o.frames, o.screenshot}, &error)) {
      std::fprintf(stderr, "quillmere: %s\n", error.c_str());
      code = 1;
    }
  } else {
    RunHeadless(e, o);
  }
  window.reset();
#else
  if (!o.headless)
    std::fprintf(stderr, "quillmere: built without the window back end: running headless instead\n");
  load_scene();
  RunHeadless(e, o);
#endif
  if (!windowed && !o.screenshot.empty()) {
    std::fprintf(stderr, "quillmere: no window, so no screenshot was written to '%s'\n",
                 o.screenshot.c_str());
    code = 1;
  }
  std::printf("quillmere: ran %lld frames\n", static_cast<long long>(e.time().frameCount));
  // A counted run tells scripts and CI that the room it was to show did not build.
  if (o.frames >= 0 && !watch.failure.empty()) {
    std::fprintf(stderr, "quillmere: the room '%s' failed to build: %s\n", watch.room.c_str(),
                 watch.failure.c_str());
    if (code == 0) code = 3;
  }
  return code;
}

}  // namespace qm
