#pragma once
// Fixture for liftables and the carried-object mover: the spawn hub's room (tables, effect
// services, hub) plus a liftable sprite table of named placeholders ("lift_0" …), a liftable
// template built the way the game's is (with a recording stand-in for the special behaviour, which
// lives in the world objects), and a stand-in player that holds the carried-object mover, records
// every command it is sent and, when asked, answers the lift reports as the player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i_vizu_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/liftable_template.h"
#include "tests/core/gl_room_fixture.h"
#include "tests/physics_combat/spawn_hub_fixture.h"

namespace lifttest {

using eng::Vec2;
using eng::Vec3;
using W = BoxLogic_WHAT;
using MB = LiftableMover::MOVE_BEHAVIOR;

// Records the hooks a liftable and the mover call.
struct HookRecorder : eng::Component, ISpecialLiftable {
  std::vector<std::string> calls;
  std::vector<SpecialLiftableLogic_SPECIAL_BEHAVIOR> behaviors;
  void SetBehavior(SpecialLiftableLogic_SPECIAL_BEHAVIOR b) override { behaviors.push_back(b); }
  void OUTSIDE_Grabbed() override { calls.push_back("grabbed"); }
  void OUTSIDE_Thrown() override { calls.push_back("thrown"); }
  void OUTSIDE_Collision() override { calls.push_back("collision"); }
  void OUTSIDE_WaterSubmerged() override { calls.push_back("submerged"); }
  void OUTSIDE_ReceiveDamage(const Hitbox_AttackStat&) override { calls.push_back("damage"); }
  void OUTSIDE_AirCarry() override { calls.push_back("air"); }
};

// The player's part: a box body with the carried-object mover.
struct VizuStub : eng::Component, IVizuScript, IOwnHurtbox {
  std::vector<VIZU_CMD> commands;
  std::vector<Hurtbox_AttackResult> hits;  // what its hurtbox took
  LiftableMover* mover = nullptr;
  eng::Object* hurtbox_object = nullptr;
  float lift_power = 0.f;
  bool on_ground = true;
  bool answer = false;  // answer the lift reports as the player does
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD cmd, float level) override {
    EXPECT_EQ(level, 0.f);
    commands.push_back(cmd);
    if (!answer) return;
    if (cmd == VIZU_CMD::LIFT_BOX_HIGH_ENUF) mover->SetBehavior(MB::GET_OVER_VIZU_HEAD);
    if (cmd == VIZU_CMD::LIFT_CARRY_SUCCESSFUL) mover->SetBehavior(MB::CARRIED_BY_VIZU);
    if (cmd == VIZU_CMD::LIFT_DROPPING_PT1) mover->SetBehavior(MB::DROPPED_BY_VIZU);
    if (cmd == VIZU_CMD::LIFT_DROPPING_PT2 || cmd == VIZU_CMD::LIFT_CONNECTION_BROKE)
      mover->BreakConnection({0, 0}, false);
  }
  eng::Transform* GetTransform() override { return &transform(); }
  bool QueryStatus(VIZU_QUERY_STATUS q) override { return q == VIZU_QUERY_STATUS::ON_GROUND && on_ground; }
  eng::Object* GetVizuObject(VIZU_OBJ_REQ r) override {
    if (r == VIZU_OBJ_REQ::GAME_OBJ) return object();
    if (r == VIZU_OBJ_REQ::HURTBOX_GAME_OBJ) return hurtbox_object;
    return nullptr;
  }
  LiftableMover* GetLiftableMover() override { return mover; }
  float GetLiftPower() override { return lift_power; }
  bool ReceiveAttackResult(Hurtbox_AttackResult r) override {
    hits.push_back(r);
    return false;
  }
  int Count(VIZU_CMD cmd) const {
    int n = 0;
    for (VIZU_CMD c : commands) n += c == cmd;
    return n;
  }
};

class LiftableTest : public qmtest::SpawnHubTest {
 protected:
  void SetUp() override {
    SpawnHubTest::SetUp();
    Fill(sprites->liftable_sprites, "lift_", 80);
    BoxLogic::_SORT_FLIP = false;
    if (!E().templates().Has(kTemplate))
      E().templates().Register(kTemplate, [](eng::Engine& e) {
        return BuildLiftableObject(e, kTemplate, [](eng::Object* o) { o->AddComponent<HookRecorder>(); });
      });
    // The player: a 1 x 2 box at the origin, facing right, standing on nothing.
    eng::Object* v = E().CreateObject("Vizu");
    v->SetLayer(GL::num_layer_PLAYER);
    v->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
    vizu = v->AddComponent<VizuStub>();
    vizu->mover = v->AddComponent<LiftableMover>();
    mover = vizu->mover;
    QM2::vizu_script = vizu;
    QM2::services.particles = &particle_requests;  // what was asked for, recipe or not
  }
  void TearDown() override {
    QM2::vizu_script = nullptr;
    SpawnHubTest::TearDown();
  }

  // A liftable spawned from its pool and set up as the kind, as the level builder does.
  BoxLogic* Spawn(W kind, Vec3 at, int custom_hp = 0) {
    BoxLogic* b = E().pools().Spawn<BoxLogic>(kTemplate, at);
    b->MasterSetWhat(kind, "test_box", std::nullopt, false, false, custom_hp);
    return b;
  }
  static HookRecorder* Hooks(BoxLogic* b) { return b->GetComponent<HookRecorder>(); }
  bool Recycled(BoxLogic* b) { return E().pools().IsRecycled(b->object()); }
  // The index of the liftable sprite shown, or -1.
  int ShownSprite(BoxLogic* b) const {
    for (size_t i = 0; i < sprites->liftable_sprites.size(); ++i)
      if (sprites->liftable_sprites[i] == b->_sprite->sprite()) return static_cast<int>(i);
    return -1;
  }
  static Hitbox_AttackStat Attack(int damage, Hitbox_ATK_EFFECT e1 = Hitbox_ATK_EFFECT::NONE,
                                  Hitbox_ATK_EFFECT e2 = Hitbox_ATK_EFFECT::NONE) {
    Hitbox_AttackStat s;
    s.damage_amount = damage;
    s.atk_effect1 = e1;
    s.atk_effect2 = e2;
    s.atk_class = Hitbox_ATK_CLASS::DISJOINT;
    return s;
  }
  // A static box on a layer, centred at the point.
  eng::Object* Block(Vec2 centre, Vec2 size, int layer = GL::num_layer_GROUND) {
    eng::Object* o = E().CreateObject("Block");
    o->SetLayer(layer);
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
  // A one-way platform edge from x0 to x1 at height y.
  eng::Object* Platform(float x0, float x1, float y) {
    eng::Object* o = E().CreateObject("OWP");
    o->SetLayer(GL::num_layer_ONEWAYPLATFORM);
    o->AddComponent<eng::EdgeCollider2D>()->SetPoints({{x0, y}, {x1, y}});
    return o;
  }

  // Requests of one particle kind.
  int Requests(ParticleGenerator_C_PART kind) const {
    int n = 0;
    for (const auto& r : particle_requests.requests) n += r.kind == kind;
    return n;
  }

  qmtest::ParticleRecorder particle_requests;
  static constexpr const char* kTemplate = "LiftableTest";
  VizuStub* vizu = nullptr;
  LiftableMover* mover = nullptr;
};

}  // namespace lifttest
