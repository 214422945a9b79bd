#pragma once
// TrapShooterLogic: a statue that shoots when the puzzle bus tells it. Here it keeps its set-up and
// the last message it received; its shots join with the trap shooters' own work.
#include <string>

#include "core/direction.h"
#include "core/i_puzzle_element.h"
#include "engine/core/object.h"

class TrapShooterLogic : public eng::Component, public IPuzzleElement {
 public:
  int _profile = 0;
  DIRECTION _dir = DIRECTION::NONE;
  int _puzzle_id = -1;
  std::string _object_code;
  bool _silent = false;
  PUZZLE_MSG _last_message = PUZZLE_MSG::NONE;

  void InitializeShooterLogic(int profile, DIRECTION dir, int puzzle_id, const std::string& object_code,
                              int initial_state) {
    _profile = profile;
    _dir = dir;
    _puzzle_id = puzzle_id;
    _object_code = object_code;
    _silent = initial_state != 0;
    _last_message = PUZZLE_MSG::NONE;
  }
  void Activate(PUZZLE_MSG msg) override { _last_message = msg; }
};
