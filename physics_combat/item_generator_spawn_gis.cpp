// The script keywords that spawn through the hub's pools and the room's run-time kinds: tumbleweeds,
// falling rocks, borrowed hitboxes and world-map foes.
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/direction.h"
#include "core/enemy_kinds.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;

// Takes the call so that the error can name the keyword, which is argument 0.
ItemGenerator& Hub(const Call& c) {
  if (!QM2::item_gen) throw std::logic_error("GIS '" + c.args[0] + "' needs the spawn hub");
  return *QM2::item_gen;
}

// Turns the script's place into a point. Text other than the two player words is parsed as a fixed
// position and p is then ignored; the player words search upward from p for a ceiling.
eng::Vec3 RockDropPoint(const std::string& where, eng::Vec3 p) {
  if (where != "at_vizu" && where != "near_vizu") return gis::ParseVec(where);
  // The near variant shifts x by 10 * Value() - 5: a roll of 0.5 gives no shift and 0.9 gives 4 to
  // the right.
  const float x = where == "at_vizu" ? p.x : p.x + (10.f * eng::engine().random().Value() - 5.f);
  // The ray goes up at most 20 units and sees only ground. A ceiling at y 12 gives a drop point at
  // y 11, one unit below it, so that the rock starts in the open.
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({x, p.y}, {0, 1}, 20.f, GL::mask_GROUND);
  if (hit) return {hit.point.x, hit.point.y - 1.f, 0};
  return {p.x, p.y + (where == "at_vizu" ? 20.f : 19.f), 0};
}

// A falling rock over the player or at a position: up to three tries for a drop point outside the
// ground, else nothing.
void DropRock(const Call& c, ProjectileLogic::PROJECTILE_TYPE type) {
  const std::string& where = Arg(c.args, 1);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // Fetched on every attempt, even for a fixed position, so the keyword needs the player in all
    // its forms.
    eng::Transform* vizu = VizuPositionHelper::GetVizuTransform();
    if (!vizu) throw std::logic_error("GIS '" + c.args[0] + "' needs the player");
    const eng::Vec3 drop = RockDropPoint(where, vizu->position());
    // A point inside the ground uses up one attempt. near_vizu rolls a new x on the next one,
    // while a fixed position is simply tested again; after the third failure the function ends
    // without an error.
    if (eng::Physics2D::OverlapPoint({drop.x, drop.y}, GL::mask_GROUND)) continue;
    if (QM2::services.particles)
      QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, drop, 1, {1, 1},
                                                       DIRECTION::UP, std::string("c99e8b"), false);
    // The cloud and the rock share the same drop point. The rock is thrown straight down,
    // direction {0, -1}, and turned to a random angle.
    Hub(c)
        .SummonProjectile(drop)
        ->SetProjectileType(type, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -1}, 270.f, -20.f, -15.f, true,
                      5.f, 0.f)
        ->OuterMod_SpriteAngle(eng::engine().random().Range(0.f, 360.f));
    return;
  }
}

// HIT: a borrowed hitbox with a copy of a named attack; an unknown option fails after the attack
// was looked up and before anything is borrowed.
void Hit(const Call& c) {
  const eng::Vec3 at = gis::ParseVec(Arg(c.args, 1));
  // Held by value, so the kb_force and kb_angle overrides below change this one hit and leave the
  // table entry as it was.
  Hitbox_AttackStat attack = ItemGenerator::TableAt(DB::AT_map, Arg(c.args, 2));
  // Defaults for a call without options: a 1 by 1 box that lasts 0.1 and belongs to the enemy
  // side.
  eng::Vec2 size{1, 1};
  float duration = 0.1f;
  auto team = Hitbox_TEAM_ORIENTATION::ENEMY;
  for (size_t i = 3; i < c.args.size(); ++i) {
    const gis::NamedOption o = gis::ReadNamedOption(c.args[i]);
    if (o.key == "kb_force") {
      attack.knock_back_force = eng::ParseFloat(o.value);
    } else if (o.key == "kb_angle") {
      attack.knock_back_angle = eng::ParseFloat(o.value);
    } else if (o.key == "size") {
      // The size is written as a vector like a position; its z is dropped.
      const eng::Vec3 v = gis::ParseVec(o.value);
      size = {v.x, v.y};
    } else if (o.key == "duration") {
      duration = eng::ParseFloat(o.value);
    } else if (o.key == "orientation") {
      team = qm::ParseEnumName<Hitbox_TEAM_ORIENTATION>(o.value, Hitbox_TEAM_ORIENTATION_names);
    } else {
      throw std::invalid_argument("Malformed specification of a 'HIT' GIS command");
    }
  }
  Hub(c).BorrowHitbox(duration, true, at, size, attack, nullptr, team, 0.f);
}

}  // namespace

// Called at the end of RegisterSpawnKeywords, but guarded by its own first keyword, so it can also
// be called alone or twice. The handlers given to AddKeywordGoingOn return nothing, unlike the
// bool handlers given to AddKeyword.
void ItemGenerator::RegisterRuntimeSpawnKeywords() {
  if (GisInterpreter::HasKeyword("SPAWN_tumbleweed")) return;
  GisInterpreter::AddKeywordGoingOn("SPAWN_tumbleweed", [](const Call& c) {
    const eng::Vec3 at = gis::ParseVec(Arg(c.args, 1));
    const DIRECTION dir = qm::ParseEnumName<DIRECTION>(Arg(c.args, 2), DIRECTION_names);
    // Position and direction take arguments 1 and 2, so the script passed to Initialize starts at
    // argument 3 and has to come last.
    const std::string destroy = GisInterpreter::PackScript(c.args, 3, "GIS_PACK,");
    // The object is created only after all arguments are parsed; a bad direction name throws
    // before anything exists in the room.
    eng::Object& o =
        GisInterpreter::SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_TUMBLEWEED, at, c.args[0]);
    FoeLogic<FruitLogic>(o).Initialize(3, "", "", destroy, dir);
  });
  // Both rock keywords share DropRock and differ only in the projectile type.
  GisInterpreter::AddKeywordGoingOn(
      "SPAWN_rock", [](const Call& c) { DropRock(c, ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK); });
  GisInterpreter::AddKeywordGoingOn(
      "SPAWN_rock2", [](const Call& c) { DropRock(c, ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK_2); });
  GisInterpreter::AddKeywordGoingOn("HIT", Hit);
  // This keyword and the chaser one below make the same call; only the first flag differs.
  GisInterpreter::AddKeywordGoingOn("SPAWN_world_foe", [](const Call& c) {
    Hub(c).GIS_SummonWorldMapFoe(false, gis::ParseVec(Arg(c.args, 1)));
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_world_foe_chaser", [](const Call& c) {
    Hub(c).GIS_SummonWorldMapFoe(true, gis::ParseVec(Arg(c.args, 1)));
  });
}
