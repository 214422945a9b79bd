// Projectile hit reactions: bounces off real walls, shots that fly on, javelin repels, the kobold-gun
// streak, the slime spit's pool limit and water.
#include <gtest/gtest.h>

#include <cmath>

#include "core/projectile_services.h"
#include "core/services.h"
#include "physics_combat/carcass_logic.h"
#include "tests/physics_combat/projectile_reaction_fixture.h"

namespace {

using qmtest::ProjectileRoomTest;

float Sum(eng::Vec2 v) { return std::fabs(v.x) + std::fabs(v.y); }

TEST_F(ProjectileRoomTest, ASlingRockReboundsTwiceThenHitsOnceMoreWhereItStops) {
  Record("vizu_sling_rock", RXN::REFLECT);
  Wall(-3.f, 0.f, 1.f, 10.f);
  Wall(5.f, 0.f, 1.f, 10.f);
  ProjectileLogic* rock = Fire(PT::Q1_SLING_ROCK, {0, 0, 0}, {10, 2});
  ASSERT_EQ(rock->_state_phase, 3);
  std::vector<float> knock_angles;
  int phase = 3;
  for (int i = 0; i < 200 && !Ended(rock) && Borrowed() == 0; ++i) {
    Steps(1);
    if (rock->_state_phase != phase) {
      phase = rock->_state_phase;
      knock_angles.push_back(rock->_hitbox->attack_stats.knock_back_angle);
      EXPECT_NEAR(Sum(rock->_velocity), 12.f, 1e-4f);
    }
  }
  EXPECT_EQ(knock_angles, (std::vector<float>{110.f, 70.f}));  // off the right wall, then the left
  EXPECT_TRUE(Ended(rock));
  EXPECT_EQ(Borrowed(), 1);  // the third contact deals the hit once more where the rock stops
  EXPECT_GT(rock->transform().position().x, 3.f);
}

TEST_F(ProjectileRoomTest, ResultsThatLeaveTheShotFlying) {
  EveryRecord();
  Hurtbox_AttackResult blast = Result(ST::PROJ_END, GL::mask_HITBOX);
  blast.atk_immune_tag = "shrap_blast";
  struct Case {
    PT kind;
    Hurtbox_AttackResult result;
  };
  for (const Case& c :
       {Case{PT::Q1_SLING_ROCK, Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX)},  // a foe that survives
        Case{PT::Q1_BORG_FIRE, Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX)},
        Case{PT::VOLT_BALL, Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX)}, Case{PT::Q1_SHRAPNEL, blast},
        Case{PT::PHALANX_SHRAPNEL, blast}, Case{PT::Q1_FIRE_SPIT, Result(ST::PROJ_CONTINUE, GL::mask_GROUND)},
        Case{PT::Q1_BOSS_STAR, Result(ST::PROJ_CONTINUE, GL::mask_GROUND)},
        Case{PT::Q1_KNIGHT_JAVELIN, Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX)},
        Case{PT::Q1_TROLL_NET, Result(ST::PROJ_CONTINUE, GL::mask_GROUND)},
        Case{PT::PHALANX_NEST, Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX)},
        Case{PT::PHALANX_FEATHER_CW, Result(ST::PROJ_END, GL::mask_GROUND)}}) {
    SCOPED_TRACE(ProjectileLogic::PROJECTILE_TYPE_names[static_cast<int>(c.kind)]);
    ProjectileLogic* p = Fire(c.kind, {0, 20, 0}, {1, 0});
    p->InformAttackResult(c.result);
    EXPECT_FALSE(Ended(p));
    p->_CleanUp();
  }
  // The same shrapnel ends on any other blast; an ended shot ignores later results.
  ProjectileLogic* p = Fire(PT::Q1_SHRAPNEL, {0, 20, 0}, {1, 0});
  p->InformAttackResult(Result(ST::PROJ_END, GL::mask_HITBOX));
  EXPECT_TRUE(Ended(p));
  const int sparks = Particles(ParticleGenerator_C_PART::SPARK_RAYS);
  p->InformAttackResult(Result(ST::PROJ_END, GL::mask_HITBOX));
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::SPARK_RAYS), sparks);
}

TEST_F(ProjectileRoomTest, AKindWithoutAReactionFailsAndIsLeftAsItWas) {
  EveryRecord();
  // The two kinds the set-up rewrites have no reaction of their own.
  for (PT kind : {PT::Q1_SLING_ROCK_0, PT::Q1_ACID_SPIT_V2}) {
    ProjectileLogic* p = Fire(PT::Q1_KOBOLD_BULLET, {0, 20, 0}, {1, 0});
    p->projectile_type = kind;
    EXPECT_EQ(qmtest::MessageOf([&] { p->InformAttackResult(Result(ST::PROJ_END, GL::mask_GROUND)); }),
              "Unimplemented RXN function for projectile!");
    EXPECT_FALSE(Ended(p));
    p->_CleanUp();
  }
}

