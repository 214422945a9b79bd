// The burrowing drake on sand: waiting above ground, its burrow segments and the escape, the
// boxes underground, the roll's knock-back angle, the spat rock's speed and burrowing after a hit
// on flat sand and on a slope.
#include <gtest/gtest.h>

#include <cmath>

#include "foes/creatures/drake_logic.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using DS = DrakeLogic::DRAKE_STATE;

class DrakeTest : public GroundFoeTest {
 protected:
  // A sand floor (its top at y 115.5) and the drake at column 10 of row 11 (at (10, 116)); the
  // extra solids may hold a sand slope.
  DrakeLogic* OpenWithDrake(const std::string& settings, const std::string& solids = "") {
    EXPECT_TRUE(OpenRoom("sand", Foe("type=q1_drake;" + settings, 10, 11), solids, "", "profile=SAND"))
        << AllErrors();
    return Only<DrakeLogic>();
  }
  // Brings the drake up with a body inside its 20 x 10 box, then takes the body away.
  void LureUp(DrakeLogic* drake) {
    eng::Object* body = Body(drake->transform().position() + eng::Vec3{6, 0, 0}, {0.5f, 0.5f});
    ASSERT_TRUE(StepUntil([&] { return drake->_state == DS::EMERGING; }, 30));
    E().Destroy(body);
  }
  bool Burrowed(DrakeLogic* drake, int max_steps) {
    return StepUntil([&] { return drake->_state == DS::SUBMERGING || drake->_state == DS::SUBMERGING_SLOPE; },
                     max_steps);
  }
};

TEST_F(DrakeTest, AWaitingDrakeStaysUpUntilRollNowOrAPlayerInItsLowBox) {
  DrakeLogic* drake = OpenWithDrake("initial_behavior=wait_exposed");
  ASSERT_NE(drake, nullptr);
  SendPlayerAway();
  // A body 0.6 above it is outside the 10 x 1 box; 4.9 to the side inside it.
  eng::Object* above = Body(drake->transform().position() + eng::Vec3{0, 0.8f, 0}, {0.2f, 0.2f});
  Seconds(3);
  EXPECT_EQ(drake->_state, DS::WAIT_EXPOSED);
  EXPECT_EQ(drake->_collision_state, DrakeLogic::COLLISION_STATE::REVEALED);
  E().Destroy(above);
  drake->InformStringEvent("roll_now");
  EXPECT_EQ(drake->_state, DS::ROLLING_1);

  drake = OpenWithDrake("initial_behavior=wait_exposed");
  SendPlayerAway();
  Steps(5);
  eng::Object* beside = Body(drake->transform().position() + eng::Vec3{4.8f, 0, 0}, {0.2f, 0.2f});
  Steps(10);
  EXPECT_EQ(drake->_state, DS::EXPOSED_IDLE);
  E().Destroy(beside);
  drake->InformStringEvent("roll_now");  // only a waiting drake rolls on the script's word
  EXPECT_EQ(drake->_state, DS::EXPOSED_IDLE);
}

TEST_F(DrakeTest, AfterEachBurrowingItComesUpOnOneOfItsSegments) {
  DrakeLogic* drake = OpenWithDrake("instruction=tmx(2/11),tmx(8/11),tmx(20/11),tmx(26/11)");
  ASSERT_NE(drake, nullptr);
  SendPlayerAway();
  auto on_a_segment = [](eng::Vec3 p) {
    return std::fabs(p.y - 116) < 1e-3f && ((p.x >= 2 && p.x <= 8) || (p.x >= 20 && p.x <= 26));
  };
  LureUp(drake);
  ASSERT_TRUE(Burrowed(drake, 600));
  ASSERT_TRUE(StepUntil([&] { return drake->_state == DS::UNDERGROUND; }, 150));
  EXPECT_TRUE(on_a_segment(drake->transform().position())) << drake->transform().position().x;
  // Both segments are drawn, every point on one of them.
  int first = 0, second = 0;
  for (int i = 0; i < 60; ++i) {
    drake->_MoveToRandomBurrowPoint();
    const eng::Vec3 p = drake->transform().position();
    ASSERT_TRUE(on_a_segment(p)) << p.x << ", " << p.y;
    (p.x <= 8 ? first : second) += 1;
  }
  EXPECT_GT(first, 5);
  EXPECT_GT(second, 5);
}

TEST_F(DrakeTest, AnEscapingDrakeLeavesAtItsFirstBurrowingWithoutARecordOrRemains) {
  // "escape" as its instruction, or event 5 to a drake with segments.
  for (bool by_event : {false, true}) {
    DrakeLogic* drake = OpenWithDrake(by_event ? "instruction=tmx(2/11),tmx(8/11)" : "instruction=escape");
    ASSERT_NE(drake, nullptr) << AllErrors();
    SendPlayerAway();
    const std::string code = drake->_object_code;
    LureUp(drake);
    if (by_event) drake->InformEvent(5);
    ASSERT_TRUE(Burrowed(drake, 600)) << by_event;
    Seconds(2.1f);
    EXPECT_TRUE(drake->IsRecycled()) << by_event;
    EXPECT_FALSE(QM2::save_file->OC_Exists(code)) << by_event;
    EXPECT_TRUE(Live<CarcassLogic>().empty()) << by_event;
  }
}

