// The kobold ship: the auto-pilot's switch and alternating passes with their mines, gun and hull
// hits in both versions, "disarm" during a beam pass, orders lost on a busy ship and unknown ones on
// an idle ship, the crash after the boss's defeat, and the destroyed ship's fall.
#include <stdexcept>

#include "foes/machines/mine_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/bosses/first_gen/kobold_room.h"

namespace bosstest {
namespace {

using KoboldShipTest = KoboldRoomTest;

// Stamps the struck hurtbox on a copy of the hit; ReceiveAttackResult gives gun and hull different
// results, so each hit below must name its part.
Hurtbox_AttackResult On(Hurtbox* part, Hurtbox_AttackResult r) {
  r.damaged_party = part;
  return r;
}

// The same order is sent twice: the first switches the ship to its second version and flies a bare
// intro from the left, the second flies a mine-dropping pass from the right.
TEST_F(KoboldShipTest, TheFirstAutoCommandOnlySwitchesOnAndPassesAlternateDroppingMines) {
  ASSERT_TRUE(Arena("demo_kobold_ship", {10, 104.5f, 0})) << AllErrors();
  EXPECT_TRUE(ship->Idle());
  EXPECT_FALSE(ship->_2ND_VERSION);
  EXPECT_FALSE(Hittable(ship->_body_hurtbox));
  // The message is delivered within this call, so the checks below need no step in between.
  Say("send_message,k_ride,auto_mole");
  EXPECT_TRUE(ship->_2ND_VERSION);
  EXPECT_EQ(ship->body_hp, 150);
  EXPECT_TRUE(ship->HealthBar(1).Held());
  EXPECT_TRUE(Hittable(ship->_body_hurtbox));
  EXPECT_EQ(ship->_state, SS::AUTO_INTRO_X);  // the intro pass, from the left
  EXPECT_FLOAT_EQ(ship->transform().position().x, Q1KoboldShipLogic::_FIELD_LEFT);
  EXPECT_FLOAT_EQ(ship->transform().position().y, 111);
  EXPECT_FLOAT_EQ(ship->_velocity.x, 14);
  EXPECT_EQ(ship->_ship_sprite->sortingLayerID(), int(GL::sort_layer_fg_tiles));
  // 100 steps of 0.02 s are 2 s; at speed 14 the ship covers 28 units from its start at x 28 and
  // stands near 56.
  Steps(100);
  EXPECT_NEAR(ship->transform().position().x, 28 + 14 * 2, 0.05f);
  EXPECT_EQ(Live<MineLogic>().size(), 0u);  // the intro drops nothing
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::AUTO_WAIT_X; }, 120));
  EXPECT_TRUE(ship->Idle());
  Say("send_message,k_ride,auto_mole");
  EXPECT_EQ(ship->_state, SS::AUTO_DEPLOY_MOLES_X);
  EXPECT_FLOAT_EQ(ship->transform().position().x, Q1KoboldShipLogic::_FIELD_RIGHT);
  EXPECT_FLOAT_EQ(ship->_velocity.x, -14);
  // A negative x scale mirrors the ship for the leftward pass.
  EXPECT_LT(ship->transform().localScale().x, 0);
  // 2.5 s at speed 14 is 35 units of flight, by which four mines are out.
  Steps(125);
  std::vector<MineLogic*> mines = Live<MineLogic>();
  ASSERT_EQ(mines.size(), 4u);
  for (MineLogic* m : mines) {
    EXPECT_EQ(m->_type, MineLogic::MINE_TYPE::Q1_ROLLER_MINE);
    EXPECT_FALSE(m->_desensitized);
    EXPECT_EQ(m->_defeated_GIS, "NOTHING");
  }
}

