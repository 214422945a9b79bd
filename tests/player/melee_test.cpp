// The hero's bat in the demo room: the damage fall-off of quick swings, the combo queue and window,
// the hold charge and its release, the lunge, and the aerial swings' damage.
#include "core/gl.h"
#include "physics_combat/hitbox.h"
#include "tests/player/hero_fixture.h"

namespace qmtest {
namespace {

class MeleeTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    ASSERT_NE(hero->_hitbox_front, nullptr) << AllErrors();
    hero->_base_bat_power = 10;
    hero->_atk_buff_power = 1;
    Stats().max_stamina = Stats().stamina = 200;
    hero->_GoToState(VS::DEFAULT, 0.f);
  }
  // A swing's hit and the report of its hitting a hurtbox.
  int SwingAndHit() {
    hero->_GoToState(VS::ATK_ONE, 0.f);
    hero->InformEvent(100);
    const int damage = hero->_hitbox_front->attack_stats.damage_amount;
    Hurtbox::AttackResult r;
    r.collided_layer_mask = GL::mask_HURTBOX;
    hero->InformAttackResult(r);
    return damage;
  }
  // Holds the attack key in the hold state until the tick counter reaches `ticks`, keeping the
  // stamina at `stamina`.
  void HoldFor(int ticks, float stamina, int max_frames = 400, bool enter = true) {
    if (enter) hero->_GoToState(VS::ATK_HOLD_CHARGE, 0.f);
    Hold(eng::Key::J);
    for (int i = 0; i < max_frames && hero->_misc_count < ticks && State() == VS::ATK_HOLD_CHARGE; ++i) {
      Stats().stamina = stamina;
      Frames(1);
    }
  }
  // Lets go of the attack key and runs the hold routine's release once (no tick in between).
  void ReleaseHold() {
    Release(eng::Key::J);
    control->ATTACK_HELD = false;
    hero->_misc_count_HELPER = 0.f;
    hero->_STATE_HoldAttackCharge();
  }
};

TEST_F(MeleeTest, QuickSwingsLoseDamageDownToTwoAndAPauseRestoresIt) {
  EXPECT_EQ(SwingAndHit(), 11);
  EXPECT_EQ(SwingAndHit(), 10);
  EXPECT_EQ(SwingAndHit(), 9);
  EXPECT_EQ(SwingAndHit(), 9);  // base + buff - 2 at most
  EXPECT_EQ(hero->_hitbox_front->attack_stats.knock_back_angle, 45.f);
  // Standing idle (no swing animation firing its events meanwhile) for more than 1.5 s.
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->_PlayAnim(0);
  Frames(95);
  EXPECT_EQ(SwingAndHit(), 11);
}

TEST_F(MeleeTest, APressBeforeTheWindowQueuesTheNextSwingAndOneAfterItHolds) {
  hero->_GoToState(VS::ATK_ONE, 0.f);
  hero->_queued_up_next_atk_early = true;  // pressed before the window
  control->ATTACK_HELD = false;
  const float stamina = Stats().stamina;
  hero->InformEvent(101);
  EXPECT_EQ(State(), VS::ATK_TWO);
  EXPECT_FLOAT_EQ(Stats().stamina, stamina - 17.5f);
  // The window of ATK_TWO open, the button still held at the swing's end: a hold.
  hero->_queued_up_next_atk_early = true;
  control->ATTACK_HELD = true;
  hero->InformEvent(101);
  EXPECT_EQ(State(), VS::ATK_HOLD_CHARGE);
  // No press at all: the swing's end goes back to DEFAULT.
  hero->_GoToState(VS::ATK_TWO, 0.f);
  control->ATTACK_HELD = false;
  hero->InformEvent(102);
  EXPECT_EQ(State(), VS::DEFAULT);
  // A stored charge makes the next swing the charged one.
  hero->_GoToState(VS::ATK_ONE, 0.f);
  hero->_stored_charge_atk = true;
  hero->_queued_up_next_atk_early = true;
  hero->InformEvent(102);
  EXPECT_EQ(State(), VS::ATK_CHARGED);
}

