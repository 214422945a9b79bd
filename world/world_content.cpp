#include "world/world_content.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "physics_combat/hurtbox.h"
#include "world/funnel_start.h"
#include "world/hit_switch_logic.h"
#include "world/solid_wall_logic.h"

namespace world {

namespace {

void Template(eng::Templates& t, const char* name, eng::Templates::Builder factory) {
  if (!t.Has(name)) t.Register(name, std::move(factory));
}

// The puzzle kinds whose components live here, with their set-up arguments in order.
void RegisterPuzzleSetUps() {
  if (LevelBuildLogic::HasPuzzleSetUp("p_hitswitch")) return;
  LevelBuildLogic::AddPuzzleSetUp("p_hitswitch", [](eng::Object* o, const PuzzleObjectSettings& s) {
    return o->GetComponent<HitSwitchLogic>()->InitializeHitSwitch(
        s.profile, s.puzzle_id, s.initial_state, s.angle, s.spd, s.GIS, s.sort, s.trigger_once, s.all_bright,
        s.instruction);
  });
  LevelBuildLogic::AddPuzzleSetUp("p_solidwall", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<SolidWallLogic>()->InitializeSolidWall(s.profile, s.puzzle_id, s.initial_state, s.GIS,
                                                           s.sort, s.all_bright);
    return true;
  });
}

}  // namespace

void RegisterWorldContent(eng::Engine& e) {
  eng::Templates& t = e.templates();
  Template(t, "Door", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("Door");
    o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    o->AddComponent<FunnelStart>();
    return o;
  });
  Template(t, "PuzzleHitSwitch", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("PuzzleHitSwitch");
    o->SetLayer(GL::num_layer_GROUND);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    eng::Object* hurt = en.CreateObject("Hurtbox", &o->transform());
    hurt->SetLayer(GL::num_layer_IGNORE);
    hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    auto* hurtbox = hurt->AddComponent<Hurtbox>();
    o->AddComponent<HitSwitchLogic>();
    hurtbox->SetLogicHolder(&o->transform());
    return o;
  });
  Template(t, "PuzzleSolidWall", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("PuzzleSolidWall");
    o->AddComponent<eng::BoxCollider2D>();
    o->AddComponent<eng::EdgeCollider2D>()->SetOneWay(true);
    o->AddComponent<SolidWallLogic>();
    return o;
  });
  RegisterPuzzleSetUps();
}

}  // namespace world
