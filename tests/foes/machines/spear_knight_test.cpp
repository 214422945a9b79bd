// The spear knight: the move weights by distance, height and a bomb; a throw at a player straight
// above stays within 15 degrees of its facing; a mob spawned by a script fades in, attacks at once,
// has 30 hp, never gives up and drops nothing; a knock-back of 6.9 keeps its charge and 7 breaks
// it; an "off_map" zone takes it away with nothing recorded and the room brings it back; bad words
// and events name themselves.
#include <gtest/gtest.h>

#include "foes/machines/spear_knight_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using KS = SpearKnightLogic::KNIGHT_STATE;

// Opens a room holding one knight, or an empty one into which a script spawns it, places the
// player at a chosen offset from it, and then checks its state, hit boxes, loot and save records.
// Most checks call the knight's own methods and events directly, with no game step in between, so
// positions and speeds are still exactly what the call left. Fades, zones and recycling need time,
// so those tests step the room at 0.02 s a step.
class SpearKnightTest : public WarriorRoomTest {
 protected:
  // `settings` is glued on right after "face_right", so it must start with ";" when not empty. The
  // 40 steps give the knight 0.8 s in the room before a test reads it. Since a helper returning a
  // value cannot use ASSERT, callers check the pointer for null.
  SpearKnightLogic* OpenWithKnight(const std::string& settings = "", const std::string& extra = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_spearknight;face_right" + settings, 20) + extra)) << AllErrors();
    Steps(40);
    return Only<SpearKnightLogic>();
  }
};

TEST_F(SpearKnightTest, TheWeightsFollowDistanceAndHeight) {
  SpearKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  struct Case {
    float dx, dy, slice, charge, spear_throw;
  };
  // At 3 the slice leads with 40, and at 10 the charge leads with 55. Raising the player by 5 at
  // that distance lifts only the throw, from 40 to 70. At 6 no move is favoured.
  for (const Case& c :
       {Case{3, 0, 40, 10, 10}, Case{10, 0, 10, 55, 40}, Case{10, 5, 10, 55, 70}, Case{6, 0, 10, 10, 10}}) {
    PlayerFrom(k, c.dx, c.dy);
    const SpearKnightLogic::AttackWeights w = k->_AttackWeights();
    EXPECT_FLOAT_EQ(w.slice, c.slice) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(w.charge, c.charge) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(w.spear_throw, c.spear_throw) << c.dx << "," << c.dy;
  }
}

TEST_F(SpearKnightTest, AThrowAtAPlayerStraightAboveStaysWithinFifteenDegrees) {
  SpearKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  // The direct line to the player is almost 90 degrees, so 15 can only come from the limit.
  PlayerFrom(k, 0.01f, 6);
  EXPECT_NEAR(k->_ThrowAngle(), 15, 1e-3);
  // Only the facing changes, so the limit is mirrored: 180 - 15 = 165.
  k->transform().SetLocalScale(GL::flipped_x);  // facing left
  EXPECT_NEAR(k->_ThrowAngle(), 165, 1e-3);
  PlayerFrom(k, -5, -0.5f);  // in reach of the facing: straight at the player
  // The slope is atan(0.5 / 5), about 5.71 degrees, giving 185.71; that is within 15 of 180 and so
  // is not cut.
  EXPECT_NEAR(k->_ThrowAngle(), 180 + std::atan2(0.5f, 5) * 180 / 3.14159265f, 0.05f);
  const int spears = LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_KNIGHT_JAVELIN);
  k->InformStringEvent("spear_throw");
  EXPECT_EQ(LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_KNIGHT_JAVELIN), spears + 1);
}