TEST_F(DrakeTest, TheScriptSpawnPutsItOnItsSegmentWithThePackAsItsDefeatScript) {
  ASSERT_TRUE(OpenRoom("sand", "", "", "", "profile=SAND")) << AllErrors();
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy,q1_drake,tmx(4/11),tmx(9/11),pack$3", {0, 0, 0});
  DrakeLogic* drake = Only<DrakeLogic>();
  ASSERT_NE(drake, nullptr);
  EXPECT_EQ(drake->_object_code, "");
  EXPECT_EQ(drake->_defeated_GIS, "GIS_PACK,3");
  EXPECT_EQ(drake->_state, DS::UNDERGROUND);
  const eng::Vec3 at = drake->transform().position();
  EXPECT_GE(at.x, 4.f);
  EXPECT_LE(at.x, 9.f);
  EXPECT_FLOAT_EQ(at.y, 116.f);
  // Without the fifth argument it has no defeat script; an unknown placement word is refused.
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy,q1_drake,tmx(4/11),tmx(9/11)", {0, 0, 0});
  for (DrakeLogic* d : Live<DrakeLogic>())
    if (d != drake) {
      EXPECT_EQ(d->_defeated_GIS, "");
    }
  OpenRoom("sand", Foe("type=q1_drake;initial_behavior=dance", 10, 11), "", "", "profile=SAND");
  EXPECT_NE(AllErrors().find("Q1 Drake received an unrecognized instruction: dance"), std::string::npos)
      << AllErrors();
}

TEST_F(DrakeTest, UndergroundItCannotBeHurt) {
  DrakeLogic* drake = OpenWithDrake("");
  ASSERT_NE(drake, nullptr);
  SendPlayerAway();
  Steps(3);
  Hit(drake, 10);
  EXPECT_EQ(drake->_hp, 22);
  EXPECT_EQ(drake->_state, DS::UNDERGROUND);
}

TEST_F(DrakeTest, RollingRightCarriesAKnockBackAngleOf110AndLeft80) {
  struct Case {
    float player_dx, angle, vx;
    bool mirrored;
  };
  for (const Case& c : {Case{6, 110, 10, true}, Case{-6, 80, -10, false}}) {
    DrakeLogic* drake = OpenWithDrake("initial_behavior=wait_exposed");
    ASSERT_NE(drake, nullptr) << AllErrors();
    ParkPlayer(drake->transform().position() + eng::Vec3{c.player_dx, 30, 0});  // out of its boxes
    Steps(2);
    drake->InformStringEvent("roll_now");
    ASSERT_TRUE(StepUntil([&] { return drake->_state == DS::ROLLING_2; }, 30));
    EXPECT_FLOAT_EQ(drake->_hitbox->attack_stats.knock_back_angle, c.angle);
    EXPECT_FLOAT_EQ(drake->_velocity.x, c.vx);
    EXPECT_EQ(drake->transform().localScale().x < 0, c.mirrored);
    EXPECT_TRUE(drake->_hitbox->gameObject()->activeSelf());
  }
}

TEST_F(DrakeTest, ASpatRockFliesAtMost17AndAHalfUnitsASecond) {
  struct Case {
    float player_dx;
    bool capped;
  };
  for (const Case& c : {Case{30, true}, Case{-5, false}}) {
    DrakeLogic* drake = OpenWithDrake("initial_behavior=wait_exposed");
    ASSERT_NE(drake, nullptr) << AllErrors();
    const eng::Vec3 at = drake->transform().position();
    ParkPlayer({at.x + c.player_dx, at.y + 0.25f, 0});
    drake->InformEvent(3);
    std::vector<ProjectileLogic*> rocks = Live<ProjectileLogic>();
    ASSERT_EQ(rocks.size(), 1u);
    const eng::Vec2 v = rocks[0]->_velocity;
    EXPECT_EQ(v.x > 0, c.player_dx > 0);
    if (c.capped) {
      EXPECT_NEAR(v.Length(), 17.5f, 1e-3f);
    } else {
      // 4.35 units to the mouth's level: t = 4.35 / 13, so 13 across and 0.5 x 15 x t up.
      EXPECT_NEAR(v.x, -13.f, 0.05f);
      EXPECT_NEAR(v.y, 7.5f * 4.35f / 13.f, 0.05f);
    }
    E().pools().Recycle(rocks[0]->gameObject());
  }
}

TEST_F(DrakeTest, AHitDrakeBurrowsOnceLandedOnSandAndOnASlopeItsSpriteSitsLower) {
  // A 45 degree sand slope rising to the right from column 14.
  const std::string slope =
      "  <object x=\"224\" y=\"192\" type=\"profile=SAND\">\n   <polygon points=\"0,0 64,-64 64,0\"/>\n  "
      "</object>\n";
  struct Case {
    int col;
    DS burrow;
    float sprite_y;
  };
  for (const Case& c : {Case{10, DS::SUBMERGING, 0.f}, Case{16, DS::SUBMERGING_SLOPE, -0.1875f}}) {
    ASSERT_TRUE(OpenRoom("sand", Foe("type=q1_drake;initial_behavior=wait_exposed", c.col, 8), slope, "",
                         "profile=SAND"))
        << AllErrors();
    DrakeLogic* drake = Only<DrakeLogic>();
    ASSERT_NE(drake, nullptr) << AllErrors();
    SendPlayerAway();
    Seconds(1);  // it settles on the ground
    Hit(drake, 5, 6, 60);
    EXPECT_EQ(drake->_hp, 17);
    EXPECT_EQ(drake->_state, DS::HURT);
    Seconds(0.9f);
    EXPECT_EQ(drake->_state, DS::HURT);  // at least 1 s after the hit
    ASSERT_TRUE(Burrowed(drake, 100)) << c.col;
    EXPECT_EQ(drake->_state, c.burrow) << c.col;
    EXPECT_NEAR(drake->_sprite->transform().localPosition().y, c.sprite_y, 1e-4f);
  }
}

}  // namespace
}  // namespace groundfoes
