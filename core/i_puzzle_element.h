#pragma once
// A receiver of the puzzle bus (LevelBuildLogic::BroadcastPuzzleMsg): switches, walls, lift doors,
// conveyors, spawners, trap shooters and hard turrets.
#include "core/game_enums.h"

class IPuzzleElement {
 public:
  virtual ~IPuzzleElement() = default;
  // One message broadcast to the element's puzzle id.
  virtual void Activate(PUZZLE_MSG msg) = 0;
};
