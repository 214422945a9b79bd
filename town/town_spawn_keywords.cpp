// The script keywords that create the town's run-time objects: shooting targets and free birds.
#include <string>

#include "core/enemy_kinds.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"
#include "town/animal_life_small_logic.h"
#include "town/shoot_target_logic.h"
#include "town/town_content.h"

void RegisterTownSpawnKeywords() {
  if (GisInterpreter::HasKeyword("SPAWN_target")) return;
  // The target is made at the origin and placed by its moves.
  GisInterpreter::AddKeyword("SPAWN_target", [](const GisInterpreter::Call& c) {
    eng::Object& o =
        GisInterpreter::SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_TARGET, {0, 0, 0}, c.args[0]);
    FoeLogic<ShootTargetLogic>(o).GIS_InitializeTarget(c.args);
    return true;
  });
  GisInterpreter::AddKeyword("SPAWN_bird", [](const GisInterpreter::Call& c) {
    const eng::Vec3 at = gis::ParseVec(gis::Arg(c.args, 1));
    eng::Object& o = GisInterpreter::SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_BIRD, at, c.args[0]);
    FoeLogic<AnimalLifeSmallLogic>(o).InitializeFreeBird("fly_right", std::nullopt, "", "fg_tiles,102");
    return true;
  });
}