// Gun damage is counted throughout the beam run, but the break is decided only when a hit lands
// during LASER_BEAM_4.
TEST_F(KoboldShipTest, GunHitsOutsideTheSweepBreakNothingAndTheHullIsOnlyATargetInTheAutoPilot) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ASSERT_NE(ship->_gun_hurtbox, nullptr);
  EXPECT_EQ(ship->_gun_hurtbox->limb_number, 1);
  Say("send_message,k_ride,laser_beam");
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_1);
  EXPECT_TRUE(Hittable(ship->_gun_hurtbox));
  EXPECT_FALSE(ship->ReceiveAttackResult(On(ship->_gun_hurtbox, Hit(25))));
  // 20 minus 25: the gun's health is not clamped at zero.
  EXPECT_EQ(ship->gun_hp, -5);
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_1);  // outside the sweep nothing breaks
  EXPECT_FALSE(ship->ReceiveAttackResult(On(ship->_body_hurtbox, Hit(25))));
  // Without the auto-pilot a hull hit is ignored, so the full 150 stays.
  EXPECT_EQ(ship->body_hp, 150);
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::LASER_BEAM_4; }, 200));
  // Entering the sweep with the gun at -5 interrupts nothing by itself; these 0.6 s let the beam
  // grow until the next hit.
  Steps(30);
  EXPECT_GT(ship->_laser_beam_transform->localScale().x, 5);  // the beam reaches the floor
  ship->ReceiveAttackResult(On(ship->_gun_hurtbox, Hit(1)));  // in the sweep a broken gun gives way
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_INTERRUPT);
  EXPECT_FLOAT_EQ(ship->_laser_beam_transform->localScale().x, 0.5f);
  EXPECT_EQ(ship->_laser_audio_index, -1);
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::RECEIVING_COMMANDS; }, 200));
  EXPECT_FALSE(Hittable(ship->_gun_hurtbox));
  Say("send_message,k_ride,laser_beam");
  EXPECT_EQ(ship->gun_hp, 20);  // every run starts whole
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::LASER_BEAM_4; }, 200));
  // 20 - 12 leaves 8 and the sweep goes on; the next 8 bring it to exactly 0, which already counts
  // as broken.
  ship->ReceiveAttackResult(On(ship->_gun_hurtbox, Hit(12)));
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_4);
  ship->ReceiveAttackResult(On(ship->_gun_hurtbox, Hit(8)));
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_INTERRUPT);
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::RECEIVING_COMMANDS; }, 200));
  EXPECT_FALSE(Hittable(ship->_gun_hurtbox));
}

TEST_F(KoboldShipTest, DisarmSwitchesTheBeamOffAndThePassFliesOn) {
  ASSERT_TRUE(Arena("demo_kobold_ship", {10, 104.5f, 0})) << AllErrors();
  Say("send_message,k_ride,auto_beam");
  // The first automatic order is spent on the intro here too, so the beam pass needs a second one
  // once the ship waits.
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::AUTO_WAIT_X; }, 250));
  Say("send_message,k_ride,auto_beam");
  EXPECT_EQ(ship->_state, SS::AUTO_BEAM_SERIES_X);
  EXPECT_TRUE(ship->_auto_beam_on);
  EXPECT_FLOAT_EQ(ship->transform().position().y, 113);
  EXPECT_FLOAT_EQ(ship->_velocity.x, -7);  // the second pass: from the right
  // On for 36 steps, off for 12.
  Steps(35);
  EXPECT_TRUE(ship->_auto_beam_on);
  // Step 36 switches the beam off, steps 37 to 47 stay dark and step 48 lights it again: a cycle
  // of 48 steps, 0.96 s.
  Steps(1);
  EXPECT_FALSE(ship->_auto_beam_on);
  Steps(11);
  EXPECT_FALSE(ship->_auto_beam_on);
  Steps(1);
  EXPECT_TRUE(ship->_auto_beam_on);
  const float x = ship->transform().position().x;
  Say("send_message,k_ride,disarm");
  EXPECT_FALSE(ship->_auto_beam_on);
  // Idle means ready for orders, not standing still: the ship keeps its speed and covers 1.4 units
  // in the next 0.2 s.
  EXPECT_TRUE(ship->Idle());
  EXPECT_FLOAT_EQ(ship->_laser_beam_transform->localScale().x, 0.5f);
  Steps(10);
  EXPECT_NEAR(ship->transform().position().x, x - 7 * 0.2f, 0.01f);  // still flying
  // In the auto-pilot the gun cannot be hurt.
  EXPECT_FALSE(ship->ReceiveAttackResult(On(ship->_gun_hurtbox, Hit(5))));
  EXPECT_EQ(ship->gun_hp, 20);
}

