// The creep hazards: acid sticking to the nearer surface (a wall beside a floor), the reach of ooze
// and lava, which spare liftables, the fades, bombs clearing lava, and the web's break and wrap.
#include <gtest/gtest.h>

#include "foes/creatures/creep_logic.h"
#include "tests/foes/creatures/plants_fixture.h"
#include "tests/support/sfx_record.h"

namespace plantstest {
namespace {

using CT = CreepLogic::CREEP_TYPE;

class CreepTest : public PlantTest {
 protected:
  // An empty room with a wall of two tiles standing on the floor at columns 10 and 11.
  bool OpenCreepRoom() { return OpenRoom("creep", "", groundfoes::Box(10, 10, 2, 2)); }
  static CreepLogic* Spawn(CT type, eng::Vec3 at, eng::Vec2 velocity) {
    eng::Object* o =
        QM2::services.level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_CREEP, at);
    auto* c = o ? o->GetComponent<CreepLogic>() : nullptr;
    if (c) c->SetCreep(type, velocity);
    return c;
  }
  static int Plays(const std::string& name) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += !p.common && p.name == name;
    return n;
  }
};

TEST_F(CreepTest, AcidFallingBesideAWallSticksToTheNearerWallTurnedMinus90) {
  ASSERT_TRUE(OpenCreepRoom()) << AllErrors();
  const float floor = RowTop(kFloorRow);
  // The wall's right face is x 11.5; acid 0.6 to its right and 0.8 above the floor, flying down-left.
  CreepLogic* acid = Spawn(CT::Q1_POISON_OOZE, {12.1f, floor + 0.8f, 0}, {-3, -4});
  ASSERT_NE(acid, nullptr);
  ASSERT_FALSE(acid->IsRecycled());
  EXPECT_NEAR(acid->transform().eulerAngles().z, 270, 1e-3f);  // -90
  EXPECT_NEAR(acid->transform().position().x, 11.5f, 1e-3f);
  EXPECT_NEAR(acid->transform().position().y, floor + 0.8f, 1e-3f);
  // Farther from the wall than from the floor it lies flat on the floor.
  CreepLogic* flat = Spawn(CT::Q1_POISON_OOZE, {12.4f, floor + 0.5f, 0}, {-3, -4});
  ASSERT_NE(flat, nullptr);
  EXPECT_NEAR(flat->transform().eulerAngles().z, 0, 1e-3f);
  EXPECT_NEAR(flat->transform().position().y, floor, 1e-3f);
}

TEST_F(CreepTest, OozeReachesOneUnitAndLavaOneAndAHalfAndBothSpareLiftablesButWebsDoNot) {
  ASSERT_TRUE(OpenCreepRoom()) << AllErrors();
  const float floor = RowTop(kFloorRow);
  CreepLogic* ooze = Spawn(CT::Q1_POISON_OOZE, {30, floor + 1.2f, 0}, {0, -5});
  ASSERT_NE(ooze, nullptr);
  EXPECT_TRUE(ooze->IsRecycled());
  CreepLogic* lava = Spawn(CT::Q1_LAVA_PUDDLE, {30, floor + 1.2f, 0}, {0, -5});
  ASSERT_NE(lava, nullptr);
  EXPECT_FALSE(lava->IsRecycled());
  EXPECT_NEAR(lava->transform().position().y, floor, 1e-3f);
  EXPECT_EQ(lava->_hitbox->_num_layer_to_ignore, int(GL::num_layer_LIFTABLE));
  ooze = Spawn(CT::Q1_POISON_OOZE, {34, floor + 0.5f, 0}, {0, -5});
  EXPECT_EQ(ooze->_hitbox->_num_layer_to_ignore, int(GL::num_layer_LIFTABLE));
  CreepLogic* web = Spawn(CT::Q1_QUEEN_WEB_2, {40, floor + 3, 0}, {0, 0});
  EXPECT_NE(web->_hitbox->_num_layer_to_ignore, int(GL::num_layer_LIFTABLE));
  EXPECT_FALSE(web->IsRecycled());  // webs hang where they are made
  // The ooze fades from 3 s and is gone at 4.5 s.
  Seconds(3.5f);
  EXPECT_NEAR(ooze->_sprite->color().a, (4.5f - ooze->_wait_time) / 1.5f, 1e-3f);
  ASSERT_TRUE(StepUntil([&] { return ooze->IsRecycled(); }, 60));
}

