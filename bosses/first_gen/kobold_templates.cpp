// The templates of the kobold fights: the boss (body box and mover, the sword swipe, the body's
// hurtbox) and his ship (the hull with its hurtbox; the gun with its own art, hurtbox (limb 1) and
// the beam, whose art and laser hitbox grow with the beam's x scale from the gun's muzzle).
#include "bosses/first_gen/first_gen_bosses.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "bosses/frame/boss_template.h"
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace {

BossTemplateShape KoboldShape() {
  BossTemplateShape s;
  s.clips = "q1_boss_kobold";
  s.body_boxes = {{"body", true, {0.9f, 1.8f}, {0, 0}}};
  // The swipe reaches in front: his art faces left at the positive scale.
  s.hitboxes = {{"Hitbox", true, {2.25f, 1.75f}, {-1.1f, 0}}};
  s.hurtboxes = {{"Hurtbox", true, {1.1f, 1.9f}, {0, 0}}};
  return s;
}

// The second fight's kobold: his body box (the mover's, his feet 0.825 below his centre), the close
// swipe in front (his art faces left at the positive scale), the dive's body hitbox and its wider
// slash, the body's hurtbox.
BossTemplateShape Kobold2Shape() {
  BossTemplateShape s;
  s.clips = "q1_boss_kobold2";
  s.body_boxes = {{"body", true, {0.9f, 1.65f}, {0, 0}}};
  s.hitboxes = {{"SwipeHitbox", true, {2.25f, 1.75f}, {-1.1f, 0}},
                {"DiveHitbox", true, {1.5f, 1.5f}, {0, 0}},
                {"DiveSlashHitbox", true, {3, 2.5f}, {0, -0.25f}}};
  s.hurtboxes = {{"Hurtbox", true, {1.1f, 1.8f}, {0, 0}}};
  return s;
}

BossTemplateShape ShipShape() {
  BossTemplateShape s;
  s.clips = "q1_kobold_ship";
  s.mover = false;
  s.hurtboxes = {{"HullHurtbox", true, {4, 1.5f}, {0, 0}}};
  return s;
}

eng::Object* Art(eng::Engine& e, eng::Transform* parent, const char* name, const char* clips) {
  eng::Object* art = e.CreateObject(name, parent);
  art->AddComponent<eng::SpriteRenderer>();
  art->AddComponent<eng::Animator>()->SetController(clips);
  return art;
}

eng::Object* BuildShip(eng::Engine& e) {
  eng::Object* o = BuildBossTemplateObject(e, Q1KoboldShipLogic::kTemplate, ShipShape());
  eng::Object* gun = e.CreateObject("Gun", &o->transform());
  Art(e, &gun->transform(), "GunArt", "q1_kobold_ship_gun");
  eng::Object* gun_hurt = e.CreateObject("GunHurtbox", &gun->transform());
  gun_hurt->SetLayer(GL::num_layer_IGNORE);
  auto* gun_box = gun_hurt->AddComponent<eng::BoxCollider2D>();
  gun_box->SetSize({1, 0.75f});
  gun_box->SetIsTrigger(true);
  auto* gun_hurtbox = gun_hurt->AddComponent<Hurtbox>();
  gun_hurtbox->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  gun_hurtbox->limb_number = 1;
  gun_hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::METALLIC;
  // The beam: 1 unit long at scale 1, growing from the gun.
  eng::Object* beam = e.CreateObject("Beam", &gun->transform());
  beam->transform().SetLocalScale({0.5f, 1, 1});
  eng::Object* beam_art = Art(e, &beam->transform(), "BeamArt", "q1_kobold_ship_beam");
  beam_art->transform().SetLocalPosition({0.5f, 0, 0});
  eng::Object* laser = e.CreateObject("LaserHitbox", &beam->transform());
  laser->SetLayer(GL::num_layer_HITBOX);
  auto* laser_box = laser->AddComponent<eng::BoxCollider2D>();
  laser_box->SetSize({1, 0.4f});
  laser_box->SetOffset({0.5f, 0});
  laser_box->SetIsTrigger(true);
  laser->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  o->AddComponent<Q1KoboldShipLogic>();
  return o;
}

}  // namespace

void RegisterKoboldTemplates(eng::Engine& e) {
  RegisterBossTemplate<Q1BossKoboldLogic>(e, Q1BossKoboldLogic::kTemplate, KoboldShape());
  RegisterBossTemplate<Q1BossKobold2Logic>(e, Q1BossKobold2Logic::kTemplate, Kobold2Shape());
  if (!e.templates().Has(Q1KoboldShipLogic::kTemplate))
    e.templates().Register(Q1KoboldShipLogic::kTemplate, [](eng::Engine& en) { return BuildShip(en); });
}
