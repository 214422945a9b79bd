#pragma once
// The first room of a run: the title room, or the room asked for by name (--room NAME), which the
// hero enters at its arrival point with a new game's statistics, as a loaded save arrives. The
// played-room tests open their rooms the same way.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace qm {

// Whether the room a run was asked to show built: the level builder logs each build failure as
// an error of its own (and a throw out of its load routine as an exception).
struct FirstRoomWatch {
  std::string room = "game_start";
  bool watching = true;
  std::string failure;  // the first failure logged while watching

  void Note(const eng::LogEntry& entry);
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
  void Prepare();
  void Update() override;

 private:
  bool settled_ = false;
};

// Builds the main scene with the first room's watch made right after it (in a scene maker).
void BuildMainSceneWithFirstRoom(eng::Engine& e, const std::string& room, FirstRoomWatch* watch,
                                 bool quit_on_failure);

}  // namespace qm
