// The harpy: the shared hover offsets, the attack bag, bombs on the body and on the carried hazard,
// the hover that waits for a clear throw, the script's word, the swoop's knock-back, the follow
// timer of a hurt harpy, and a script-spawned harpy's health bar through to its defeat.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/save_file.h"
#include "foes/creatures/harpy_logic.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/creature_room.h"
#include "tests/support/engine_fixture.h"
#include "ui/enemy_health_hud_logic.h"

namespace creaturetest {
namespace {

using HS = HarpyLogic::HARPY_STATE;
using HZ = HarpyLogic::CARRIED_HAZARD;

class HarpyTest : public CreatureRoomTest {
 protected:
  // A harpy perched at column 20, row 2 (the player far away at column 55).
  HarpyLogic* OpenWithHarpy(const std::string& settings = "") {
    EXPECT_TRUE(Room(Foe("type=q1_harpy" + settings, 20, 2))) << AllErrors();
    return Only<HarpyLogic>();
  }
  // A hit on the body (limb 0) or on the carried hazard (limb 1).
  static Hurtbox_AttackResult HitOn(int limb, int damage, EFFECT effect = EFFECT::PHYSICAL,
                                    eng::Vec2 knock_back = {3, 2}) {
    Hurtbox_AttackResult r = Hit(damage, effect, knock_back);
    r.dmg_to_limb = limb;
    return r;
  }
  template <class F>
  bool StepUntil(F done, int max_steps) {
    for (int i = 0; i < max_steps; ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }
  // Enters the carrying state until the hazard drawn is the one asked for.
  static void CarryHazard(HarpyLogic* harpy, HZ hazard) {
    for (int i = 0; i < 200 && harpy->_carried_hazard != hazard; ++i) harpy->_GoToState(HS::AIR_DROP_ATK_2);
    ASSERT_EQ(harpy->_carried_hazard, hazard);
  }
};

TEST_F(HarpyTest, EachSetUpTakesTheNextOfFourHoverOffsetsSharedByAllHarpies) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  HarpyLogic::_AIR_ROTATION_OFFSET = 0;  // as at program start
  const eng::Vec2 expected[] = {{7, 6}, {7, 4}, {6, 6}, {6, 4}, {7, 6}};
  for (const eng::Vec2& offset : expected) {
    harpy->InitializeHarpy(false, "", "", "", "");
    EXPECT_EQ(harpy->_follow_vizu_offset_x, offset.x);
    EXPECT_EQ(harpy->_follow_vizu_offset_y, offset.y);
  }
  // It hovers at the nearer point: above and to the left of a player to its right.
  PlayerAt({30, 122});
  harpy->transform().SetPosition({20, 125, 0});
  harpy->_UpdateSpeedAndDirection(100, true, false);
  EXPECT_NEAR(harpy->_velocity.x, 30 - 7 - 20, 1e-4f);
  EXPECT_NEAR(harpy->_velocity.y, 122 + 6 - 125, 1e-4f);
  EXPECT_GT(harpy->transform().localScale().x, 0.f);  // faces the player on its right
  // The speed is capped.
  harpy->_UpdateSpeedAndDirection(2, true, false);
  EXPECT_NEAR(std::hypot(harpy->_velocity.x, harpy->_velocity.y), 2, 1e-4f);
}

TEST_F(HarpyTest, TheFirstChoiceRefillsTheBagWhichEmptiesAfterEightAttacks) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  EXPECT_EQ(harpy->swoop_attacks + harpy->feather_attacks + harpy->drop_attacks, 0);
  int swoops = 0, feathers = 0, drops = 0;
  for (int i = 0; i < 8; ++i) {
    harpy->_ChooseNextAttack();
    swoops += harpy->_state == HS::SWOOP_ATK_1;
    feathers += harpy->_state == HS::FEATHERS_ATK_1;
    drops += harpy->_state == HS::AIR_DROP_ATK_1;
    EXPECT_EQ(harpy->swoop_attacks + harpy->feather_attacks + harpy->drop_attacks, 7 - i);
  }
  EXPECT_EQ(swoops, 3);
  EXPECT_EQ(feathers, 3);
  EXPECT_EQ(drops, 2);
  harpy->_ChooseNextAttack();
  EXPECT_EQ(harpy->swoop_attacks + harpy->feather_attacks + harpy->drop_attacks, 7);
  // A new set-up keeps what is left of the bag.
  harpy->InitializeHarpy(true, "", "", "", "");
  EXPECT_EQ(harpy->swoop_attacks + harpy->feather_attacks + harpy->drop_attacks, 7);
}

TEST_F(HarpyTest, ABombAlwaysTakesFortyAndStrikingTheCarriedBombDetonatesItHarmlessly) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  EXPECT_FALSE(harpy->ReceiveAttackResult(HitOn(0, 8, EFFECT::BOMB)));
  EXPECT_EQ(harpy->_hp, 80);
  EXPECT_EQ(harpy->_state, HS::ALERTED_TO_BATTLE);  // a perched harpy takes off
  EXPECT_FALSE(harpy->ReceiveAttackResult(HitOn(0, 3)));
  EXPECT_EQ(harpy->_hp, 77);

