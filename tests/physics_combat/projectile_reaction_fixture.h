#pragma once
// Projectile reaction tests: the spawn hub's room with walls, shots fired through the real set-up
// chain, and the attack records the shots read (the bundled sheet's, with the fields a test relies on
// set where it says so).
#include <gtest/gtest.h>

#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/projectile_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"

namespace qmtest {

class ProjectileRoomTest : public SpawnHubTest {
 protected:
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  using PM = ProjectileLogic::PROJECTILE_MOVE;
  using ST = Hitbox_ATK_STATUS;
  using RXN = Hitbox_PROJ_RXN_TO_GROUND;

  void SetUp() override {
    SpawnHubTest::SetUp();
    ProjectileLogic::_prev_javelin_repelled_time = 0.f;
    ProjectileLogic::_TIME_PREV_G_BULLET_HIT = 0.f;
    ProjectileLogic::_G_BULLET_SUCC_HIT = 0;
  }

  // The record of the key, made when the sheet lacks it, with the ground reaction set and a damage
  // budget no wall spends.
  Hitbox_AttackStat& Record(const std::string& key, RXN ground) {
    Hitbox_AttackStat& s = DB::AT_map[key];
    s.atk_class = Hitbox_ATK_CLASS::PROJECTILE;
    s.proj_rxn_to_ground = ground;
    s.max_damage_limit = 9999;
    return s;
  }
  // Every record of the kind table, for tests that fire kinds freely.
  void EveryRecord() {
    for (int i = 0; i < 80; ++i) {
      const char* key = ProjectileLogic::KindOf(static_cast<PT>(i)).attack_key;
      if (!DB::AT_map.count(key)) Record(key, RXN::EXTINGUISH);
    }
  }

  ProjectileLogic* Fire(PT kind, eng::Vec3 at, eng::Vec2 velocity, PM motion = PM::STRAIGHT,
                        float gravity = 0.f) {
    return hub->SummonProjectile(at)
        ->SetProjectileType(kind, nullptr)
        ->SetMovement(motion, velocity, 0.f, 0.f, gravity, velocity.x >= 0.f, 0.f, 0.f);
  }
  // A ground box centred at (x, y).
  eng::Object* Wall(float x, float y, float w, float h) {
    eng::Object* o = E().CreateObject("Wall");
    o->SetLayer(GL::num_layer_GROUND);
    o->transform().SetPosition({x, y, 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize({w, h});
    return o;
  }
  static Hurtbox_AttackResult Result(ST status, int mask = 0) {
    Hurtbox_AttackResult r;
    r.atk_status = status;
    r.collided_layer_mask = mask;
    return r;
  }
  bool Ended(ProjectileLogic* p) { return E().pools().IsRecycled(p->gameObject()); }
  int Borrowed() { return E().pools().CountLive("BorrowedHitbox"); }
};

}  // namespace qmtest
