#include "town/shoot_target_logic.h"

#include <stdexcept>

#include "core/enum_parse.h"
#include "engine/core/numtext.h"
#include "script/values/gis_values.h"

void ShootTargetLogic::GIS_InitializeTarget(std::span<const std::string> args) {
  const auto type = qm::ParseEnumName<TARGET_TYPE>(gis::Arg(args, 1), TARGET_TYPE_names);
  const float new_speed = eng::ParseFloat(gis::Arg(args, 2));
  const auto exit = qm::ParseEnumName<DIRECTION>(gis::Arg(args, 3), DIRECTION_names);
  if (args.size() < 5)
    throw std::invalid_argument("Shooting Target object requires the 'move' parameter to be specified");
  target_type = type;
  speed = new_speed;
  exit_direction = exit;
  moves = args[4];
  ++set_up_count;
  current_move = 0;
}
