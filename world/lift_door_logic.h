#pragma once
// LiftDoorLogic: a lift door or elevator that moves between its locations by the puzzle bus
// (FLIP_OFF: location 0, FLIP_ON: location 1, ACTIVATE: the next one, wrapping). Here it keeps its
// set-up and the location it is at; the motion and graphics join with the lifts' own work.
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"

class LiftDoorLogic : public eng::Component, public IPuzzleElement {
 public:
  int _profile = 0;
  int _puzzle_id = -1;
  std::string _locations;  // "relative,dx,dy" or absolute tile pairs
  float _speed = 4.f;
  std::string _ql;
  std::string _sort;
  bool _silent = false;
  bool _all_bright = false;
  std::string _bound_switch;  // the hit switch it carries (by name)
  int _location_index = 0;
  int _location_count = 2;

  void InitializeLiftDoor(int profile, int puzzle_id, const std::string& locations, float speed,
                          const std::string& ql, const std::string& sort, int silent_when_1, bool all_bright);
  // Makes the hit switch registered under the name ride along (a child of the lift door).
  void Bind(const std::string& name);
  // Throws std::runtime_error for a message other than ACTIVATE, FLIP_OFF and FLIP_ON.
  void Activate(PUZZLE_MSG msg) override;
};
