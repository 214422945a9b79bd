// The bird-machine boss's projectiles: homing at a constant |x| + |y|, the hover-and-dash shot, the
// sticking feather, the cluster bomb's split and the nest burst.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "core/i_vizu_script.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "tests/physics_combat/projectile_reaction_fixture.h"

namespace {

// The measure these shots hold constant, which is not the vector's length: (9, 12) has length 15
// but a sum of 21.
float Sum(eng::Vec2 v) { return std::fabs(v.x) + std::fabs(v.y); }

// The player as the shots see it: a transform to home in on, and the commands it was sent.
struct Hero : eng::Component, IVizuScript {
  std::vector<VIZU_CMD> commands;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD cmd, float) override { commands.push_back(cmd); }
  // Returns the live transform, so a test steers the homing shots by moving the hero.
  eng::Transform* GetTransform() override { return &transform(); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
};
struct Boss : IPhalanxBoss {
  int out = 0;
  // The 99 makes a mix-up visible: a nest that asked for shield drones would find the limit of
  // four exceeded and spawn no aviads.
  int NumVarmints(bool for_shield_drones) override { return for_shield_drones ? 99 : out; }
  eng::Transform* MouthBarrelTransform() override { return nullptr; }
};
struct AviadRequests : eng::Component, ILevelBuildLogic {
  std::vector<eng::Vec3> at;
  void OpenLevel(std::string_view, std::function<void()>) override {}
  void SetDoorEndId(int) override {}
  bool ReleaseTemplateFromMemory(std::string_view) override { return false; }
  eng::Object* CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 p, DIRECTION) override {
    // Only the position is kept and null is returned, so the burst has to finish without getting
    // an object back.
    if (kind == LevelBuildLogic_RUNTIME_OBJ::Q1_AVIAD) at.push_back(p);
    return nullptr;
  }
};

class BossShotTest : public qmtest::ProjectileRoomTest {
 protected:
  void SetUp() override {
    ProjectileRoomTest::SetUp();
    EveryRecord();
    Record("q1_phalanx_cluster", RXN::EXTINGUISH);
    hero = E().CreateObject("Vizu")->AddComponent<Hero>();
    hero->transform().SetPosition({0, 10, 0});
    // The script pointer is global, so the earlier value is kept and put back in TearDown.
    // Otherwise later tests would reach a hero that belongs to this room.
    saved_vizu = QM2::vizu_script;
    QM2::vizu_script = hero;
  }
  void TearDown() override {
    QM2::vizu_script = saved_vizu;
    // Both services may point at objects made by a single test, such as the local Boss in the nest
    // test, so they are cleared before the room is torn down.
    QM2::services.level_builder = nullptr;
    ProjectileServices::phalanx = nullptr;
    ProjectileRoomTest::TearDown();
  }
  int LiveOf(PT kind) {
    int n = 0;
    // Shots of different kinds share the one pool, so they are told apart by type. The comparison
    // adds 0 or 1.
    for (ProjectileLogic* p : Live<ProjectileLogic>("Projectile")) n += p->projectile_type == kind;
    return n;
  }
  Hero* hero = nullptr;
  IVizuScript* saved_vizu = nullptr;
};

TEST_F(BossShotTest, AHomingShotKeepsItsSpeedThroughASharpTurn) {
  hero->transform().SetPosition({5, 10, 0});
  ProjectileLogic* shot = Fire(PT::PHALANX_HOMING, {0, 0, 0}, {0, -15});  // flying away from the player
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    // Checked after each step, because a turn that dipped in speed and recovered would pass a
    // check made only at the end.
    ASSERT_NEAR(Sum(shot->_velocity), 15.f, 1e-3f) << "step " << i;
  }
  EXPECT_GT(shot->_velocity.y, 0.f);  // it has turned toward the player above
}

TEST_F(BossShotTest, TheAlternateShotHoversThenDashesWhereThePlayerWas) {
  ProjectileLogic* shot = Fire(PT::PHALANX_HOMING_ALT, {0, 0, 0}, {15, 0});
  int step = 0;
  // Runs the whole steps that end no later than t. The step count is shared between calls, so t is
  // measured from the firing, and the small margin keeps rounding from dropping a step that ends
  // right on t.
  auto until = [&](float t) {
    while ((step + 1) * kStep < t + 1e-4f) {
      Steps(1);
      ++step;
    }
  };
  // Each phase change is bracketed by two times: the hover begins between 0.64 and 0.70, the dash
  // between 1.14 and 1.20.
  until(0.64f);
  EXPECT_EQ(shot->_state_phase, 0);
  until(0.70f);
  EXPECT_EQ(shot->_state_phase, 10);
  const eng::Vec3 hover_at = shot->transform().position();
  until(1.14f);
  EXPECT_EQ(shot->_velocity, (eng::Vec2{0, 0}));
  EXPECT_NEAR(eng::Vec3::Distance(shot->transform().position(), hover_at), 0.f, 1e-4f);
  // Moved during the hover, so the dash has to aim at the place the player holds when it starts.
  hero->transform().SetPosition({-8, 4, 0});
  until(1.20f);
  ASSERT_EQ(shot->_state_phase, 20);
  const eng::Vec2 dash = shot->_velocity;
  EXPECT_NEAR(Sum(dash), 28.f, 1e-3f);
  EXPECT_LT(dash.x, 0.f);
  hero->transform().SetPosition({20, -20, 0});  // no more steering
  until(1.5f);
  // Compared exactly: the player is now on the other side, and the slightest steering would alter
  // the velocity.
  EXPECT_EQ(shot->_velocity, dash);
}

