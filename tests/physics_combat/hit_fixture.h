#pragma once
// Hit-resolution tests: a room with the effect services the reactions call (sounds, particles,
// camera, director), small owners of hurtboxes and hitboxes that record what they are told, and
// helpers that place hurtboxes and hitboxes the way object templates build them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "script/director_logic.h"
#include "tests/core/gl_room_fixture.h"
#include "tests/support/sfx_record.h"

namespace hittest {

using eng::Vec2;
using eng::Vec3;
using STATUS = Hitbox_ATK_STATUS;
using EFFECT = Hitbox_ATK_EFFECT;
using HIT_M = Hitbox_HITBOX_MATERIAL;
using HURT_M = Hurtbox_HURTBOX_MATERIAL;
using TEAM = Hitbox_TEAM_ORIENTATION;
using CLASS = Hitbox_ATK_CLASS;

// The target: records every hit and answers whether it was defeated.
struct TargetOwner : eng::Component, IOwnHurtbox {
  std::vector<Hurtbox_AttackResult> got;
  bool defeat = false;
  bool ReceiveAttackResult(Hurtbox_AttackResult r) override {
    got.push_back(r);
    return defeat;
  }
};

// The attacker: records every outcome of its hitbox.
struct AttackerOwner : eng::Component, IOwnHitbox {
  std::vector<Hurtbox_AttackResult> got;
  void InformAttackResult(Hurtbox_AttackResult r) override { got.push_back(r); }
};

class HitTest : public qmtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Reset();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    particles = E().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
    eng::Object* cam = E().CreateObject("MainCam");
    cam->AddComponent<eng::Camera2D>();
    camera = cam->AddComponent<CameraLogic>();
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    Hurtbox::_ipeas_map["VIZU_METAL_WPNHIDE"] = "";  // the pair the tests' attacks meet: silent
  }
  void TearDown() override {
    Reset();
    RoomTest::TearDown();
  }
  static void Reset() {
    QM2::sound_g = nullptr;
    QM2::p_g = nullptr;
    QM2::camera_control = nullptr;
    QM2::world_cam = nullptr;
    QM2::director = nullptr;
    QM2::juicer = nullptr;
    Hurtbox::_ipeas_map.clear();
    Hitbox::_GLOBAL_ACTIVATION_ID = 0;
    Hitbox::_prev_terrain_hit_time = 0;
    Hitbox::_prev_terrain_material = HURT_M::NONE;
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    if (eng::Engine::Exists()) eng::engine().time().timeScale = 1;
  }

  // A target: an owner object with a box hurtbox child at the position.
  struct Target {
    TargetOwner* owner;
    Hurtbox* hurtbox;
  };
  Target MakeTarget(Vec2 at, TEAM team = TEAM::ENEMY, HURT_M material = HURT_M::HIDE, Vec2 size = {1, 1}) {
    eng::Object* holder = E().CreateObject("target");
    holder->transform().SetPosition({at.x, at.y, 0});
    auto* owner = holder->AddComponent<TargetOwner>();
    eng::Object* o = E().CreateObject("hurtbox", &holder->transform());
    o->SetLayer(GL::num_layer_HURTBOX);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    auto* h = o->AddComponent<Hurtbox>();
    h->SetLogicHolder(&holder->transform());
    h->team_orientation = team;
    h->hurtbox_material = material;
    return {owner, h};
  }

  // An attack: an owner object with a trigger box hitbox on a kinematic body at the position
  // (inactive until Activate).
  struct Attack {
    AttackerOwner* owner;
    Hitbox* hitbox;
  };
  Attack MakeAttack(Vec2 at, const Hitbox_AttackStat& stat, TEAM team = TEAM::FRIENDLY, Vec2 size = {1, 1}) {
    eng::Object* holder = E().CreateObject("attacker");
    holder->transform().SetPosition({at.x - 3, at.y, 0});
    auto* owner = holder->AddComponent<AttackerOwner>();
    eng::Object* o = E().CreateObject("hitbox");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    auto* bc = o->AddComponent<eng::BoxCollider2D>();
    bc->SetSize(size);
    bc->SetIsTrigger(true);
    auto* hb = o->AddComponent<Hitbox>();
    hb->SetLogicHolder(&holder->transform());
    hb->team_orientation = team;
    hb->attack_stats = stat;
    return {owner, hb};
  }

  static Hitbox_AttackStat Stat(int damage, int limit = 9999, HIT_M material = HIT_M::VIZU_METAL_WPN) {
    Hitbox_AttackStat s;
    s.damage_amount = damage;
    s.max_damage_limit = limit;
    s.hitbox_material = material;
    s.knock_back_force = 10;
    return s;
  }

  // Common sound slots played positioned, in order.
  std::vector<int> CommonSlots() const {
    std::vector<int> out;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      if (p.common && !p.global) out.push_back(p.slot);
    return out;
  }
  // The requests of one kind whose particles are alive (a recipe may spawn several).
  int CountParticles(ParticleGenerator_C_PART kind) const {
    std::set<uint64_t> requests;
    for (CustomParticleLogic* p : eng::engine().FindObjectsOfType<CustomParticleLogic>())
      if (p->kind == kind) requests.insert(p->request);
    return static_cast<int>(requests.size());
  }

  SoundGenerator* sound = nullptr;
  ParticleGenerator* particles = nullptr;
  CameraLogic* camera = nullptr;
  DirectorLogic* director = nullptr;
  JuiceEngine* juicer = nullptr;
};

}  // namespace hittest