TEST_F(ProjectileRoomTest, DirectBouncersEndOnTheReflectionTheirBouncesDoNotCover) {
  Record("flysentry_volt_ball", RXN::REFLECT);
  Record("keeper_red_laser_beam", RXN::REFLECT);
  ProjectileLogic* ball = Fire(PT::VOLT_BALL, {0, 20, 0}, {6, 0});
  ball->InformAttackResult(Result(ST::PROJ_REFLECTED, GL::mask_GROUND));
  EXPECT_TRUE(Ended(ball));  // one bounce: ends on its first reflection

  // A red laser with two bounces: its first reflection ray finds no wall (thinner than the step):
  // the bounce is spent and the velocity kept; the second reflection ends it.
  ProjectileLogic* laser = Fire(PT::RED_LASER_BEAM, {0, 20, 0}, {6, 3});
  Steps(2);
  laser->InformAttackResult(Result(ST::PROJ_REFLECTED, GL::mask_GROUND));
  EXPECT_FALSE(Ended(laser));
  EXPECT_EQ(laser->_state_phase, 1);
  EXPECT_EQ(laser->_velocity, (eng::Vec2{6, 3}));
  laser->InformAttackResult(Result(ST::PROJ_REFLECTED, GL::mask_GROUND));
  EXPECT_TRUE(Ended(laser));
}

TEST_F(ProjectileRoomTest, TwoJavelinsRepelledTogetherMakeTheEffectsOnce) {
  Record("q1_javelin_normal", RXN::REFLECT);
  Record("q1_shadow_javelin", RXN::EXTINGUISH);
  Steps(10);  // game time past the first 0.1 s
  ProjectileLogic* a = Fire(PT::Q1_JAVELIN, {0, 20, 0}, {12, 0});
  ProjectileLogic* b = Fire(PT::Q1_JAVELIN, {0, 25, 0}, {12, 0});
  // Reflected with no ground within the scan: repelled.
  a->InformAttackResult(Result(ST::PROJ_REFLECTED, GL::mask_GROUND));
  b->InformAttackResult(Result(ST::PROJ_REFLECTED, GL::mask_GROUND));
  EXPECT_TRUE(Ended(a));
  EXPECT_TRUE(Ended(b));
  EXPECT_EQ(CommonPlays(194).size(), 1u);
  EXPECT_EQ(Live<CarcassLogic>("Carcass").size(), 1u);

  // A shadow javelin's repel does not start the wait for the next javelin.
  Steps(10);
  ProjectileLogic::_prev_javelin_repelled_time = 0.f;
  ProjectileLogic* shadow = Fire(PT::Q1_SHADOW_JAVELIN, {0, 20, 0}, {-12, 0});
  shadow->InformAttackResult(Result(ST::PROJ_CONTINUE, GL::mask_HURTBOX));
  EXPECT_TRUE(Ended(shadow));
  EXPECT_EQ(CommonPlays(194).size(), 2u);
  EXPECT_EQ(ProjectileLogic::_prev_javelin_repelled_time, 0.f);
}

TEST_F(ProjectileRoomTest, EveryFifthKoboldGunHitInAStreakAddsAnAngledHit) {
  Record("q1_vizu_bullet", RXN::EXTINGUISH);
  auto hit = [&](int mask) {
    ProjectileLogic* b = Fire(PT::Q1_VIZU_BULLET, {0, 20, 0}, {20, 0});
    b->InformAttackResult(Result(ST::PROJ_CONTINUE, mask));
    EXPECT_TRUE(Ended(b));
  };
  Steps(10);
  for (int i = 0; i < 4; ++i) hit(GL::mask_HURTBOX);
  EXPECT_EQ(Borrowed(), 0);
  hit(GL::mask_HURTBOX);
  ASSERT_EQ(Borrowed(), 1);
  Hitbox* bonus = E().pools().Live("BorrowedHitbox")[0]->GetComponent<Hitbox>();
  EXPECT_EQ(bonus->transform().eulerAngles().z, 90.f);
  EXPECT_EQ(bonus->team_orientation, Hitbox_TEAM_ORIENTATION::FRIENDLY);
  EXPECT_EQ(ProjectileLogic::_G_BULLET_SUCC_HIT, 0);  // the streak starts again

  // A miss in between resets it; a bullet that expires does not.
  Steps(10);
  for (int i = 0; i < 3; ++i) hit(GL::mask_HURTBOX);
  hit(GL::mask_GROUND);
  EXPECT_EQ(ProjectileLogic::_G_BULLET_SUCC_HIT, 0);
  for (int i = 0; i < 3; ++i) hit(GL::mask_HURTBOX);
  ProjectileLogic* expiring = Fire(PT::Q1_VIZU_BULLET, {0, 30, 0}, {0, 0});
  expiring->_life_duration = 0.01f;
  Steps(1);
  ASSERT_TRUE(Ended(expiring));
  EXPECT_EQ(ProjectileLogic::_G_BULLET_SUCC_HIT, 3);
}

