// The script keyword SPAWN_flag: a flag checker that runs a pack of the level when it triggers.
#include <string>

#include "core/enemy_kinds.h"
#include "core/qm2.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"
#include "world/mass_checker_logic.h"
#include "world/world_content.h"

namespace world {

void RegisterWorldSpawnKeywords() {
  if (GisInterpreter::HasKeyword("SPAWN_flag")) return;
  // With a name the flag enters the director's name map, replacing an entry of that name.
  GisInterpreter::AddKeyword("SPAWN_flag", [](const GisInterpreter::Call& c) {
    const eng::Vec3 at = gis::ParseVec(gis::Arg(c.args, 1));
    const std::string script = "GIS_PACK," + gis::Arg(c.args, 2);
    eng::Object& o = GisInterpreter::SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_FLAG, at, c.args[0]);
    FoeLogic<MassCheckerLogic>(o).InitializeFlag(script);
    if (c.args.size() > 3 && QM2::services.director_names)
      (*QM2::services.director_names)[c.args[3]] = &o.transform();
    return true;
  });
}

}  // namespace world
