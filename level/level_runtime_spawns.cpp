// Objects spawned while a room is played: the run-time kinds and the two script commands that spawn
// foes directly ("SPAWN_enemy", "SPAWN_enemy_at_pos").
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"

namespace {

using RT = LevelBuildLogic_RUNTIME_OBJ;
using WHAT = BoxLogic_WHAT;

// What one run-time kind takes: a template, or a liftable of a kind (no template), or nothing.
struct RuntimeKind {
  const char* template_name;  // nullptr for a liftable or nothing
  WHAT liftable;              // NONE: not a liftable
};

// CreateObjectAtRuntime indexes this table with the numeric value of the enum, so the rows must
// stay in the enum's order, as the names at the right show. A kind inserted in the enum needs its
// row at the same place and a larger array size; a row left out at the end would be zero-filled by
// the language without an error.
constexpr std::array<RuntimeKind, 39> kRuntimeKinds{{
    {"PuzzleFruit", WHAT::NONE},            // Q1_DURI_FRUIT
    {"PuzzleFruit", WHAT::NONE},            // Q1_CACTI_BOMB
    {"PuzzleFruit", WHAT::NONE},            // Q1_WRECKER_BOMB
    {"EnemyCrawler", WHAT::NONE},           // Q1_CRAWLER_BUG
    {"EnemyViking", WHAT::NONE},            // Q1_VIKING
    {"EnemyNinja", WHAT::NONE},             // Q1_NINJA
    {"EnemySpearKnight", WHAT::NONE},       // Q1_SPEARKNIGHT
    {"EnemyBorg", WHAT::NONE},              // Q1_BORG
    {"EnemyTroll", WHAT::NONE},             // Q1_TROLL
    {"EnemyHarpy", WHAT::NONE},             // Q1_HARPY
    {"EnemyBowKnight", WHAT::NONE},         // Q1_BOWKNIGHT
    {"EnemySlime", WHAT::NONE},             // Q1_SLIME
    {"PuzzleMakeShiftOWP", WHAT::NONE},     // Q1_DUG_ROCK
    {"EnemyMine", WHAT::NONE},              // Q1_FLYING_MINE
    {"EnemyRobotFlyer", WHAT::NONE},        // Q1_FLYING_SCRAPPER
    {"EnemyRobotFlyer", WHAT::NONE},        // Q1_BEAM_DRONE
    {"EnemyMine", WHAT::NONE},              // Q1_ROLLO_MINE
    {"EnemyTurret", WHAT::NONE},            // Q1_EASY_TURRET
    {"EnemyRobotFlyer", WHAT::NONE},        // Q1_BIT_BOT
    {"EnemyRobotFlyer", WHAT::NONE},        // Q1_SAW_BOT
    {nullptr, WHAT::Q1_VIZU_BOMB},          // Q1_VIZU_BOMB
    {nullptr, WHAT::NONE},                  // Q1_REMOTE_BOMB: nothing
    {"EnemyZombot", WHAT::NONE},            // Q1_ZOMBOT
    {"EnemyCreep", WHAT::NONE},             // Q1_CREEP
    {"EnemyTentacle", WHAT::NONE},          // Q1_TENTACLE
    {"PuzzleMassChecker", WHAT::NONE},      // Q1_FLAG
    {"PuzzleFruit", WHAT::NONE},            // Q1_TUMBLEWEED
    {"EnemyVarmint", WHAT::NONE},           // Q1_KRILL
    {"EnemyVarmint", WHAT::NONE},           // Q1_AVIAD
    {"PuzzleAnimalLifeSmall", WHAT::NONE},  // Q1_BIRD
    {nullptr, WHAT::Q2_DANDY_ATTACHED},     // Q2_DANDY_ATTACHED
    {nullptr, WHAT::Q1_WOOD_S},             // Q1_WOOD_S
    {nullptr, WHAT::Q1_SPHERE_POT_S},       // Q1_SPHERE_POT_S
    {nullptr, WHAT::Q1_WOOD_L},             // Q1_WOOD_L
    {nullptr, WHAT::Q1_SCRAP_L},            // Q1_SCRAP_L
    {nullptr, WHAT::Q1_METAL_L},            // Q1_METAL_L
    {"EnemyShootTarget", WHAT::NONE},       // Q1_TARGET
    {"EnemyVarmint", WHAT::NONE},           // Q1_SHIELD_DRONE
    {nullptr, WHAT::Q1_BATTERY},            // TEST_BATTERY
}};

// Looks the builder up anew for each command, because the keywords are registered once while the
// builder in the scene may change. A missing builder and one of another class both give a null
// cast and end in the same error.
LevelBuildLogic& Builder() {
  auto* b = dynamic_cast<LevelBuildLogic*>(QM2::level_builder);
  if (!b) throw std::logic_error("A spawn command needs the level builder in the scene");
  return *b;
}

// Argument 0 is the command itself, so the foe's type is argument 1. The returned reference points
// into args and is valid only as long as that list is.
const std::string& Arg(const std::vector<std::string>& args, size_t i, const char* command) {
  if (i >= args.size())
    throw std::out_of_range(std::string("GIS '") + command + "' needs the foe's level type as argument " +
                            std::to_string(i));
  return args[i];
}

}  // namespace

