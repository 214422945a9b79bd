// The director's names, variables and run flags: the script-name map ("vizu" is always the player),
// the script variables, the fixed-step count and the flags scripts set.
#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "engine/core/object.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"

void DirectorLogic::Start() {
  if (QM2::vizu_script) name_transform_map["vizu"] = QM2::vizu_script->GetTransform();
}

void DirectorLogic::FixedUpdate() { ++global_timer; }

void DirectorLogic::CleanNameTransformMap() {
  name_transform_map.clear();
  if (QM2::vizu_script) name_transform_map["vizu"] = QM2::vizu_script->GetTransform();
}

void DirectorLogic::ClearVariableIntegerMap() { var_int_map.clear(); }

void DirectorLogic::ForceActionsModeOff() { _in_ACTIONS_mode = false; }

void DirectorLogic::_LendNames() {
  gis::SetNamePositionLookup([this](std::string_view name) {
    auto it = name_transform_map.find(std::string(name));
    if (it == name_transform_map.end() || !it->second)
      throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
    return it->second->position();
  });
  QM2::services.director_names = &name_transform_map;
  QM2::services.director_is_directing = &is_directing;
  QM2::services.director_timer = &_timer;
  QM2::services.director_control = &control;
}
