#pragma once
// ConveyerLogic: a conveyor belt the puzzle bus starts and stops. Here it keeps its set-up and the
// last message it received; moving what stands on it joins with the conveyors' own work.
#include <string>

#include "core/direction.h"
#include "core/i_puzzle_element.h"
#include "engine/core/object.h"

class ConveyerLogic : public eng::Component, public IPuzzleElement {
 public:
  int _profile = 0;
  int _puzzle_id = -1;
  float _speed = 4.f;
  DIRECTION _dir = DIRECTION::NONE;
  std::string _behaviour;  // the instruction
  PUZZLE_MSG _last_message = PUZZLE_MSG::NONE;

  void Initialize(int profile, int puzzle_id, float speed, DIRECTION dir, const std::string& instruction) {
    _profile = profile;
    _puzzle_id = puzzle_id;
    _speed = speed;
    _dir = dir;
    _behaviour = instruction;
    _last_message = PUZZLE_MSG::NONE;
  }
  void Activate(PUZZLE_MSG msg) override { _last_message = msg; }
};