  CarryHazard(harpy, HZ::BOMB);
  EXPECT_TRUE(harpy->_carried_item_sprite->enabled());
  EXPECT_EQ(harpy->_carried_hurtbox->hurtbox_material, Hurtbox::HURTBOX_MATERIAL::LIFT_METAL_S);
  const size_t blasts = E().pools().Live(QM2::item_gen->borrowed_hitbox_template).size();
  EXPECT_FALSE(harpy->ReceiveAttackResult(HitOn(1, 50, EFFECT::PHYSICAL, {4, 1})));
  EXPECT_EQ(harpy->_hp, 77);
  EXPECT_EQ(harpy->_carried_hazard, HZ::NOTHING);
  EXPECT_FALSE(harpy->_carried_item_sprite->enabled());
  EXPECT_EQ(E().pools().Live(QM2::item_gen->borrowed_hitbox_template).size(), blasts + 1);
  EXPECT_EQ(harpy->_state, HS::FOLLOW_PLAYER);
  EXPECT_EQ(harpy->_hurt_momentum, (eng::Vec3{4, 1, 0}));

  // A hit on the body while carrying drops the hazard straight down.
  CarryHazard(harpy, HZ::WOODEN_BOX);
  const size_t thrown = Live<ProjectileLogic>().size();
  EXPECT_FALSE(harpy->ReceiveAttackResult(HitOn(0, 2)));
  EXPECT_EQ(harpy->_carried_hazard, HZ::NOTHING);
  ASSERT_EQ(Live<ProjectileLogic>().size(), thrown + 1);
  EXPECT_EQ(harpy->_state, HS::FOLLOW_PLAYER);
}

TEST_F(HarpyTest, AHazardNearTheGroundKeepsTheHarpyHoveringUntilItIsClear) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  PlayerAt({20, 122});
  CarryHazard(harpy, HZ::DIRT_CLOD);
  harpy->transform().SetPosition({20, 122.5f, 0});  // the hazard hangs a unit lower, in the floor
  harpy->_wait_time = 3.6f;
  Steps(1);
  EXPECT_LT(harpy->_wait_time, 3.f);
  EXPECT_EQ(harpy->_state, HS::AIR_DROP_ATK_2);
  // High above the floor it throws once the timer passes 4 s.
  harpy->transform().SetPosition({20, 126.5f, 0});
  harpy->_wait_time = 3.6f;
  const size_t thrown = Live<ProjectileLogic>().size();
  ASSERT_TRUE(StepUntil([&] { return harpy->_state == HS::AIR_DROP_ATK_3; }, 40));
  EXPECT_EQ(Live<ProjectileLogic>().size(), thrown + 1);
  EXPECT_EQ(harpy->_carried_hazard, HZ::NOTHING);
}

