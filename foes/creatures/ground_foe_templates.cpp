// The templates of the hanging critters, the drake, the boar, the toads and the wendigo: the foe
// frame's root and children, plus what each of them carries beyond that (the critters' body, rope
// and drawn rope, the second hitbox of the boar and the wendigo) and the first sizes of the boxes
// their set-ups leave alone.
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "foes/creatures/boar_logic.h"
#include "foes/creatures/creature_foes.h"
#include "foes/creatures/drake_logic.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/joint_critter_logic.h"
#include "foes/creatures/wendigo_logic.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/hitbox.h"

namespace {

// A second hitbox child (a trigger box on the hitbox layer, an enemy's).
void AddSecondHitbox(eng::Engine& e, eng::Object* root, const std::string& name) {
  eng::Object* hit = e.CreateObject(name, &root->transform());
  hit->SetLayer(GL::num_layer_HITBOX);
  auto* box = hit->AddComponent<eng::BoxCollider2D>();
  box->SetIsTrigger(true);
  hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
}

eng::BoxCollider2D* ChildBox(eng::Object* root, const std::string& child) {
  eng::Transform* t = root->transform().Find(child);
  return t ? t->object()->GetComponent<eng::BoxCollider2D>() : nullptr;
}

}  // namespace

void RegisterGroundFoeTemplates(eng::Engine& e) {
  // The critter: a rigid body on a rope to its anchor, a solid circle the player can stand on, and
  // the rope's sprite, which grows from the critter towards the anchor.
  RegisterFoeTemplate<JointCritterLogic>(
      e, JointCritterLogic::kTemplate, {.clips = "joint_critter"}, [](eng::Engine& en, eng::Object* o) {
        auto* rb = o->AddComponent<eng::Rigidbody2D>();
        rb->SetFixedRotation(true);
        o->AddComponent<eng::DistanceJoint2D>();
        o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.5f);
        eng::Object* rope = en.CreateObject("StringGraphic", &o->transform());
        rope->AddComponent<eng::SpriteRenderer>()->SetSpriteByName("enemy_critter/rope");
      });
  RegisterFoeTemplate<DrakeLogic>(
      e, DrakeLogic::kTemplate, {.clips = "drake", .mover = true, .body_width = 1.f, .body_height = 0.5625f},
      [](eng::Engine&, eng::Object*) {});
  // The boar: the tusks are the child "Hitbox", the hoofs a second hitbox.
  RegisterFoeTemplate<BoarLogic>(
      e, BoarLogic::kTemplate,
      {.clips = "boar", .hitbox_is_box = true, .mover = true, .body_width = 2.375f, .body_height = 1.5f},
      [](eng::Engine& en, eng::Object* o) { AddSecondHitbox(en, o, "HoofHitbox"); });
  // The toads: body, slam and hurt boxes keep the template's sizes.
  RegisterFoeTemplate<GreenToadLogic>(
      e, GreenToadLogic::kTemplate,
      {.clips = "green_toad", .hitbox_is_box = true, .mover = true, .body_width = 0.9f, .body_height = 0.7f},
      [](eng::Engine&, eng::Object* o) {
        // A kinematic body, so that the water's trigger reports to it.
        o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
        if (auto* slam = ChildBox(o, "Hitbox")) slam->SetSize({1.f, 0.8f});
        if (auto* hurt = ChildBox(o, "Hurtbox")) hurt->SetSize({1.f, 0.8f});
      });
  // The wendigo: two claw boxes in front of it (the first high, the second low and long).
  RegisterFoeTemplate<WendigoLogic>(
      e, WendigoLogic::kTemplate,
      {.clips = "wendigo", .hitbox_is_box = true, .mover = true, .body_width = 0.9f, .body_height = 2.2f},
      [](eng::Engine& en, eng::Object* o) {
        AddSecondHitbox(en, o, "Hitbox2");
        // A kinematic body, so that the AI zones' triggers report to it.
        o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
        // At its scale of 1.15 its feet are 1.6 below its centre, where the floor
        // scan expects the floor.
        o->GetComponent<eng::BoxCollider2D>()->SetOffset({0, -0.29f});
        o->transform().Find("AnimObject")->SetLocalPosition({0, -0.2f, 0});
        if (auto* claw = ChildBox(o, "Hitbox")) {
          claw->SetSize({1.75f, 1.5f});
          claw->transform().SetLocalPosition({1.1f, 0.25f, 0});
        }
        if (auto* claw = ChildBox(o, "Hitbox2")) {
          claw->SetSize({2.5f, 1.f});
          claw->transform().SetLocalPosition({1.25f, -0.5f, 0});
        }
      });
}