TEST_F(MeleeTest, ReleasingAHold) {
  struct Case {
    int ticks;
    bool type_b, free_attacks;
    float stamina;
    VS state;
    float spent;
  };
  const Case cases[] = {
      {18, false, false, 100, VS::DEFAULT, 0},          // a short hold gives no swing
      {19, false, false, 100, VS::ATK_ONE, 17.5f},      // more than 18 ticks
      {5, true, false, 100, VS::ATK_ONE, 17.5f},        // Type B swings at once
      {5, true, true, 100, VS::ATK_ONE, 0},             // free attacks
      {36, false, true, 100, VS::ATK_CHARGED, 26.25f},  // the charged swing always costs
      {19, false, false, 24, VS::DEFAULT, 0},           // not enough stamina
  };
  for (const Case& c : cases) {
    hero->ACCESS_TYPE_B_CHARGE = c.type_b;
    hero->ACCESS_ATK_STAMINA = c.free_attacks;
    HoldFor(c.ticks, 100.f);
    ASSERT_EQ(hero->_misc_count, c.ticks);
    Stats().stamina = c.stamina;
    ReleaseHold();
    EXPECT_EQ(State(), c.state) << c.ticks << " ticks";
    EXPECT_FLOAT_EQ(Stats().stamina, c.stamina - c.spent) << c.ticks << " ticks";
    hero->_GoToState(VS::DEFAULT, 0.f);
  }
}

TEST_F(MeleeTest, WithoutStaminaTheChargeWaitsOneTickShort) {
  HoldFor(36, 20.f, 60);  // 1 s
  EXPECT_EQ(hero->_misc_count, 35);
  EXPECT_FALSE(hero->_played_charge_fx);
  HoldFor(36, 30.f, 5, false);  // the stamina is back
  EXPECT_EQ(hero->_misc_count, 36);
  EXPECT_TRUE(hero->_played_charge_fx);
  Release(eng::Key::J);
}

TEST_F(MeleeTest, TheAttackKeyQueuesBeforeTheWindowAndHoldsAfterIt) {
  hero->DEBUG_CAN_ATTACK = true;
  ASSERT_TRUE(StepUntil([&] { return hero->_mover2->collision_info.below; }, 120));
  Tap(eng::Key::J);
  ASSERT_EQ(State(), VS::ATK_ONE);
  Frames(1);
  Tap(eng::Key::J);  // before the window: queued
  EXPECT_TRUE(hero->_queued_up_next_atk_early);
  Frames(1);
  hero->InformEvent(101);
  EXPECT_EQ(State(), VS::ATK_TWO);
  hero->InformEvent(101);  // the window of the second swing
  Tap(eng::Key::J);
  EXPECT_EQ(State(), VS::ATK_HOLD_CHARGE);
  Frames(1);
}

TEST_F(MeleeTest, TheLungeNeedsWalkingSpeedOrAPushedStick) {
  hero->_GoToState(VS::ATK_ONE, 0.f);
  hero->transform().SetLocalScale({1, 1, 1});
  hero->velocity.x = 2.f;  // walking speed left over, with a pad
  hero->_STATE_AttackForward();
  EXPECT_FLOAT_EQ(hero->velocity.x, 6.f);
  // With the touch stick untouched the walk does not carry into a lunge.
  TestMgr::bHandleMode = false;
  hero->velocity.x = 2.f;
  hero->_STATE_AttackForward();
  EXPECT_FLOAT_EQ(hero->velocity.x, 0.f);
  TestMgr::bHandleMode = true;
}

TEST_F(MeleeTest, AerialSwingsFromALeapHitHarder) {
  ASSERT_NE(hero->_hitbox_air, nullptr);
  ASSERT_NE(hero->_hitbox_whirl1, nullptr);
  hero->_GoToState(VS::ATK_FAIR, 0.f);
  hero->InformEvent(103);
  const int normal = hero->_hitbox_air->attack_stats.damage_amount;
  hero->_GoToState(VS::ATK_LEAP_FAIR, 0.f);
  hero->InformEvent(103);
  EXPECT_EQ(hero->_hitbox_air->attack_stats.damage_amount, normal + 2);
  EXPECT_EQ(normal, 13);

  hero->_is_sprinting = false;
  hero->_stored_charge_atk = true;
  hero->InformEvent(106);
  EXPECT_EQ(hero->_hitbox_whirl1->attack_stats.damage_amount, 19);
  EXPECT_FALSE(hero->_stored_charge_atk);
  hero->_is_sprinting = true;
  hero->InformEvent(106);
  EXPECT_EQ(hero->_hitbox_whirl1->attack_stats.damage_amount, 20);
  hero->transform().SetLocalScale({1, 1, 1});
  hero->InformEvent(107);
  EXPECT_EQ(hero->_hitbox_whirl2->attack_stats.knock_back_angle, 140.f);
  // The swing's end: back to the leap with the leap flag, else to the air.
  hero->InformEvent(104);
  EXPECT_EQ(State(), VS::IN_AIR_LEAPING_STATE);
  hero->_GoToState(VS::ATK_FAIR, 0.f);
  hero->_is_sprinting = false;
  hero->InformEvent(104);
  EXPECT_EQ(State(), VS::IN_AIR);
}

}  // namespace
}  // namespace qmtest
