// The script keywords that spawn through the hub: SPAWN_loot, SPAWN_pickup and SPAWN_explosion.
#include <stdexcept>
#include <string>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/numtext.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

using gis::Arg;

// Looks up the shared spawn hub for each command instead of keeping a reference. A null hub
// becomes a logic_error here, so the handlers below can call it without a check of their own.
ItemGenerator& Hub() {
  if (!QM2::item_gen) throw std::logic_error("A GIS spawn keyword ran without the spawn hub");
  return *QM2::item_gen;
}

}  // namespace

// Argument 1 is the item id and everything from index 2 on is a named option, in any order; a
// repeated key overwrites the earlier value. All options are parsed before the hub is called, so
// an unknown key throws with nothing spawned.
bool ItemGenerator::_GIS_HandleSpawnLoot(const GisInterpreter::Call& call) {
  const int item_id = eng::ParseInt(Arg(call.args, 1));
  int amount = 1;
  bool shiny = false, partial = false, flipped = false;
  eng::Vec3 position = call.spawn_position;
  eng::Vec2 velocity{0, 12.5f};
  std::optional<std::string> pack, mark;
  for (size_t i = 2; i < call.args.size(); ++i) {
    // has_value is not consulted: shiny, partial and flipped are switched on by the key alone,
    // whatever value comes with it.
    const auto [key, value, has_value] = gis::ReadNamedOption(call.args[i]);
    if (key == "amt")
      amount = eng::ParseInt(value);
    else if (key == "shiny")
      shiny = true;
    else if (key == "partial")
      partial = true;
    else if (key == "pos")
      position = gis::ParseVec(value);
    else if (key == "velocity")
      velocity = GL::M_Vec3ToVec2(gis::ParseVec(value));
    else if (key == "flipped")
      flipped = true;
    else if (key == "loot_GIS_PACK")
      pack = std::string(value);
    else if (key == "loot_GIS_MARK_SI")
      mark = std::string(value);
    else
      throw std::invalid_argument("GIS 'SPAWN_loot' command was given invalid input string : " +
                                  std::string(key));
  }
  // Checked after the loop because the two options may come in either order. SpawnLoot receives a
  // single script string, so there is room for only one of them.
  if (pack && mark)
    throw std::invalid_argument("GIS 'SPAWN_loot' command cannot contain two inner GIS commands!");
  std::optional<std::string> collected;
  if (pack)
    collected = "GIS_PACK," + *pack;
  else if (mark)
    collected = "FILE_MARK_SI," + *mark + ",true";
  // flipped is negated on the way in, so that parameter is true unless the script names the
  // option.
  Hub().SpawnLoot(item_id, amount, position, collected, velocity, shiny, partial, !flipped, false, 0.f, 5.f,
                  std::nullopt, false);
  return true;
}

// Class and amount are required at positions 1 and 2, so options start at index 3. Without pos the
// pickups appear at the call's own spawn position.
bool ItemGenerator::_GIS_HandleSpawnPickup(const GisInterpreter::Call& call) {
  const auto pickup_class =
      qm::ParseEnumName<PICKUP_CLASS>(Arg(call.args, 1), PickupLogic_PICKUP_CLASS_names);
  const int amount = eng::ParseInt(Arg(call.args, 2));
  eng::Vec3 position = call.spawn_position;
  bool plat = false;
  for (size_t i = 3; i < call.args.size(); ++i) {
    const auto [key, value, has_value] = gis::ReadNamedOption(call.args[i]);
    if (key == "pos")
      position = gis::ParseVec(value);
    else if (key == "use_plat_coin")
      plat = true;
    // other keys are skipped
  }
  Hub().SpawnPickups(pickup_class, amount, position, plat);
  return true;
}

// The position is a required argument here; unlike the two handlers above, this one does not fall
// back on the call's spawn position.
bool ItemGenerator::_GIS_HandleSpawnExplosion(const GisInterpreter::Call& call) {
  const auto kind = qm::ParseEnumName<COMPLEX_THING>(Arg(call.args, 1), COMPLEX_THING_names);
  Hub().CreateExplosion(kind, gis::ParseVec(Arg(call.args, 2)), false);
  return true;
}

// SPAWN_loot stands for the whole group: once it exists, nothing below runs again, so repeated
// calls are harmless. A new keyword belongs after this guard.
void ItemGenerator::RegisterSpawnKeywords() {
  if (GisInterpreter::HasKeyword("SPAWN_loot")) return;
  GisInterpreter::AddKeyword("SPAWN_loot", &ItemGenerator::_GIS_HandleSpawnLoot);
  GisInterpreter::AddKeyword("SPAWN_pickup", &ItemGenerator::_GIS_HandleSpawnPickup);
  GisInterpreter::AddKeyword("SPAWN_explosion", &ItemGenerator::_GIS_HandleSpawnExplosion);
  RegisterRuntimeSpawnKeywords();
}
