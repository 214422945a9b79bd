// The kobold: it starts at its nearest place and every warp with two places goes to the other; a
// super-effective hit shows 50 and throws the carcass straight up; far away it warps by choice
// only after more than 10 attacks; a low ceiling halves the bomb; the fourth warp in a row is a
// panicked run; a close player makes an unaware kobold warp; a bad command.
#include <gtest/gtest.h>

#include "foes/machines/kobold_logic.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using KS = KoboldLogic::KOBOLD_STATE;

class KoboldTest : public WarriorRoomTest {
 protected:
  // Places at columns 20 and 40 on the floor (map tiles, rows from the top).
  KoboldLogic* OpenWithKobold(const std::string& settings = "", const std::string& solids = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_kobold;instruction=tmx(20/11),tmx(40/11)" + settings, 21), solids))
        << AllErrors();
    Steps(20);
    return Only<KoboldLogic>();
  }
};

TEST_F(KoboldTest, WithTwoPlacesEveryWarpGoesToTheOther) {
  KoboldLogic* k = OpenWithKobold();
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->_Places().size(), 2u);
  EXPECT_EQ(k->_prev_warp_index, 0);
  PlayerFrom(k, 10);
  for (int i = 0; i < 6; ++i) {
    const int from = k->_prev_warp_index;
    for (float r : {0.f, 0.5f, 0.999f}) EXPECT_EQ(k->_PickWarpLocation(r), 1 - from);
    k->_ChooseWarpLocation();
    EXPECT_EQ(k->_prev_warp_index, 1 - from);
    const eng::Vec3 place = k->_Places()[k->_prev_warp_index];
    EXPECT_NEAR(k->transform().position().x, place.x, 1e-4);
    EXPECT_NEAR(k->transform().position().y, place.y + 0.5f, 1e-4);
  }
  // The fourth warp in a row runs instead.
  k->_warp_burnout_counter = 3;
  k->_GoToState(KS::WARP);
  EXPECT_TRUE(k->_InState(&KoboldLogic::_STATE_PanickedRun));
  EXPECT_EQ(k->_prev_warp_index, -1);
  Steps(100);
  EXPECT_NE(k->_velocity.x, 0);
  Steps(80);
  EXPECT_EQ(k->_state, KS::IDLE);
}

TEST_F(KoboldTest, ASuperEffectiveHitShowsFiftyAndThrowsItUp) {
  KoboldLogic* k = OpenWithKobold();
  ASSERT_NE(k, nullptr);
  Hurtbox_AttackResult hit = Hit(1, {5, 1});
  hit.atk_effect2 = Hitbox_ATK_EFFECT::SUPER_EFFECTIVE;
  const int loot = Loot();
  EXPECT_TRUE(k->ReceiveAttackResult(hit));
  EXPECT_FALSE(k->ReceiveAttackResult(hit));
  std::vector<CarcassLogic*> carcasses = Live<CarcassLogic>();
  ASSERT_EQ(carcasses.size(), 1u);
  EXPECT_NEAR(carcasses[0]->_rb->velocity().x, 0, 1e-4);
  EXPECT_NEAR(carcasses[0]->_rb->velocity().y, 12, 1e-4);
  Steps(2);
  EXPECT_EQ(Loot(), loot + 1);
}

TEST_F(KoboldTest, FarAwayItWarpsByChoiceOnlyAfterTenAttacksAndALowCeilingHalvesTheBomb) {
  KoboldLogic* k = OpenWithKobold();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, 13);
  KoboldLogic::ActionWeights w = k->_ActionWeights();
  EXPECT_FLOAT_EQ(w.shoot, 100);
  EXPECT_FLOAT_EQ(w.warp, 0);
  EXPECT_FLOAT_EQ(w.bomb, 100);
  k->_num_attacks_at_curr_pos = 10;
  EXPECT_FLOAT_EQ(k->_ActionWeights().warp, 0);
  k->_num_attacks_at_curr_pos = 11;
  EXPECT_FLOAT_EQ(k->_ActionWeights().warp, 200);
  KoboldLogic* low = OpenWithKobold("", Box(18, 8, 6, 1));  // ground 2 above its middle
  ASSERT_NE(low, nullptr);
  PlayerFrom(low, 7);
  EXPECT_FLOAT_EQ(low->_ActionWeights().shoot, 50);
  EXPECT_FLOAT_EQ(low->_ActionWeights().bomb, 25);
}

TEST_F(KoboldTest, AClosePlayerMakesAnUnawareKoboldWarpAndAHitMakesItAware) {
  KoboldLogic* k = OpenWithKobold();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, -3);  // behind it, unseen
  ASSERT_TRUE(StepUntil([&] { return k->_state == KS::WARP; }, 13));
  EXPECT_FALSE(k->_spotted_player);
  k->ReceiveAttackResult(Hit(5, {2, 1}));
  EXPECT_EQ(k->_state, KS::HURT);
  EXPECT_TRUE(k->_spotted_player);
  EXPECT_EQ(k->hp, 40);
  try {
    k->Initialize_Kobold("", "", "tmx(20/11)", "nap");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized command requested of Kobold : nap");
  }
}

}  // namespace
}  // namespace warriortest
