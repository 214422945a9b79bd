// The script keywords that read the room's packs and pools.
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/qm2.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

bool RunPack(const GisInterpreter::Call& c) {
  const int n = gis::ParseInt(gis::Arg(c.args, 1));
  if (n < 0 || n >= LevelBuildLogic::kScriptPacks)
    throw std::out_of_range("GIS '" + c.args[0] + "' names a pack outside the level's packs (0 to " +
                            std::to_string(LevelBuildLogic::kScriptPacks - 1) +
                            "). Culprit: " + std::to_string(n));
  if (!QM2::level_builder) throw std::logic_error("GIS '" + c.args[0] + "' needs the level builder");
  // A copy: the pack may open another room, which empties the table.
  const std::string pack = QM2::level_builder->_GIS_PAK_instruction_map[static_cast<size_t>(n)];
  GisInterpreter::GIS_ProcessInstructions(pack, {0, 0, 0});
  return true;
}

}  // namespace

void LevelBuildLogic::_RegisterScriptKeywords() {
  if (GisInterpreter::HasKeyword("GIS_PAK")) return;
  GisInterpreter::AddKeyword("GIS_PAK", RunPack);
  GisInterpreter::AddKeyword("GIS_PACK", RunPack);
  // A liftable of the room's pool that ignores the room's one-way platforms; "use_all_bright" in
  // argument 4 switches on both the sprite-material override and all-bright lighting.
  GisInterpreter::AddKeyword("SPAWN_liftable", [](const GisInterpreter::Call& c) {
    const eng::Vec3 at = gis::ParseVec(gis::Arg(c.args, 1));
    const auto kind = qm::ParseEnumName<BoxLogic_WHAT>(gis::Arg(c.args, 2), BoxLogic_WHAT_names);
    const std::string destroy = GisInterpreter::PackScript(c.args, 3, "GIS_PACK,");
    const bool all_bright = c.args.size() > 4 && c.args[4] == "use_all_bright";
    auto* builder = dynamic_cast<LevelBuildLogic*>(QM2::level_builder);
    if (!builder) throw std::logic_error("GIS 'SPAWN_liftable' needs the level builder");
    BoxLogic* box = builder->_TakeLiftable(kind, at, 0.f, "", destroy, all_bright, 0);
    builder->_ResolveNewOWPCollider(box->GetComponent<eng::BoxCollider2D>());
    return true;
  });
}
