// The viking: a knock-back of 5.5 staggers it and 5.49 only makes it flinch; six choices in a row
// with the player beyond 8 calm it down (a near one in between starts the count again) and it can
// be alerted anew; the player's bomb beside it adds 30 to the charge; a slash that lands on the
// player gives it its pause; an unknown text event throws an empty message, an unknown word idles.
#include <gtest/gtest.h>

#include "foes/machines/viking_logic.h"
#include "physics_combat/box_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using VS = VikingLogic::VIKING_STATE;

class VikingTest : public WarriorRoomTest {
 protected:
  VikingLogic* OpenWithViking(const std::string& settings = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_viking;face_right" + settings, 20))) << AllErrors();
    Steps(40);
    return Only<VikingLogic>();
  }
};

TEST_F(VikingTest, AKnockBackOfFiveAndAHalfStaggersAndJustLessFlinches) {
  VikingLogic* v = OpenWithViking();
  ASSERT_NE(v, nullptr);
  v->_GoToState(VS::AGGRO_IDLE, 0);
  v->ReceiveAttackResult(Hit(1, {5.49f, 0}));
  EXPECT_EQ(v->_state, VS::AGGRO_IDLE);
  EXPECT_FLOAT_EQ(v->_momentum_x, 5.49f);
  v->ReceiveAttackResult(Hit(1, {-3.3f, 4.4f}));  // length 5.5
  EXPECT_EQ(v->_state, VS::HURTING);
  EXPECT_FLOAT_EQ(v->_velocity.y, 8.8f);  // thrown twice the knock-back up
  EXPECT_TRUE(v->FacesRight());           // facing against the knock-back
  EXPECT_FLOAT_EQ(v->_wait_time, -0.5f);
  EXPECT_TRUE(StepUntil([&] { return v->_state != VS::HURTING; }, 100));
  EXPECT_EQ(v->_state, VS::AGGRO_IDLE);
}

TEST_F(VikingTest, SixFarChoicesInARowCalmItAndANearOneStartsTheCountAgain) {
  VikingLogic* v = OpenWithViking();
  ASSERT_NE(v, nullptr);
  v->_GoToState(VS::AGGRO_IDLE, 0);
  PlayerFrom(v, 9);
  for (int i = 0; i < 5; ++i) v->_ChooseNextAttack();
  EXPECT_EQ(v->_pointless_action_count, 5);
  PlayerFrom(v, 7.9f);
  v->_ChooseNextAttack();
  EXPECT_EQ(v->_pointless_action_count, 0);
  EXPECT_TRUE(v->_aggroed);
  PlayerFrom(v, 9);
  for (int i = 0; i < 6; ++i) v->_ChooseNextAttack();
  EXPECT_EQ(v->_state, VS::IDLE);
  EXPECT_FALSE(v->_aggroed);
  EXPECT_EQ(v->_pointless_action_count, 0);
  v->InformEvent(911);  // calm again: an alert reaches it
  EXPECT_EQ(v->_state, VS::ALERTED);
  v->InformEvent(912);  // and once fighting, alerts change nothing
  EXPECT_EQ(v->_state, VS::ALERTED);
}

TEST_F(VikingTest, TheWeightsFollowTheDistanceAndABombBesideItFeedsTheCharge) {
  VikingLogic* v = OpenWithViking();
  ASSERT_NE(v, nullptr);
  PlayerFrom(v, 3);
  EXPECT_FLOAT_EQ(v->_AttackWeights().slash, 40);
  EXPECT_FLOAT_EQ(v->_AttackWeights().charge, 10);
  PlayerFrom(v, 6);
  EXPECT_FLOAT_EQ(v->_AttackWeights().slash, 10);
  EXPECT_FLOAT_EQ(v->_AttackWeights().charge, 40);
  const eng::Vec3 at = v->transform().position();
  GisInterpreter::GIS_ProcessInstructions(
      "SPAWN_liftable,vec3(" + std::to_string(at.x + 2) + "/" + std::to_string(at.y) + "/0),Q1_VIZU_BOMB",
      at);
  ASSERT_FALSE(Live<BoxLogic>().empty()) << AllErrors();
  EXPECT_FLOAT_EQ(v->_AttackWeights().charge, 70);
}

TEST_F(VikingTest, ASlashOnThePlayerGivesItsPauseAndOtherHitsDoNot) {
  VikingLogic* v = OpenWithViking();
  ASSERT_NE(v, nullptr);
  PlayerFrom(v, 1.5f);
  v->_GoToState(VS::AGGRO_SLASH, 0);
  Hurtbox_AttackResult on_a_crate;
  on_a_crate.collided_layer_mask = GL::mask_LIFTABLE;
  v->InformAttackResult(on_a_crate);
  EXPECT_EQ(v->_state, VS::AGGRO_SLASH);
  Hurtbox_AttackResult on_the_player;
  on_the_player.collided_layer_mask = GL::mask_HURTBOX;
  eng::Object* hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
  ASSERT_NE(hurtbox, nullptr);
  on_the_player.damaged_party = hurtbox->GetComponent<Hurtbox>();
  v->InformAttackResult(on_the_player);
  EXPECT_EQ(v->_state, VS::SUCCESSFUL_ATTACK);
  EXPECT_FLOAT_EQ(v->_wait_time, -2);
}

TEST_F(VikingTest, TheSlashEventSwingsTheAxeAndTheGustAndAChargeRunsAtThePlayer) {
  VikingLogic* v = OpenWithViking();
  ASSERT_NE(v, nullptr);
  PlayerFrom(v, -1.5f);
  v->_GoToState(VS::AGGRO_SLASH, 0);
  EXPECT_FALSE(v->FacesRight());
  qmtest::ClearSfxPlays();
  v->InformStringEvent("attack");
  Steps(1);
  EXPECT_EQ(UncommonPlays("viking_slash"), 1);
  EXPECT_FLOAT_EQ(v->_hitbox->attack_stats.knock_back_angle, 150);
  PlayerFrom(v, 8);
  v->_GoToState(VS::AGGRO_CHASE_ATK_2, 0);
  EXPECT_FLOAT_EQ(v->_velocity.x, 16);
  Steps(1);
  EXPECT_LT(v->_velocity.x, 16);  // easing toward 6
  EXPECT_TRUE(StepUntil([&] { return v->_state != VS::AGGRO_CHASE_ATK_2; }, 200));
  EXPECT_TRUE(v->_state == VS::AGGRO_CHASE_ATK_3 || v->_state == VS::AGGRO_CHASE_ATK_STOP);
}

TEST_F(VikingTest, AnUnknownEventThrowsAnEmptyMessageAndAnUnknownWordIdles) {
  VikingLogic* v = OpenWithViking(";instruction=dance");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->_state, VS::IDLE);
  try {
    v->InformStringEvent("juggle");
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "");
  }
}

}  // namespace
}  // namespace warriortest