TEST_F(BossShotTest, AFeatherStopsOnThePlayerAndEndsAQuarterSecondLater) {
  eng::Object* body = E().CreateObject("VizuHurtbox");
  body->AddComponent<eng::BoxCollider2D>();
  Hurtbox* player_side = body->AddComponent<Hurtbox>();
  player_side->team_orientation = Hitbox_TEAM_ORIENTATION::FRIENDLY;
  ProjectileLogic* feather = Fire(PT::PHALANX_FEATHER_CCW, {0, 20, 0}, {8, 0});
  Hurtbox_AttackResult r = Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX);
  // The result has to name the friendly hurtbox as the party hit. Its status is PROJ_CONTINUE, so
  // the stop comes from the feather's own reaction and not from a result that ends the shot.
  r.damaged_party = player_side;
  feather->InformAttackResult(r);
  EXPECT_EQ(feather->_velocity, (eng::Vec2{0, 0}));
  EXPECT_EQ(UncommonPlays("phalanx_feather").size(), 1u);
  // 12 steps fall just short of the quarter second and 14 just pass it, so the end is pinned to
  // within two steps.
  Steps(12);
  EXPECT_FALSE(Ended(feather));
  Steps(2);
  EXPECT_TRUE(Ended(feather));
}

TEST_F(BossShotTest, AClusterHitBeforeItSwellsSplitsIntoEightShards) {
  // The shards take their speed from this record's knock_back_force: 12 here, against the 15 the
  // cluster was fired with.
  Record("q1_phalanx_clust_shard", RXN::EXTINGUISH).knock_back_force = 12.f;
  ProjectileLogic* cluster = Fire(PT::PHALANX_CLUSTER, {0, 20, 0}, {15, 0});
  Steps(5);
  // Guards the set-up: the hit must arrive while the cluster is still in its first phase.
  ASSERT_EQ(cluster->_state_phase, 0);
  cluster->InformAttackResult(Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX));
  EXPECT_TRUE(Ended(cluster));
  std::vector<ProjectileLogic*> shards;
  for (ProjectileLogic* p : Live<ProjectileLogic>("Projectile"))
    if (p->projectile_type == PT::PHALANX_CLUSTER_SHARD) shards.push_back(p);
  ASSERT_EQ(shards.size(), 8u);
  for (ProjectileLogic* s : shards) EXPECT_NEAR(Sum(s->_velocity), 12.f, 1e-4f);
  EXPECT_EQ(UncommonPlays("mother_missile").size(), 1u);  // the cluster explosion
}

TEST_F(BossShotTest, ANestBurstSpawnsAviadsUpToFourAndAlwaysEightWebs) {
  auto* builder = E().CreateObject("Builder")->AddComponent<AviadRequests>();
  QM2::services.level_builder = builder;
  Boss boss;
  ProjectileServices::phalanx = &boss;
  // With four aviads out a burst may add none, with two it may add two. The order matters, since
  // the checks after the loop read the positions left by the last pass.
  for (int out : {4, 2}) {
    SCOPED_TRACE(out);
    boss.out = out;
    builder->at.clear();
    // Webs from the first burst may still be alive in the second pass, so only the increase is
    // compared.
    const int webs = LiveOf(PT::Q1_QUEEN_WEB_2);
    ProjectileLogic* nest = Fire(PT::PHALANX_NEST, {0, 20, 0}, {0, -5});
    nest->InformAttackResult(Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX));
    EXPECT_FALSE(Ended(nest));  // only PROJ_END bursts it
    nest->InformAttackResult(Result(ST::PROJ_END, GL::mask_GROUND));
    EXPECT_TRUE(Ended(nest));
    EXPECT_EQ(builder->at.size(), static_cast<size_t>(4 - out));
    EXPECT_EQ(LiveOf(PT::Q1_QUEEN_WEB_2) - webs, 8);
  }
  // The two aviads stand 2 units away at 225 and 315 degrees.
  ASSERT_EQ(builder->at.size(), 2u);
  // At 225 degrees x is 2 cos 225 = -1.414. At 315 degrees x is 1.414 and y is 20 - 1.414 =
  // 18.586, measured from the nest at (0, 20).
  EXPECT_NEAR(builder->at[0].x, -std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(builder->at[1].x, std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(builder->at[1].y, 20.f - std::sqrt(2.f), 1e-4f);
  // One stun for each of the two bursts, including the one that spawned no aviads.
  EXPECT_EQ(std::count(hero->commands.begin(), hero->commands.end(), VIZU_CMD::SHOCK_WAVE_STUN), 2);
}

}  // namespace
