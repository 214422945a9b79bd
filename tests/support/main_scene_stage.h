#pragma once
// The main scene a room test starts from: an empty hub (whatever an earlier test of the program
// left in it), the whole scene built and the title room the level builder opens when it starts
// settled; then a room opened through the builder at an arrival door, as a door opens it.
#include <functional>
#include <optional>
#include <string>

#include "app/dev_tools_setup.h"
#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "tests/support/hub_reset.h"

namespace qmtest {

// The hub emptied, the main scene built (the developer build's tool panels hidden) and `settle`
// frames of 1/60 s run (`before_settle` runs between the build and those frames); false when the
// scene has no level builder.
inline bool StartMainScene(eng::Engine& e, int settle = 5, const std::function<void()>& before_settle = {}) {
  ResetHub();
  qm::BuildMainScene(e);
  if (!QM2::level_builder) return false;
  app::ShowDevPanels(e, false);  // the game as a player sees it; the panels' own tests show them
  if (before_settle) before_settle();
  e.RunFrames(settle, 1.0f / 60.0f);
  return true;
}

// Opens `room` through the builder at arrival door `door` (none: the door the hub holds) and runs
// frames of 1/60 s: `least` of them, then on until the builder has built the room, `most` in all.
// `on_built` runs in the builder's completion call. True once the room is built.
inline bool OpenRoomAtDoor(eng::Engine& e, const std::string& room, std::optional<int> door, int least,
                           int most, const std::function<void()>& on_built = {}) {
  bool done = false;
  if (door) QM2::level_builder->SetDoorEndId(*door);
  QM2::level_builder->OpenLevel(room, [&done, on_built] {
    done = true;
    if (on_built) on_built();
  });
  int n = 0;
  for (; n < least; ++n) e.RunFrames(1, 1.0f / 60.0f);
  for (; n < most && !done; ++n) e.RunFrames(1, 1.0f / 60.0f);
  return done;
}

}  // namespace qmtest
