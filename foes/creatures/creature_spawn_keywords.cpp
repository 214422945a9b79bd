// The script keywords that create creature foes at run time: crawler bugs, harpies and krill. Every
// argument is read before the foe is taken from its pool.
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/enum_parse.h"
#include "engine/core/numtext.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/creature_foes.h"
#include "foes/creatures/harpy_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;
using RT = LevelBuildLogic_RUNTIME_OBJ;
using gis::Arg;

}  // namespace

// Each keyword handler turns its script arguments into a running foe in the same way: it parses
// the position and the kind's own options, asks SpawnAtRuntimeWith for an object of the wanted
// class at that position, and calls that class's set-up on the reference it gets back. The three
// foes differ in their options and in which set-up method receives them.
void RegisterCreatureSpawnKeywords() {
  // One keyword stands for the whole set: once SPAWN_bug is known, a further call adds none of the
  // three.
  if (GisInterpreter::HasKeyword("SPAWN_bug")) return;
  // The bug's position is argument 2, after its type.
  GisInterpreter::AddKeywordGoingOn("SPAWN_bug", [](const Call& c) {
    const std::string& type = Arg(c.args, 1);
    const eng::Vec3 at = gis::ParseVec(Arg(c.args, 2));
    // Arguments 3 to 5 are optional and go by count: with three arguments the bug gets 3.5
    // seconds, zero velocity and no extra text.
    const float seconds = c.args.size() > 3 ? eng::ParseFloat(c.args[3]) : 3.5f;
    eng::Vec2 velocity{0, 0};
    if (c.args.size() > 4) {
      const eng::Vec3 v = gis::ParseVec(c.args[4]);
      // The velocity is written as a script vector, but its z is dropped.
      velocity = {v.x, v.y};
    }
    const std::optional<std::string> extra =
        c.args.size() > 5 ? std::optional<std::string>(c.args[5]) : std::nullopt;
    GisInterpreter::SpawnAtRuntimeWith<CrawlerLogic>(RT::Q1_CRAWLER_BUG, at, c.args[0])
        .GIS_Initialize(type, seconds, velocity, extra);
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_harpy", [](const Call& c) {
    const eng::Vec3 at = gis::ParseVec(Arg(c.args, 1));
    const std::string defeat = "GIS_PAK," + Arg(c.args, 2);
    const int life_bar = eng::ParseInt(Arg(c.args, 3));
    HarpyLogic& harpy = GisInterpreter::SpawnAtRuntimeWith<HarpyLogic>(RT::Q1_HARPY, at, c.args[0]);
    harpy.InitializeHarpy(false, "", defeat, "", "fg_tiles,-1");
    harpy.AdditionalGisInit(life_bar);
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_krill", [](const Call& c) {
    const eng::Vec3 at = gis::ParseVec(Arg(c.args, 1));
    const DIRECTION dir = qm::ParseEnumName<DIRECTION>(Arg(c.args, 2), DIRECTION_names);
    GisInterpreter::SpawnAtRuntimeWith<VarmintLogic>(RT::Q1_KRILL, at, c.args[0]).InitializeKrill(dir);
  });
}
