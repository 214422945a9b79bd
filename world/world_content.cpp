#include "world/world_content.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "physics_combat/hurtbox.h"
#include "world/conveyer_logic.h"
#include "world/funnel_start.h"
#include "world/hit_switch_logic.h"
#include "world/lift_door_logic.h"
#include "world/makeshift_owp_logic.h"
#include "world/mass_checker_logic.h"
#include "world/puzzles/puzzle_content.h"
#include "world/recycler_logic.h"
#include "world/solid_wall_logic.h"
#include "world/spawner_logic.h"
#include "world/trap_shooter_logic.h"

namespace world {

namespace {

void Template(eng::Templates& t, const char* name, eng::Templates::Builder factory) {
  if (!t.Has(name)) t.Register(name, std::move(factory));
}

template <class T>
void Simple(eng::Templates& t, const char* name) {
  Template(t, name, [name](eng::Engine& en) {
    eng::Object* o = en.CreateObject(name);
    o->AddComponent<T>();
    return o;
  });
}

// The puzzle kinds whose components live here, with their set-up arguments in order.
void RegisterPuzzleSetUps() {
  if (LevelBuildLogic::HasPuzzleSetUp("p_hitswitch")) return;
  LevelBuildLogic::AddPuzzleSetUp("p_hitswitch", [](eng::Object* o, const PuzzleObjectSettings& s) {
    return o->GetComponent<HitSwitchLogic>()->InitializeHitSwitch(
        s.profile, s.puzzle_id, s.initial_state, s.angle, s.spd, s.GIS, s.sort, s.trigger_once, s.all_bright,
        s.instruction);
  });
  LevelBuildLogic::AddPuzzleSetUp("p_liftdoor", [](eng::Object* o, const PuzzleObjectSettings& s) {
    auto* lift = o->GetComponent<LiftDoorLogic>();
    lift->InitializeLiftDoor(s.profile, s.puzzle_id, s.instruction, s.spd, s.ql, s.sort, s.initial_state,
                             s.all_bright);
    if (!s.binding.empty()) lift->Bind(s.binding);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_conveyor", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<ConveyerLogic>()->Initialize(s.profile, s.puzzle_id, s.spd, s.dir, s.instruction);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_spawner", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<SpawnerLogic>()->Initialize(s.profile, s.puzzle_id, s.instruction,
                                                static_cast<int>(s.spd), s.all_bright);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_trapshooter", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<TrapShooterLogic>()->InitializeShooterLogic(s.profile, s.dir, s.puzzle_id, s.object_code,
                                                                s.initial_state);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_weightswitch", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MassCheckerLogic>()->InitializeWeightSwitch(
        s.profile, s.puzzle_id, s.GIS, s.instruction, s.ql, s.object_code, s.trigger_once, s.dir, s.sort);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_tripwire", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MassCheckerLogic>()->InitializeTripWire(s.outline, s.puzzle_id, s.GIS, s.object_code);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_triplaser", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MassCheckerLogic>()->InitializeLaserLine(s.outline, s.puzzle_id, s.instruction, s.GIS,
                                                             s.object_code, s.trigger_once);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_triplaserblock", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MassCheckerLogic>()->InitializeLaserBlock(s.width, s.height, s.puzzle_id, s.instruction,
                                                              s.GIS, s.object_code, s.trigger_once);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_flag", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MassCheckerLogic>()->InitializeFlag(s.GIS);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_fallingplatform", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<MakeShiftOWPLogic>()->SetFallingPlatform(s.profile, s.dir, s.object_code);
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_recycler", [](eng::Object* o, const PuzzleObjectSettings&) {
    o->GetComponent<RecyclerLogic>()->Initialize();
    return false;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_solidwall", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<SolidWallLogic>()->InitializeSolidWall(s.profile, s.puzzle_id, s.initial_state, s.GIS,
                                                           s.sort, s.all_bright);
    return true;
  });
}

}  // namespace

void RegisterWorldContent(eng::Engine& e) {
  RegisterWorldSpawnKeywords();
  RegisterAnimatedTileKeywords();
  eng::Templates& t = e.templates();
  Template(t, "Door", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("Door");
    o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    o->AddComponent<FunnelStart>();
    return o;
  });
  // The other puzzle elements: a root with the component (and a one-way edge for the platform).
  Simple<LiftDoorLogic>(t, "PuzzleLiftDoor");
  Simple<ConveyerLogic>(t, "PuzzleConveyor");
  Simple<RecyclerLogic>(t, "PuzzleRecycler");
  RegisterMakeShiftOWPContent(e);     // "PuzzleMakeShiftOWP"
  RegisterPuzzleElementTemplates(e);  // switches, walls, mass checkers, traps and spawners
  RegisterPuzzleSetUps();
}

}  // namespace world