TEST_F(CreepTest, BombsClearLavaWhileOtherHitsPassThroughLavaAndOoze) {
  ASSERT_TRUE(OpenCreepRoom()) << AllErrors();
  const float floor = RowTop(kFloorRow);
  CreepLogic* lava = Spawn(CT::Q1_LAVA_PUDDLE, {30, floor + 0.5f, 0}, {0, -5});
  CreepLogic* ooze = Spawn(CT::Q1_POISON_OOZE, {34, floor + 0.5f, 0}, {0, -5});
  ASSERT_TRUE(lava && ooze);
  EXPECT_FALSE(lava->ReceiveAttackResult(Struck(5)));
  EXPECT_FALSE(ooze->ReceiveAttackResult(Struck(5)));
  Hurtbox_AttackResult bomb = Struck(5);
  bomb.atk_effect2 = Hitbox_ATK_EFFECT::BOMB;
  EXPECT_FALSE(ooze->ReceiveAttackResult(bomb));
  EXPECT_FALSE(ooze->IsRecycled());
  EXPECT_TRUE(lava->ReceiveAttackResult(bomb));
  EXPECT_TRUE(lava->IsRecycled());
}

TEST_F(CreepTest, AWebTouchingThePlayerBreaksOnceWithOneWrapAndAWebMeetingOnlyGroundStays) {
  ASSERT_TRUE(OpenCreepRoom()) << AllErrors();
  const float floor = RowTop(kFloorRow);
  CreepLogic* web = Spawn(CT::Q1_QUEEN_WEB, {30, floor + 2, 0}, {0, 0});
  ASSERT_NE(web, nullptr);
  EXPECT_FLOAT_EQ(web->_wait_time, 30);  // the first web starts half through its life
  Hurtbox_AttackResult ground;
  ground.collided_layer_mask = GL::mask_GROUND;
  web->InformAttackResult(ground);
  EXPECT_FALSE(web->IsRecycled());
  EXPECT_EQ(web->_misc_counter, 2);
  qmtest::ClearSfxPlays();
  Hurtbox_AttackResult player;
  player.collided_layer_mask = GL::mask_HURTBOX;
  player.damaged_party =
      QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ)->GetComponent<Hurtbox>();
  ASSERT_NE(player.damaged_party, nullptr);
  web->InformAttackResult(player);
  web->InformAttackResult(player);  // the same touch reported twice in one step
  EXPECT_TRUE(web->IsRecycled());
  EXPECT_EQ(web->_misc_counter, 0);
  EXPECT_EQ(Plays("rope_constrict"), 1);
  EXPECT_EQ(Plays("tumbleweed_hit"), 1);
  // A web's life: 59.5 s of age, then a 0.5 s break.
  CreepLogic* second = Spawn(CT::Q1_QUEEN_WEB_2, {34, floor + 2, 0}, {0, 0});
  Seconds(59.4f);
  EXPECT_FALSE(second->IsRecycled());
  Seconds(0.2f);
  EXPECT_FALSE(second->IsRecycled());
  ASSERT_TRUE(StepUntil([&] { return second->IsRecycled(); }, 30));
  // Any hit breaks a web.
  CreepLogic* third = Spawn(CT::Q1_QUEEN_WEB_2, {38, floor + 2, 0}, {0, 0});
  EXPECT_TRUE(third->ReceiveAttackResult(Struck(1)));
  EXPECT_TRUE(third->IsRecycled());
}

}  // namespace
}  // namespace plantstest
