/*
 * Stores a lift door's set-up and turns puzzle messages into the index of its current location.
 * Set-up clears the bound switch and puts the index back to 0, so Bind has to come after
 * InitializeLiftDoor.
 */
#include "world/lift_door_logic.h"

#include <stdexcept>

#include "core/qm2.h"

void LiftDoorLogic::InitializeLiftDoor(int profile, int puzzle_id, const std::string& locations, float speed,
                                       const std::string& ql, const std::string& sort, int silent_when_1,
                                       bool all_bright) {
  _profile = profile;
  _puzzle_id = puzzle_id;
  _locations = locations;
  _speed = speed;
  _ql = ql;
  _sort = sort;
  _silent = silent_when_1 == 1;
  _all_bright = all_bright;
  _bound_switch.clear();
  _location_index = 0;
}

void LiftDoorLogic::Bind(const std::string& name) {
  _bound_switch = name;
  const auto* names = QM2::services.director_names;
  if (!names) return;
  auto it = names->find(name);
  // Parenting to the lift makes the switch move with it. An unknown name or a null entry leaves
  // only _bound_switch set.
  if (it != names->end() && it->second) it->second->SetParent(&transform());
}

void LiftDoorLogic::Activate(PUZZLE_MSG msg) {
  switch (msg) {
    case PUZZLE_MSG::FLIP_OFF:
      _location_index = 0;
      break;
    case PUZZLE_MSG::FLIP_ON:
      _location_index = 1;
      break;
    case PUZZLE_MSG::ACTIVATE:
      _location_index = (_location_index + 1) % _location_count;
      break;
    default:
      throw std::runtime_error(
          "LiftDoor can only work with three types of PUZZLE_MSGs! (ACTIVATE, FLIP_OFF, FLIP_ON)");
  }
}
