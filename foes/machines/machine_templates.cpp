// The templates of the turrets, the robot flyers and the megalith: their sprites under a graphic
// parent, their animators and event forwarders, and their hurtboxes and hitboxes.
#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/megalith_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"

namespace {

// Builds the objects that turrets, flyers and megaliths are made from. Each builder starts with a
// root that is switched off, hangs named children on it, and adds the logic component last, when
// its parts are in place. The names and nesting are a contract with the logic classes:
// MegalithLogic::Awake, for one, finds its beam by the path "Graphic/LaserPivot/Laser", so a
// renamed child must be renamed there too.
eng::Object* Child(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec3 local = {}) {
  eng::Object* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  return o;
}

// A null `sprite_name` leaves the renderer empty, for parts whose picture is chosen at set-up.
// Within the layer, a higher order is drawn in front.
eng::SpriteRenderer* Sprite(eng::Object* o, const char* sprite_name, int order) {
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  if (sprite_name) s->SetSpriteByName(sprite_name);
  s->SetSortingLayerName("game_objects");
  s->SetSortingOrder(order);
  return s;
}

// Callers add the sprite renderer first, so the object already has one when the clips are set.
eng::Animator* Animated(eng::Object* o, const char* clips) {
  auto* a = o->AddComponent<eng::Animator>();
  a->SetController(clips);
  return a;
}

// A trigger box on the ignore layer until its owner switches it on.
void AddHurtbox(eng::Engine& e, eng::Transform* parent) {
  eng::Object* hurt = Child(e, "Hurtbox", parent);
  hurt->SetLayer(GL::num_layer_IGNORE);
  hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  hurt->AddComponent<Hurtbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
}

// The root is switched off before it gets children or components, so nothing half built is active
// in the scene.
eng::Object* Root(eng::Engine& e, const char* name) {
  eng::Object* o = e.CreateObject(name);
  o->SetActive(false);
  return o;
}

}  // namespace

void RegisterMachineTemplates(eng::Engine& e) {
  eng::Templates& t = e.templates();
  // Each name is tested first, so registering again on the same engine keeps the existing
  // template.
  if (!t.Has(TurretGunLogic::kTemplate))
    t.Register(TurretGunLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = Root(en, TurretGunLogic::kTemplate);
      eng::Transform* graphic = &Child(en, "Graphic", &o->transform())->transform();
      // Order 41 puts the base in front of the gun (40) and the laser (39), covering whatever part
      // of them lies behind it.
      Sprite(Child(en, "Base", graphic), nullptr, 41);
      eng::Object* gun = Child(en, "Gun", graphic);
      Sprite(gun, "enemy_turret/hard_gun_0", 40);
      Animated(gun, "enemy_turret");
      gun->AddComponent<SpriteEventScript>();
      // The laser's length is its local y scale: its own turn lays its y axis along the barrel
      // (the set-ups place and scale it, they never turn it).
      eng::Object* laser = Child(en, "Laser", &gun->transform());
      laser->transform().SetLocalEulerAngles({0, 0, -90});
      Sprite(laser, "enemy_turret/laser_0", 39);
      AddHurtbox(en, &o->transform());
      o->AddComponent<TurretGunLogic>();
      return o;
    });
  if (!t.Has(RobotFlyerLogic::kTemplate))
    t.Register(RobotFlyerLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = Root(en, RobotFlyerLogic::kTemplate);
      o->SetLayer(GL::num_layer_ENEMY);
      // A kinematic body isn't moved by gravity or forces, so the flyer goes just where code moves
      // it.
      o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
      o->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
      o->AddComponent<Mover2>();
      eng::Object* body = Child(en, "Propeller", &o->transform());
      Sprite(body, "enemy_robot_flyer/scrapper_folded_0", 41);
      Animated(body, "enemy_robot_flyer_body");
      body->AddComponent<SpriteEventScript>();
      // Graphic carries the gun and the hitbox but not the propeller, so turning or scaling it
      // moves those two together and leaves the propeller alone.
      eng::Object* graphic = Child(en, "Graphic", &o->transform());
      eng::Object* gun = Child(en, "Gun", &graphic->transform());
      Sprite(gun, "enemy_robot_flyer/scrapper_gun_folded_0", 40);
      Animated(gun, "enemy_robot_flyer_gun");
      eng::Object* hit = Child(en, "Hitbox", &graphic->transform());
      // The hitbox is on its working layer from the start, unlike the hurtbox, which waits on the
      // ignore layer.
      hit->SetLayer(GL::num_layer_HITBOX);
      hit->AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
      hit->GetComponent<eng::CircleCollider2D>()->SetRadius(0.7f);
      hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
      AddHurtbox(en, &o->transform());
      o->AddComponent<RobotFlyerLogic>();
      return o;
    });
  if (!t.Has(MegalithLogic::kTemplate))
    t.Register(MegalithLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = Root(en, MegalithLogic::kTemplate);
      eng::Transform* graphic = &Child(en, "Graphic", &o->transform())->transform();
      // No sprite here: Initialize_Megalith picks one by whether the megalith is invincible, and
      // may swap the orders of base and eye.
      Sprite(Child(en, "Base", graphic), nullptr, 38);
      Sprite(Child(en, "Eye", graphic, {0, 0.6f, 0}), "enemy_megalith/eye_0", 39);
      // The pivot sits at the eye's place. The logic turns and scales the pivot, not the laser
      // itself, so both happen around the eye.
      eng::Object* pivot = Child(en, "LaserPivot", graphic, {0, 0.6f, 0});
      Sprite(Child(en, "Laser", &pivot->transform()), "enemy_megalith/laser_0", 42);
      // The diamond hangs on the root, not on Graphic, so the shakes of Graphic don't move it.
      Sprite(Child(en, "Diamond", &o->transform(), {0, 0.6f, 0}), "enemy_megalith/diamond_0", 30);
      Sprite(Child(en, "Note", graphic, {1.25f, 1.5f, 0}), nullptr, 43);
      o->AddComponent<MegalithLogic>();
      return o;
    });
}
