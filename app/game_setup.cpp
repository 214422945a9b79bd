#include "app/game_setup.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "app/main_scene.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/input/input.h"
#include "ui/opening_menu_logic.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#if QM_HAVE_WINDOW
#include "engine/window/window.h"
#endif

namespace qm {

void RegisterGameContent(eng::Engine& e) {
  // The main scene; its objects are registered by the subsystems as they are built.
  e.RegisterScene("Main_Game_scene", [](eng::Engine& en) { BuildMainScene(en); });
  // The boot scene: the start-up splash, which leads into the main scene.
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

// Starts a run asked to open a room by name: the level builder opens that room as its first room
// (instead of the title room), the hero arrives at its arrival point with a new game's statistics
// and the stored settings applied as a loaded save applies them. Made with the main scene, before
// the first frame; for a run of the title it only watches the title room's build.
class FirstRoomLogic : public eng::Component {
 public:
  std::string room;  // empty: the title room
  FirstRoomWatch* watch = nullptr;
  bool quit_on_failure = false;  // a run without --frames ends when its first room failed

  // Before the builder's first frame.
  void Prepare() {
    LevelBuildLogic* builder = QM2::level_builder;
    if (room.empty() || !builder) return;
    builder->first_level_name = room;
    // The hero arrives at the room's arrival point, as a loaded save arrives.
    builder->SetDoorEndId(kArrivalPoint);
    // The options' lighting setting, as a loaded save applies it before its room opens.
    const bool lighting_disabled = eng::engine().prefs().GetInt("OPT_LIGHTS_OPEN", 0) == 0;
    builder->VideoSettings_Set("lighting_effects", lighting_disabled);
    // No save is opened for a room asked for by name: the hero plays it with a new game's statistics.
    if (QM2::save_file) {
      QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HP) = SaveFile::kNewGameHp;
      QM2::save_file->RestorePlayerVitals();
    }
  }

  void Update() override {
    if (settled_) return;
    // The builder's first room settles one frame after it was built.
    if (LevelBuildLogic::time_level_loaded < 0) return;
    settled_ = true;
    if (watch) watch->watching = false;
    if (watch && !watch->failure.empty() && quit_on_failure) {
      eng::engine().Quit();
      return;
    }
    if (room.empty()) return;  // the title room's opening menu runs the start
    QM2::_ChangeSceneCompletionAction()();  // the player arrives as through a door
    // Played as a loaded save is: pausing, the gameplay HUD, the hearts, the money counter and the board.
    OpeningMenuLogic::EnableGameplayElements();
    if (QM2::hud_heart) QM2::hud_heart->HudVisualSet(true);
    if (QM2::hud_screenMoney) QM2::hud_screenMoney->HudVisualSet(true);
    if (QM2::game_board) QM2::game_board->HudVisualSet(true);
  }

 private:
  bool settled_ = false;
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

void BuildMainSceneInRoom(eng::Engine& e, const std::string& room) {
  BuildMainScene(e);
  auto* first = e.CreateObject("FirstRoom")->AddComponent<FirstRoomLogic>();
  first->room = room;
  first->Prepare();
}

int RunConfiguredGame(eng::Engine& e, const Options& o) {
  RegisterGameContent(e);
  FirstRoomWatch watch;
  if (o.room) watch.room = *o.room;
  struct Listening {
    int id;
    ~Listening() { eng::Log::RemoveListener(id); }
  } listening{eng::Log::AddListener([&watch](const eng::LogEntry& entry) { watch.Note(entry); })};
  // Timed input from --input: read against the input bindings, played into the devices before
  // each frame (the frame start shows it).
  std::optional<InputPlayback> playback;
  if (!o.input_file.empty()) {
    std::string error;
    // The play-through test's script reads too: its checkpoints and restarts are the test's, skipped here.
    std::optional<InputScript> script =
        ReadInputScriptFile(o.input_file, e.Service<eng::Input>(), &error, {"check", "restart"});
    if (!script) {
      std::fprintf(stderr, "quillmere: %s\n", error.c_str());
      return 2;
    }
    playback.emplace(*script);
  }
  struct Hooked {
    int id = 0;
    ~Hooked() {
      if (id && eng::Engine::Exists()) eng::Engine::Get().RemoveHook(id);
    }
  } hooked;
  // The frames of timed input count from the main scene's load (the boot scene's splash comes first
  // in a run of the title).
  int64_t input_origin = o.room ? 0 : -1;
  if (playback) {
    // Scripted input is keyboard input: the mapped actions drive play, as at the desk.
    TestMgr::bHandleMode = true;
    if (o.room) playback->Before(e.Service<eng::Input>().devices(), 1);
    hooked.id = e.AddHook(eng::Phase::FrameStart, [&e, &playback, &input_origin] {
      if (input_origin < 0) return;
      playback->Before(e.Service<eng::Input>().devices(), e.time().frameCount + 1 - input_origin);
    });
  }
  // The main scene, with the first room's watch made right after it.
  auto with_first_room = [&watch, &o, &input_origin](eng::Engine& en) {
    if (input_origin < 0) input_origin = en.time().frameCount;
    BuildMainScene(en);
    auto* first = en.CreateObject("FirstRoom")->AddComponent<FirstRoomLogic>();
    first->room = o.room.value_or("");
    first->watch = &watch;
    first->quit_on_failure = o.frames < 0;
    first->Prepare();
  };
  e.RegisterScene("Main_Game_scene", with_first_room);
  // A room asked for by name opens the main scene at once; otherwise the game starts in the boot
  // scene, whose splash loads the main scene.
  auto load_scene = [&] { e.LoadScene(o.room ? "Main_Game_scene" : "Boot_scene"); };
  int code = 0;
  bool windowed = false;
#if QM_HAVE_WINDOW
  std::unique_ptr<eng::Window> window;
  if (!o.headless) {
    std::string error;
    window = eng::Window::Open(e, eng::WindowSettings{}, &error);
    if (!window) std::fprintf(stderr, "quillmere: %s: running headless instead\n", error.c_str());
  }
  // At the desk the window's keyboard and pads drive play through the mapped actions; the
  // on-screen controller shows only when asked (the run option or the setting TOUCH_CONTROLLER).
  if (window) TestMgr::bHandleMode = true;
  VirtualController::showOnDesktop = o.touch_controller || e.prefs().GetInt("TOUCH_CONTROLLER", 0) != 0;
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
  // The room the run was to show did not build: the run says so (a run without --frames ended there).
  if (!watch.failure.empty()) {
    std::fprintf(stderr, "quillmere: the room '%s' failed to build: %s\n", watch.room.c_str(),
                 watch.failure.c_str());
    if (code == 0) code = 3;
  }
  return code;
}

}  // namespace qm
