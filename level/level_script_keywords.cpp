// The script keywords that read the room's packs and pools.
#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "level/level_build_logic.h"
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
}
