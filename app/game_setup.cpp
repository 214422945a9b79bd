#include "app/game_setup.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/main_scene.h"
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
  e.LoadScene("Main_Game_scene");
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
  e.LoadScene("Main_Game_scene");
  RunHeadless(e, o);
#endif
  if (!windowed && !o.screenshot.empty()) {
    std::fprintf(stderr, "quillmere: no window, so no screenshot was written to '%s'\n",
                 o.screenshot.c_str());
    code = 1;
  }
  std::printf("quillmere: ran %lld frames\n", static_cast<long long>(e.time().frameCount));
  return code;
}

}  // namespace qm