TEST_F(SpearKnightTest, AMobFadesInAttacksAtOnceNeverGivesUpAndDropsNothing) {
  ASSERT_TRUE(OpenRoom("")) << AllErrors();
  ParkPlayer({40, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_spearknight,vec3(20/117/0),4,is_mob_type", {0, 0, 0});
  SpearKnightLogic* k = Only<SpearKnightLogic>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->hp, 30);
  EXPECT_EQ(k->_state, KS::SPAWNING_IN);
  // The 4 in the spawn instruction comes back here as the number in the defeat script.
  EXPECT_EQ(k->_defeated_GIS, "GIS_PAK,4");
  Steps(10);
  ASSERT_NE(k->_sprite, nullptr);
  // After 0.2 s the fade must be part way, neither unstarted nor complete.
  EXPECT_GT(k->_sprite->color().a, 0.2f);
  EXPECT_LT(k->_sprite->color().a, 0.6f);
  ASSERT_TRUE(StepUntil([&] { return k->_state != KS::SPAWNING_IN; }, 40));
  EXPECT_TRUE(k->_state == KS::AGGRO_VERT_SLICE || k->_state == KS::AGGRO_CHARGE_ATK_1 ||
              k->_state == KS::AGGRO_SPEAR_THROW);
  EXPECT_FALSE(k->_can_lose_aggro);
  EXPECT_FLOAT_EQ(k->_sprite->color().a, 1);
  ParkPlayer({55, 116.5f, 0});
  // The player is now some 35 away, and twelve choices in a row must still not calm it.
  for (int i = 0; i < 12; ++i) k->_ChooseNextAttack();
  EXPECT_NE(k->_state, KS::IDLE);
  const int loot = Loot();
  k->_aggroed = true;
  // 30 damage equals its full hp, so one hit defeats it.
  EXPECT_TRUE(k->ReceiveAttackResult(Hit(30, {3, 2})));
  Steps(2);
  // Luck is 0 in these rooms, so a drop would have raised the count.
  EXPECT_EQ(Loot(), loot);
}

TEST_F(SpearKnightTest, AKnockBackOfSixPointNineKeepsTheChargeAndSevenBreaksIt) {
  SpearKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, 12);
  k->_GoToState(KS::AGGRO_CHARGE_ATK_2, 0);
  // Without this check, the later one that the hit box goes off could pass on a box that was never
  // on.
  ASSERT_TRUE(k->_hitbox2->gameObject()->activeSelf());
  k->ReceiveAttackResult(Hit(1, {6.9f, 0}));
  EXPECT_EQ(k->_state, KS::AGGRO_CHARGE_ATK_2);
  EXPECT_TRUE(k->_hitbox2->gameObject()->activeSelf());
  // The push is purely vertical, so the limit does not look at the sideways part alone.
  k->ReceiveAttackResult(Hit(1, {0, 7}));
  EXPECT_EQ(k->_state, KS::HURTING);
  EXPECT_FALSE(k->_hitbox2->gameObject()->activeSelf());
  // The knight is thrown up at twice the knock-back: 2 x 7 = 14.
  EXPECT_FLOAT_EQ(k->_velocity.y, 14);
}

TEST_F(SpearKnightTest, AnOffMapZoneTakesItAwayUnrecordedAndTheRoomBringsItBack) {
  // The zone over columns 12 and 13 of the floor.
  SpearKnightLogic* k = OpenWithKnight(";defeated_GIS=POC_WRITE,knight_down", Zone("off_map", 12, 9, 2, 3));
  ASSERT_NE(k, nullptr);
  // Copied while the knight is still in play, because the code is looked up after it has been
  // recycled.
  const std::string code = k->_object_code;
  k->transform().SetPosition({12.5f, k->transform().position().y, 0});
  ASSERT_TRUE(StepUntil([&] { return k->IsRecycled(); }, 100));
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
  EXPECT_FALSE(QM2::save_file->POC_Exists("knight_down"));
  // Opens the room file already written, without writing it again.
  ASSERT_TRUE(Open("warriors"));
  EXPECT_EQ(Live<SpearKnightLogic>().size(), 1u);
}

TEST_F(SpearKnightTest, BadWordsAndEventsNameThemselves) {
  SpearKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  try {
    k->Initialize_SpearKnight("", "", "", true, "guard", std::nullopt, "");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction passed to SpearKnight!! Culprit: guard");
  }
  try {
    k->InformStringEvent("juggle");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized animation event requested for SpearKnight. Culprit: juggle");
  }
  // The earlier call threw before finishing, so a set-up with an empty word completes before the
  // states are tested.
  k->Initialize_SpearKnight("", "", "", true, "", std::nullopt, "");
  k->_GoToState(KS::PACE_FORWARD, 0);
  k->InformStringEvent("charge_if_idle");  // pacing: nothing
  EXPECT_EQ(k->_state, KS::PACE_FORWARD);
  k->_GoToState(KS::IDLE, 0);
  k->InformStringEvent("charge_if_idle");
  EXPECT_EQ(k->_state, KS::AGGRO_CHARGE_ATK_1);
}

}  // namespace
}  // namespace warriortest