// The level builder's run-time objects as the room would hand them out: slimes from their pool.
struct SlimeRecorder : eng::Component, IQ1SlimeSetUp {
  int variant = -1;
  void InitializeQ1Slime(const std::string&, const std::string&, const std::string&, int v) override {
    variant = v;
  }
};
struct RuntimeSpawns : eng::Component, ILevelBuildLogic {
  void OpenLevel(std::string_view, std::function<void()>) override {}
  void SetDoorEndId(int) override {}
  bool ReleaseTemplateFromMemory(std::string_view) override { return false; }
  eng::Object* CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 at, DIRECTION) override {
    return kind == LevelBuildLogic_RUNTIME_OBJ::Q1_SLIME ? eng::engine().pools().Spawn("EnemySlime", at)
                                                         : nullptr;
  }
};

TEST_F(ProjectileRoomTest, ASpitBecomesASlimeWhileAtMostTenAreOut) {
  EveryRecord();
  E().templates().Register("EnemySlime", [](eng::Engine& e) {
    eng::Object* o = e.CreateObject("EnemySlime");
    o->AddComponent<SlimeRecorder>();
    return o;
  });
  E().pools().CreatePool("EnemySlime", 12);
  QM2::services.level_builder = E().CreateObject("Builder")->AddComponent<RuntimeSpawns>();
  Floor(0.f);
  for (int i = 0; i < 10; ++i) E().pools().Spawn("EnemySlime", {-30, 10, 0});
  ProjectileLogic* spit = Fire(PT::Q1_SLIME_BOSS_SPIT_2, {0, 0.5f, 0}, {2, -6});
  spit->InformAttackResult(Result(ST::PROJ_END, GL::mask_GROUND));
  EXPECT_TRUE(Ended(spit));
  ASSERT_EQ(E().pools().CountLive("EnemySlime"), 11);  // the eleventh
  int poison = 0;
  for (eng::Object* o : E().pools().Live("EnemySlime"))
    poison += o->GetComponent<SlimeRecorder>()->variant == 1;
  EXPECT_EQ(poison, 1);
  EXPECT_EQ(CommonPlays(144).size(), 1u);
  // With eleven out the plain spit pops.
  ProjectileLogic* pop = Fire(PT::Q1_SLIME_BOSS_SPIT_1, {0, 0.5f, 0}, {2, -6});
  pop->InformAttackResult(Result(ST::PROJ_END, GL::mask_GROUND));
  EXPECT_EQ(E().pools().CountLive("EnemySlime"), 11);
  EXPECT_EQ(UncommonPlays("q1_slime_pop").size(), 1u);
  QM2::services.level_builder = nullptr;
}

TEST_F(ProjectileRoomTest, AnyShotEnteringWaterEndsWithASplashSizedByItsBounds) {
  Record("q1_kobold_missile", RXN::EXTINGUISH);
  Water(0.f);
  struct Case {
    float height;
    int splash_graphic;  // 10 + intensity
  };
  for (const Case& c : {Case{0.9f, 10}, Case{1.f, 11}, Case{2.f, 12}}) {
    SCOPED_TRACE(c.height);
    ProjectileLogic* p = Fire(PT::Q1_KOBOLD_MISSILE, {0, 3, 0}, {0, -20});
    p->_bc->SetSize({0.5f, c.height});
    for (int i = 0; i < 30 && !Ended(p); ++i) Steps(1);
    ASSERT_TRUE(Ended(p));
    int found = 0;
    for (CustomParticleLogic* s : E().FindObjectsOfType<CustomParticleLogic>())
      if (s->kind == ParticleGenerator_C_PART::ANIM_WATER_SPLASH && s->graphic_id == c.splash_graphic)
        ++found;
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
