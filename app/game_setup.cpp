#include "app/game_setup.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/first_room.h"
#include "app/input_script.h"
#include "app/main_scene.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/input/input.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "ui/opening_menu_logic.h"
#if QM_HAVE_WINDOW
#include "engine/window/window.h"
#endif

namespace qm {

void RegisterGameContent(eng::Engine& e) {
  // The main scene; its objects are registered by the subsystems as they are built.
  e.RegisterScene("Main_Game_scene", [](eng::Engine& en) { BuildMainScene(en); });
  // The boot scene: the start-up splash, which leads into the main scene through the loading scene.
  e.RegisterScene("Boot_scene", [](eng::Engine& en) { BuildBootScene(en); });
  e.RegisterScene(GameBootUpLogic::kLoadingScene, [](eng::Engine& en) { BuildLoadScreenScene(en); });
}

namespace {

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
    BuildMainSceneWithFirstRoom(en, o.room.value_or(""), &watch, o.frames < 0);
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
    // Timed input names frames: each is stepped by the fixed frame time whatever the window's
    // speed, so the run plays the same game in a window as headless.
    const eng::WindowRunOptions run{o.frames, o.screenshot, playback.has_value()};
    if (!eng::RunWindowFrames(e, *window, run, &error)) {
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
  // The run is over as an application's is: the quit notice, unless a quit came first.
  if (!e.screen().quitRequested) e.Quit();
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
