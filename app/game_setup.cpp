#include "app/game_setup.h"

#include <cstdio>


namespace qm {

void RegisterGameContent(eng::Engine& e) {
  // The main scene; its objects are registered by the subsystems as they are built.
  e.RegisterScene("Main_Game_scene", [](eng::Engine& en) { en.CreateObject("Main"); });
}

int RunConfiguredGame(eng::Engine& e, const Options& o) {
  RegisterGameContent(e);
  e.LoadScene("Main_Game_scene");
  const float dt = 1.0f / 60.0f;
  int frames = o.frames < 0 ? (o.headless ? 600 : -1) : o.frames;
  for (int i = 0; frames < 0 || i < frames; ++i) {
    e.Step(dt);
    if (e.screen().quitRequested) break;
  }
  std::printf("quillmere: ran %lld frames\n", static_cast<long long>(e.time().frameCount));
  return 0;
}

}  // namespace qm