void LevelBuildLogic::_RegisterSpawnKeywords() {
  // Both keywords are added in one go, so finding the first means the second is there too.
  if (GisInterpreter::HasKeyword("SPAWN_enemy")) return;
  GisInterpreter::AddKeyword("SPAWN_enemy", [](const GisInterpreter::Call& c) {
    Builder().GIS_CreateEnemyDeprec(c.args);
    return true;
  });
  GisInterpreter::AddKeyword("SPAWN_enemy_at_pos", [](const GisInterpreter::Call& c) {
    Builder().GIS_CreateEnemyAtPosition(c.args, c.spawn_position);
    return true;
  });
}

// Returns null for a value outside the table and for a kind without a row content, so callers must
// test the result. Several kinds share a template, for example Q1_VIKING has its own but
// Q1_SAW_BOT and Q1_BIT_BOT both yield "EnemyRobotFlyer"; what tells such kinds apart is not set
// here.
eng::Object* LevelBuildLogic::CreateObjectAtRuntime(RUNTIME_OBJ kind, eng::Vec3 position, DIRECTION /*dir*/) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= static_cast<int>(kRuntimeKinds.size())) return nullptr;
  const RuntimeKind& k = kRuntimeKinds[static_cast<size_t>(index)];
  // The template is tested first, so a row with both a template and a liftable would never reach
  // the liftable branch.
  if (k.template_name) return _SpawnObjectAndPoolDuringRuntime(k.template_name, position);
  // Q1_REMOTE_BOMB ends here: its row has neither a template nor a liftable.
  if (k.liftable == WHAT::NONE) return nullptr;
  BoxLogic* box = _TakeLiftable(k.liftable, position, 0.f, "", "", false, 0);
  // The battery rolls on its circle; every other kind stands on its box.
  eng::Collider2D* c = nullptr;
  if (kind == RUNTIME_OBJ::TEST_BATTERY)
    c = box->GetComponent<eng::CircleCollider2D>();
  else
    c = box->GetComponent<eng::BoxCollider2D>();
  // The liftable joins a room whose one-way platforms already exist, so its collider has to be
  // matched with them now. It must be the collider the object really rests on, hence the choice
  // above.
  _ResolveNewOWPCollider(c);
  return box->object();
}

// Knows two types, "q1_slime" and "q1_drake"; any other is ignored without an error, while a
// missing type throws. The foe appears at the origin, and the type's script set-up then gets the
// whole argument list, command included.
void LevelBuildLogic::GIS_CreateEnemyDeprec(const std::vector<std::string>& args) {
  const std::string& type = Arg(args, 1, "SPAWN_enemy");
  const char* template_name = type == "q1_slime" ? "EnemySlime" : type == "q1_drake" ? "EnemyDrake" : nullptr;
  if (!template_name) return;
  eng::Object* foe = _SpawnObjectAndPoolDuringRuntime(template_name, {0, 0, 0});
  // Without a script set-up for the type the foe stays as the pool delivered it, at the origin.
  if (const EnemyKinds::ScriptSetUp* set_up = enemy_kinds.FindScriptSetUp(type)) (*set_up)(*foe, args);
}

void LevelBuildLogic::GIS_CreateEnemyAtPosition(const std::vector<std::string>& args, eng::Vec3 position) {
  // Only "q1_toad" is handled; other types do nothing. The test comes before the spawn, so no
  // pooled object is taken for them.
  if (Arg(args, 1, "SPAWN_enemy_at_pos") != "q1_toad") return;
  eng::Object* toad = _SpawnObjectAndPoolDuringRuntime("EnemyGreenToad", position);
  EnemySettings s;
  s.type = "q1_toad";
  // The script for the toad's defeat is optional: with three arguments it is the last one, with
  // two the setting keeps its default.
  if (args.size() >= 3) s.defeated_GIS = args[2];
  eng::Transform* player = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  // Turns the toad towards the player. A toad at x 10 faces right if the player is at 14, and left
  // if the player is at 6, at exactly 10 or absent.
  s.face_right = player && position.x < player->position().x;
  s.initial_behavior = "aggroed";
  // Uses the set-up that takes EnemySettings, not the script one that takes raw arguments, which
  // is why the settings are filled in by hand above.
  if (const EnemyKinds::SetUp* set_up = enemy_kinds.Find(s.type)) (*set_up)(*toad, s);
}