TEST_F(HarpyTest, AWaitingHarpyIsOutOfReachUntilToBattle) {
  HarpyLogic* harpy = OpenWithHarpy(";instruction=await_cmd");
  ASSERT_NE(harpy, nullptr);
  EXPECT_EQ(harpy->_state, HS::AWAIT_CMD);
  EXPECT_EQ(harpy->StateFn, nullptr);
  EXPECT_EQ(harpy->_hurtbox->gameObject()->layer(), GL::num_layer_IGNORE);
  Steps(100);
  EXPECT_EQ(harpy->_state, HS::AWAIT_CMD);
  harpy->InformStringEvent("to_battle");
  EXPECT_EQ(harpy->_state, HS::TO_BATTLE);
  EXPECT_EQ(harpy->_hurtbox->gameObject()->layer(), GL::num_layer_HURTBOX);
  // The take-off ends in following the player.
  ASSERT_TRUE(StepUntil([&] { return harpy->_state == HS::FOLLOW_PLAYER; }, 200));
}

TEST_F(HarpyTest, ASwoopStrikesAgainstItsFlightAndAHurtHarpyAttacksSooner) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  harpy->_velocity = {10, -10, 0};
  harpy->_GoToState(HS::SWOOP_ATK_3);
  EXPECT_FLOAT_EQ(harpy->_hitbox->attack_stats.knock_back_angle, -45.f + 180.f);
  harpy->_velocity = {-20, 0, 0};
  harpy->_GoToState(HS::SWOOP_ATK_3);
  EXPECT_FLOAT_EQ(harpy->_hitbox->attack_stats.knock_back_angle, 360.f);

  harpy->_GoToState(HS::FOLLOW_PLAYER);
  EXPECT_LT(harpy->_wait_time, 1.f);  // healthy: 3 to 4 s until the attack
  harpy->ReceiveAttackResult(HitOn(0, 1));
  harpy->_GoToState(HS::FOLLOW_PLAYER);
  EXPECT_GE(harpy->_wait_time, 2.f);
  EXPECT_LT(harpy->_wait_time, 3.f);
  // A heavy hit spins it backwards.
  harpy->ReceiveAttackResult(HitOn(0, 1, EFFECT::PHYSICAL, {-15, 3}));
  EXPECT_EQ(harpy->_state, HS::HURT);
  EXPECT_GT(harpy->transform().localScale().x, 0.f);  // flying left: it faces right
}

TEST_F(HarpyTest, AStateOutsideTheListNamesTheCurrentRoutine) {
  HarpyLogic* harpy = OpenWithHarpy();
  ASSERT_NE(harpy, nullptr);
  EXPECT_EQ(qmtest::MessageOf([&] { harpy->_GoToState(static_cast<HS>(14)); }),
            "Unrecognized State requested of Harpy! Culprit: _STATE_Idle");
}

TEST_F(HarpyTest, AScriptSpawnedHarpyShowsItsHealthBarUntilItsDefeat) {
  ASSERT_TRUE(Room("")) << AllErrors();
  GisInterpreter::GIS_ProcessInstructions("SPAWN_harpy,tmx(20/2),0,2", {});
  HarpyLogic* harpy = Only<HarpyLogic>();
  ASSERT_NE(harpy, nullptr);
  EXPECT_EQ(harpy->_state, HS::FOLLOW_PLAYER);
  EXPECT_EQ(harpy->_defeated_GIS, "GIS_PAK,0");
  auto* bar = dynamic_cast<EnemyHealthHudLogic*>(harpy->_my_health_bar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->slot_position, 1);
  EXPECT_FALSE(bar->extra_juicy_entrance);
  Steps(40);
  harpy->ReceiveAttackResult(HitOn(0, 60));
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.5f);
  const int carcasses = Carcasses();
  EXPECT_TRUE(harpy->ReceiveAttackResult(HitOn(0, 60, EFFECT::PHYSICAL, {5, 2})));
  EXPECT_EQ(harpy->_my_health_bar, nullptr);
  EXPECT_FALSE(harpy->ReceiveAttackResult(HitOn(0, 60)));  // a second lethal hit does nothing
  EXPECT_EQ(Carcasses(), carcasses + 2);
  EXPECT_TRUE(harpy->IsRecycled());
  Steps(30);
  EXPECT_TRUE(E().pools().IsRecycled(bar->gameObject()));
}

}  // namespace
}  // namespace creaturetest