TEST_F(KoboldShipTest, ABusyShipLosesOrdersAndAnIdleOneRefusesUnknownOnes) {
  ASSERT_TRUE(Arena()) << AllErrors();
  try {
    // The spelling the ship knows is "crash_cieling", so this one serves as the unknown order. The
    // direct call lets the exception reach the test, where its text can be compared.
    ship->InformStringEvent("crash_ceiling");
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Kobold Ship received an unrecognized command! Culprit: crash_ceiling");
  }
  Say("send_message,k_ride,deploy_mines");
  EXPECT_EQ(ship->_state, SS::DEPLOY_MOTHS_X);
  Say("send_message,k_ride,laser_beam");
  EXPECT_NO_THROW(ship->InformStringEvent("crash_ceiling"));  // busy: not even read
  EXPECT_EQ(ship->_state, SS::DEPLOY_MOTHS_X);
  Steps(140);
  EXPECT_EQ(Live<MineLogic>().size(), 2u);  // two flying mines launched on the way
  for (MineLogic* m : Live<MineLogic>()) {
    EXPECT_EQ(m->_type, MineLogic::MINE_TYPE::Q1_FLYER_MINE);
    EXPECT_EQ(m->_defeated_GIS, "");  // they drop their loot
  }
  ASSERT_TRUE(StepUntil([&] { return ship->Idle(); }, 120));
  EXPECT_EQ(ship->_state, SS::RECEIVING_COMMANDS);
}

// With the defeat flag clear the same order goes on from CRASH_CIELING_1 to CRASH_CIELING_X; with
// it set the ship stays in the first state.
TEST_F(KoboldShipTest, AfterTheBosssDefeatTheCrashNeverFliesOnAndOnlyDisarmIsTaken) {
  ASSERT_TRUE(Arena()) << AllErrors();
  // The flag must be set before the ship has run its crash; SetUp clears it again for each test.
  QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex(Q1BossKoboldLogic::kDefeatedFlag), true);
  Say("send_message,k_ride,crash_cieling");
  EXPECT_EQ(ship->_state, SS::CRASH_CIELING_1);
  // Rocks already live right after the order are counted first, so that the difference below holds
  // only those added during the next 95 steps.
  const int rocks = [] {
    int n = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) n += p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK;
    return n;
  }();
  Steps(95);
  int fell = 0;
  for (ProjectileLogic* p : Live<ProjectileLogic>()) fell += p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK;
  EXPECT_EQ(fell - rocks, 6);
  // With the 95 steps before, this makes 5.9 s in the same state.
  Steps(200);
  EXPECT_EQ(ship->_state, SS::CRASH_CIELING_1);
  EXPECT_FALSE(ship->Idle());
  Say("send_message,k_ride,laser_beam");
  EXPECT_EQ(ship->_state, SS::CRASH_CIELING_1);
  // Disarm gets through although the ship is not idle, unlike the beam order just before.
  Say("send_message,k_ride,disarm");
  EXPECT_TRUE(ship->Idle());
}

TEST_F(KoboldShipTest, TheDestroyedShipFallsAndExplodesBelowEightyEight) {
  ASSERT_TRUE(Arena("demo_kobold_ship", {10, 104.5f, 0})) << AllErrors();
  Say("send_message,k_ride,auto_mole");
  Steps(20);
  // The result tells whether the blow destroyed the ship: 150 - 100 leaves 50 and gives false, the
  // next 50 reach 0 and give true.
  EXPECT_FALSE(ship->ReceiveAttackResult(On(ship->_body_hurtbox, Hit(100))));
  EXPECT_EQ(ship->body_hp, 50);
  EXPECT_TRUE(ship->ReceiveAttackResult(On(ship->_body_hurtbox, Hit(50))));
  EXPECT_EQ(ship->_state, SS::AUTO_DESTROYED_X);
  EXPECT_FALSE(ship->HealthBar(1).Held());
  EXPECT_FALSE(Hittable(ship->_body_hurtbox));
  EXPECT_FLOAT_EQ(ship->_velocity.y, -10);
  EXPECT_FLOAT_EQ(ship->_velocity.x, 14);  // the pass's speed stays
  // The intro flies at y 111, so a steady fall at 10 needs about 2.3 s, or 115 steps, to pass 88;
  // the limit of 200 leaves room.
  ASSERT_TRUE(StepUntil([&] { return ship->Idle(); }, 200));
  EXPECT_LT(ship->transform().position().y, 88);
  EXPECT_EQ(ship->_velocity.x, 0);
  Say("send_message,k_ride,auto_mole");  // a wreck takes no automatic command
  EXPECT_TRUE(ship->Idle());
}

}  // namespace
}  // namespace bosstest
