// The puzzle elements' object templates.
#include "world/puzzles/puzzle_content.h"

#include <string>

#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "world/hit_switch_logic.h"
#include "world/mass_checker_logic.h"
#include "world/solid_wall_logic.h"
#include "world/spawner_logic.h"
#include "world/trap_shooter_logic.h"

namespace world {

namespace {

using Fill = void (*)(eng::Engine&, eng::Object&);

// Registers one named recipe per puzzle element, which the engine runs to build a fresh object.
// Each recipe adds the colliders it needs, the child that draws the element and, where it can be
// struck, a child hurtbox, and then the logic component. Children come before the logic because
// the logic looks them up on its own object. A name that is already registered is left alone, so
// registering twice changes nothing.
void Template(eng::Engine& e, const char* name, Fill fill) {
  if (e.templates().Has(name)) return;
  // The recipe keeps the bare `name` pointer and runs later, so the text must outlive the
  // registration; the string literals passed below do.
  e.templates().Register(name, [name, fill](eng::Engine& en) {
    eng::Object* o = en.CreateObject(name);
    fill(en, *o);
    return o;
  });
}

// The child that draws the element: a renderer and, when the controller is in the data folder, an
// animator driven by "anim".
eng::Object* Graphic(eng::Engine& e, eng::Object& root, const char* controller) {
  eng::Object* g = e.CreateObject("Sprite", &root.transform());
  g->AddComponent<eng::SpriteRenderer>();
  // The animator is added even when its controller file is missing, so code that looks for one
  // still finds it. For "puzzle_wall" the file tested is "Anim/puzzle_wall.json".
  auto* anim = g->AddComponent<eng::Animator>();
  const std::string path = std::string("Anim/") + controller + ".json";
  if (e.resources().Exists(path)) anim->SetController(controller);
  return g;
}

// The child hurtbox, owned by the root's logic (add the logic after this).
Hurtbox* ChildHurtbox(eng::Engine& e, eng::Object& root) {
  eng::Object* hurt = e.CreateObject("Hurtbox", &root.transform());
  // Starts on the ignore layer; the hit switch moves its own hurtbox to the hurtbox layer.
  hurt->SetLayer(GL::num_layer_IGNORE);
  hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  auto* hurtbox = hurt->AddComponent<Hurtbox>();
  hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
  return hurtbox;
}

}  // namespace

void RegisterPuzzleElementTemplates(eng::Engine& e) {
  Template(e, "PuzzleHitSwitch", [](eng::Engine& en, eng::Object& o) {
    o.SetLayer(GL::num_layer_GROUND);
    o.AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    Graphic(en, o, "puzzle_hit_switch");
    en.CreateObject("Highlight", &o.transform())->AddComponent<eng::SpriteRenderer>();
    Hurtbox* hurtbox = ChildHurtbox(en, o);
    hurtbox->object()->SetLayer(GL::num_layer_HURTBOX);  // a switch is there to be struck
    o.AddComponent<HitSwitchLogic>();
    // Ties the child hurtbox to the root that carries the logic, once that logic has been added.
    hurtbox->SetLogicHolder(&o.transform());
  });
  Template(e, "PuzzleSolidWall", [](eng::Engine& en, eng::Object& o) {
    o.AddComponent<eng::BoxCollider2D>();
    o.AddComponent<eng::EdgeCollider2D>()->SetOneWay(true);
    Graphic(en, o, "puzzle_wall");
    Hurtbox* hurtbox = ChildHurtbox(en, o);
    hurtbox->SetColliderSize({3, 1}, {0, 0});
    o.AddComponent<SolidWallLogic>();
    hurtbox->SetLogicHolder(&o.transform());
  });
  Template(e, "PuzzleMassChecker", [](eng::Engine& en, eng::Object& o) {
    Graphic(en, o, "puzzle_mass_checker");
    // Has no collider of its own: the logic finds what touches it by area and line queries.
    o.AddComponent<MassCheckerLogic>();
  });
  Template(e, "PuzzleTrapShooter", [](eng::Engine& en, eng::Object& o) {
    Graphic(en, o, "puzzle_trap_shooter");
    Hurtbox* hurtbox = ChildHurtbox(en, o);
    // Its `Awake` searches the children for the hurtbox and the sprite, so both are made above.
    o.AddComponent<TrapShooterLogic>();
    hurtbox->SetLogicHolder(&o.transform());
  });
  Template(e, "PuzzleSpawner", [](eng::Engine& en, eng::Object& o) {
    o.SetLayer(GL::num_layer_GROUND);
    o.AddComponent<eng::BoxCollider2D>()->SetEnabled(false);  // the obstructor
    // The event script must sit on the drawing child before `SpawnerLogic` is added: the spawner's
    // `Awake` looks for it there and makes itself the receiver of the animation's events.
    Graphic(en, o, "puzzle_spawner")->AddComponent<SpriteEventScript>();
    o.AddComponent<SpawnerLogic>();
  });
}

}  // namespace world
