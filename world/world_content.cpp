/*
 * Registers what the level builder needs to place the world objects: templates that assemble an
 * object from its components and children, and set-up functions, keyed by puzzle kind, that pass
 * the level's settings to the component. RegisterWorldContent is the entry point; it adds the
 * script keywords, installs the animated tiles' event handler, registers the templates and
 * finishes with the set-ups. The two halves meet at placement: a set-up fetches its component from
 * the object it is handed, so the template for that kind must have added it. Guards on names
 * already present make repeated calls harmless.
 */
#include "world/world_content.h"

#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "level/terrain_logic.h"
#include "physics_combat/hurtbox.h"
#include "world/conveyer_logic.h"
#include "world/funnel_start.h"
#include "world/hit_switch_logic.h"
#include "world/lift_door_logic.h"
#include "world/makeshift_owp_logic.h"
#include "world/mass_checker_logic.h"
#include "world/moving_ladder_logic.h"
#include "world/puzzles/puzzle_content.h"
#include "world/recycler_logic.h"
#include "world/solid_wall_logic.h"
#include "world/spawner_logic.h"
#include "world/trap_shooter_logic.h"

namespace world {

namespace {

// Registers a builder under a name only if that name is free, so the first registration wins and a
// later factory for the same name is dropped.
void Template(eng::Templates& t, const char* name, eng::Templates::Builder factory) {
  if (!t.Has(name)) t.Register(name, std::move(factory));
}

// The puzzle kinds whose components live here, with their set-up arguments in order.
void RegisterPuzzleSetUps() {
  // The first kind stands for the whole batch: once "p_hitswitch" is present, none of the kinds
  // below is added. It must therefore stay in this function along with the rest.
  if (LevelBuildLogic::HasPuzzleSetUp("p_hitswitch")) return;
  // Passes on the result of InitializeHitSwitch, where the other set-ups return a fixed value.
  // GetComponent is used unchecked here and below, so an object without the component would crash.
  LevelBuildLogic::AddPuzzleSetUp("p_hitswitch", [](eng::Object* o, const PuzzleObjectSettings& s) {
    return o->GetComponent<HitSwitchLogic>()->InitializeHitSwitch(
        s.profile, s.puzzle_id, s.initial_state, s.angle, s.spd, s.GIS, s.sort, s.trigger_once, s.all_bright,
        s.instruction);
  });
  LevelBuildLogic::AddPuzzleSetUp("p_liftdoor", [](eng::Object* o, const PuzzleObjectSettings& s) {
    auto* lift = o->GetComponent<LiftDoorLogic>();
    lift->InitializeLiftDoor(s.profile, s.puzzle_id, s.instruction, s.spd, s.ql, s.sort, s.initial_state,
                             s.all_bright);
    // Binding comes after the initialisation and only when the level gives one; an empty binding
    // leaves the lift unbound.
    if (!s.binding.empty()) lift->Bind(s.binding);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_conveyor", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<ConveyerLogic>()->Initialize(s.profile, s.puzzle_id, s.spd, s.dir, s.instruction);
    return true;
  });
  // The spawner takes the shared speed setting as a whole number; the cast drops the fraction, so
  // 2.9 arrives as 2.
  LevelBuildLogic::AddPuzzleSetUp("p_spawner", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<SpawnerLogic>()->Initialize(s.profile, s.puzzle_id, s.instruction,
                                                static_cast<int>(s.spd), s.all_bright);
    return true;
  });
  // A statue profile facing other than left or right makes this call throw, and a non-zero
  // initial_state silences the trap.
  LevelBuildLogic::AddPuzzleSetUp("p_trapshooter", [](eng::Object* o, const PuzzleObjectSettings& s) {
    o->GetComponent<TrapShooterLogic>()->InitializeShooterLogic(s.profile, s.dir, s.puzzle_id, s.object_code,
                                                                s.initial_state);
    return true;
  });
  // This kind and the next four all configure a MassCheckerLogic, each through its own
  // initialiser. The argument order differs between them: the weight switch takes GIS before
  // instruction, the two laser kinds take instruction first.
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
  // The platform kind uses the one-way platform component, switched to falling by this call.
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

// Each step may be repeated: the keywords, templates and set-ups check for an earlier
// registration.
void RegisterWorldContent(eng::Engine& e) {
  RegisterWorldSpawnKeywords();
  RegisterAnimatedTileKeywords();
  // A static pointer through which the tile code reaches the world's handler; a repeat call stores
  // the same function again.
  AnimatedTileLogic::sprite_event_handler = &AnimatedTileSpriteEvent;
  eng::Templates& t = e.templates();
  // A door: the trigger box and the logic on the root; the graphic a child with the door animator
  // ("anim") and the forwarder of its animation events.
  Template(t, FunnelStart::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(FunnelStart::kTemplate);
    o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    eng::Object* graphic = en.CreateObject("Graphic", &o->transform());
    graphic->AddComponent<eng::SpriteRenderer>()->SetSortingLayerName("game_objects");
    graphic->AddComponent<eng::Animator>()->SetController("door");
    graphic->AddComponent<SpriteEventScript>();
    // Added last, so the trigger box and the graphic child already exist when the component joins
    // the object.
    o->AddComponent<FunnelStart>();
    return o;
  });
  // The other puzzle elements: a root with the component (and a one-way edge for the platform).
  // A lift door or elevator: the solid box and its ground material, two child sprites (back, front).
  Template(t, LiftDoorLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(LiftDoorLogic::kTemplate);
    o->SetLayer(GL::num_layer_GROUND);
    o->AddComponent<eng::BoxCollider2D>();
    o->AddComponent<TerrainLogic>();
    // Both sprites share one sorting layer, and the gap between 35 and 55 leaves room for things
    // drawn inside the lift: a sprite of order 40 on that layer appears in front of the back and
    // behind the front.
    for (auto [name, order] : {std::pair{"Back", 35}, std::pair{"Front", 55}}) {
      auto* sprite = en.CreateObject(name, &o->transform())->AddComponent<eng::SpriteRenderer>();
      sprite->SetSortingLayerName("game_objects");
      sprite->SetSortingOrder(order);
    }
    o->AddComponent<LiftDoorLogic>();
    return o;
  });
  // A conveyor belt: the surface box and its ground material, the belt sprite with its animator.
  Template(t, ConveyerLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(ConveyerLogic::kTemplate);
    o->SetLayer(GL::num_layer_GROUND);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({5, 1});
    // The belt's ground material is fixed to metal here, while the lift door keeps the default of
    // TerrainLogic.
    o->AddComponent<TerrainLogic>()->terrain_type = TerrainLogic::TERRAIN_TYPE::METAL;
    eng::Object* graphic = en.CreateObject("Graphic", &o->transform());
    graphic->AddComponent<eng::SpriteRenderer>();
    graphic->AddComponent<eng::Animator>()->SetController("conveyor");
    o->AddComponent<ConveyerLogic>();
    return o;
  });
  // The recycler: its base, intake, chute, the sold item's picture, the status light and the price.
  Template(t, "PuzzleRecycler", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("PuzzleRecycler");
    // All five parts share one layer and order, so sorting order alone does not decide which of
    // them covers another.
    for (const char* part : {"Base", "Sucker", "Chute", "SoldItem", "Light"}) {
      auto* sprite = en.CreateObject(part, &o->transform())->AddComponent<eng::SpriteRenderer>();
      sprite->SetSortingLayerName("bg_tiles");
      sprite->SetSortingOrder(40);
    }
    // Find looks the children up by the names in the list above and its result is used at once, so
    // renaming a part means changing it here too. Base and SoldItem get no offset.
    o->transform().Find("Sucker")->SetLocalPosition({-0.8425f, 0.75f, 0});
    o->transform().Find("Chute")->SetLocalPosition({2.21f, -0.36f, 0});
    // Cyan at 70 percent opacity, until other code recolours it.
    o->transform().Find("Light")->object()->GetComponent<eng::SpriteRenderer>()->SetColor({0, 1, 1, 0.7f});
    eng::Object* price = en.CreateObject("Price", &o->transform());
    price->transform().SetLocalPosition({0, 1.5f, 0});
    // Placeholder text, shown until a price is set.
    price->AddComponent<eng::RichText>()->SetText("--");
    o->AddComponent<RecyclerLogic>();
    return o;
  });
  RegisterMovingLadderTemplate(e);    // "MovingLadder", placed as "moving_ladder"
  // The ladder also needs an entry in the level builder's table of object kinds, because it is
  // placed as an object of its own and has no set-up among the puzzle kinds above.
  RegisterMovingLadderKind(LevelBuildLogic::ObjectKinds());
  RegisterMakeShiftOWPContent(e);     // "PuzzleMakeShiftOWP"
  RegisterPuzzleElementTemplates(e);  // switches, walls, mass checkers, traps and spawners
  // The set-ups only store functions that run when a puzzle object is placed, so they do not
  // depend on the templates registered before them.
  RegisterPuzzleSetUps();
}

}  // namespace world
