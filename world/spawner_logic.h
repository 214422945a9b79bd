#pragma once
// SpawnerLogic: spawns a thing (liftables, bombs, mines, drones) when the puzzle bus sends ACTIVATE
// or FLIP_ON. Here it keeps its set-up and counts the requests it accepted; the spawning itself joins
// with the run-time spawns.
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"

class SpawnerLogic : public eng::Component, public IPuzzleElement {
 public:
  int _profile = 0;
  int _puzzle_id = -1;
  std::string _thing;  // the instruction: what it spawns
  int _max_count = 4;
  bool _all_bright = false;
  int _requests = 0;

  void Initialize(int profile, int puzzle_id, const std::string& instruction, int max_count,
                  bool all_bright) {
    _profile = profile;
    _puzzle_id = puzzle_id;
    _thing = instruction;
    _max_count = max_count;
    _all_bright = all_bright;
    _requests = 0;
  }
  // Only ACTIVATE and FLIP_ON act.
  void Activate(PUZZLE_MSG msg) override {
    if (msg == PUZZLE_MSG::ACTIVATE || msg == PUZZLE_MSG::FLIP_ON) ++_requests;
  }
};
