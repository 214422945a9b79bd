#pragma once
// A shooting-gallery target, spawned by a script (its flight along the moves comes with the
// side activities). Here: its kind, speed, exit direction and moves as the script gave them.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "engine/core/object.h"

class ShootTargetLogic : public eng::Component {
 public:
  enum class TARGET_TYPE : int { DUMMY = 0, POOKI = 1, PERRO = 2, QUEEN = 3 };
  static constexpr std::array<std::string_view, 4> TARGET_TYPE_names{"DUMMY", "POOKI", "PERRO", "QUEEN"};

  TARGET_TYPE target_type = TARGET_TYPE::DUMMY;
  float speed = 0;
  DIRECTION exit_direction = DIRECTION::NONE;
  std::string moves;  // the move list as written
  int set_up_count = 0;
  int current_move = -1;  // the move under way (-1: none yet)

  // From a script's argument list: 1 kind, 2 speed (plain float), 3 exit direction, 4 the moves
  // (missing: "Shooting Target object requires the 'move' parameter to be specified"); then takes
  // its first move.
  void GIS_InitializeTarget(std::span<const std::string> args);
};
