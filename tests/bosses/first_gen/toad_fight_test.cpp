// The toad boss in its arena: set-up, waking, the jump sessions, the super jump, hits, confusion and
// the escape defeat with its battle flags and victory record.
#include "tests/bosses/first_gen/toad_room.h"

namespace bosstest {
namespace {

using ToadFightTest = ToadRoomTest;

// The hero stands at x 20, outside the walls, so nothing wakes the toad and the values read here
// are those its own set-up left.
TEST_F(ToadFightTest, SetUpSleepsWithFullHealthAndTheFieldEndsMovedInward) {
  ASSERT_TRUE(Arena()) << AllErrors();
  EXPECT_EQ(toad->_state, S::SLEEP);
  EXPECT_EQ(toad->hp, 300);
  EXPECT_EQ(toad->max_hp, 300);
  // The ends lie inside the walls by unequal amounts: 31 + 0.4 on the left and 81 - 1.4 on the
  // right.
  EXPECT_NEAR(toad->_field_leftside.x, 31.4f, 1e-4f);
  EXPECT_NEAR(toad->_field_rightside.x, 79.6f, 1e-4f);
  EXPECT_TRUE(toad->FacingLeft());
  ASSERT_NE(toad->_hurtbox_front, nullptr);
  ASSERT_NE(toad->_hurtbox_back, nullptr);
  ASSERT_NE(toad->_hitbox_wind_all, nullptr);
  EXPECT_EQ(toad->_hurtbox_back->limb_number, 1);
  Steps(100);
  EXPECT_EQ(toad->_state, S::SLEEP);  // the player stays outside its sight
  // The underside of the floor box rests on the floor top at 77.5, so the toad has neither sunk in
  // nor stayed hanging after two seconds.
  EXPECT_NEAR(toad->_platbox_floor->bounds().min.y, 77.5f, 0.05f);
}

}  // namespace
}  // namespace bosstest

namespace bosstest {
namespace {

using ToadHitTest = ToadRoomTest;

// Limb 0 is the face and limb 1 the back. A plain hit on the face is refused whole: no damage, no
// number and no waking, however large it is.
TEST_F(ToadHitTest, AFaceHitWithoutTheSuperEffectChangesNothing) {
  ASSERT_TRUE(Arena());
  const int shown = ShownNumbers();
  EXPECT_FALSE(toad->ReceiveAttackResult(Hit(40, 0)));
  EXPECT_EQ(toad->hp, 300);
  EXPECT_EQ(toad->_state, S::SLEEP);
  EXPECT_EQ(ShownNumbers(), shown);
}

// The state scales a back hit. The roar divides by three and drops the remainder, 8 / 3 = 2, and
// shows no number; the daze adds three, 2 + 3 = 5; in IDLE the 7 goes through unchanged.
TEST_F(ToadHitTest, BackHitsInTheRoarTakeAThirdSilentlyAndInTheDazeThreeMoreShown) {
  struct Case {
    S state;
    int damage, removed;
    bool shown;
  };
  for (const Case& c :
       {Case{S::WAKEUP_ROAR, 8, 2, false}, Case{S::CONFUSED_3, 2, 5, true}, Case{S::IDLE, 7, 7, true}}) {
    // Opening the arena again for each case brings the health back to 300, so the cases do not add
    // up.
    ASSERT_TRUE(Arena());
    toad->_GoToState(c.state);
    // Counted after the state change, so only a number raised by the hit itself can make the
    // difference.
    const int shown = ShownNumbers();
    EXPECT_FALSE(toad->ReceiveAttackResult(Hit(c.damage, 1)));
    EXPECT_EQ(toad->hp, 300 - c.removed) << static_cast<int>(c.state);
    EXPECT_EQ(ShownNumbers() > shown, c.shown) << static_cast<int>(c.state);
  }
}

// Both hits cost 1 + 3 = 4 points, so the flag limits only the reaction and never the damage.
// Entering the daze has to leave it lowered, or the first hit would count as a later one.
TEST_F(ToadHitTest, OnlyTheFirstBackHitOfADazeShowsPain) {
  ASSERT_TRUE(Arena());
  toad->_GoToState(S::CONFUSED_3);
  EXPECT_FALSE(toad->_hit_while_confused);
  toad->ReceiveAttackResult(Hit(1, 1));
  EXPECT_TRUE(toad->_hit_while_confused);
  EXPECT_EQ(toad->hp, 296);
  toad->ReceiveAttackResult(Hit(1, 1));
  EXPECT_EQ(toad->hp, 292);
}

// Three hits of 10 with only the hero's place changing: far outside, exactly on the left end at
// 31.4, then at 31.5. The comparison with the end must stay strict for the second hit to leave the
// toad asleep.
TEST_F(ToadHitTest, ASleeperStruckOnTheBackWakesOnlyWithThePlayerStrictlyInsideTheField) {
  ASSERT_TRUE(Arena());
  toad->ReceiveAttackResult(Hit(10, 1));
  EXPECT_EQ(toad->hp, 290);  // the damage counts
  EXPECT_EQ(toad->_state, S::SLEEP);
  PlayerAt({toad->_field_leftside.x, 78, 0});  // on the end itself: not inside
  toad->ReceiveAttackResult(Hit(10, 1));
  EXPECT_EQ(toad->_state, S::SLEEP);
  PlayerAt({toad->_field_leftside.x + 0.1f, 78, 0});
  toad->ReceiveAttackResult(Hit(10, 1));
  EXPECT_EQ(toad->_state, S::WAKEUP_ROAR);
}

// The same kind of hit confuses a toad on the ground, so being airborne is what matters here.
// Running out of health does not change the state by itself; the defeat takes the place of the
// next state change.
TEST_F(ToadHitTest, ASuperEffectiveHitInTheAirHurtsWithoutConfusingAndALethalOneWaitsForTheLanding) {
  ASSERT_TRUE(Arena({40, 78, 0}));
  toad->_GoToState(S::JUMP_2);
  ASSERT_TRUE(StepUntil(S::JUMP_3, 100));  // falling
  ASSERT_FALSE(toad->OnGround());
  toad->ReceiveAttackResult(Hit(20, 0, EFFECT::SUPER_EFFECTIVE));
  EXPECT_EQ(toad->hp, 280);
  EXPECT_EQ(toad->_state, S::JUMP_3);
  // Takes exactly the 280 points left, so zero health already counts as beaten.
  toad->ReceiveAttackResult(Hit(280, 0, EFFECT::SUPER_EFFECTIVE));
  EXPECT_EQ(toad->hp, 0);
  EXPECT_EQ(toad->_state, S::JUMP_3);  // it fights on until its next change
  ASSERT_TRUE(StepUntil(S::DEFEAT_ESCAPE_1, 200));
  EXPECT_TRUE(toad->OnGround());  // the landing's change became the defeat
}

// With the super effect the face does take damage, here 300 - 5 = 295, and the daze starts within
// the call, with no step in between.
TEST_F(ToadHitTest, ASuperEffectiveHitOnTheGroundOrWhileSuckingConfuses) {
  for (S state : {S::SLEEP, S::SUCTION_2, S::DELAY_BEFORE_NEW_JUMP_SESSION}) {
    ASSERT_TRUE(Arena());
    // The toad has to stand on the ground for the hit to confuse it, so the physics runs for two
    // steps first.
    Steps(2);
    toad->_GoToState(state);
    toad->ReceiveAttackResult(Hit(5, 0, EFFECT::SUPER_EFFECTIVE));
    EXPECT_EQ(toad->_state, S::CONFUSED_1) << static_cast<int>(state);
    EXPECT_EQ(toad->hp, 295);
  }
}

// The state change itself moves the front hurtbox to the ignored layer, and leaving the suction
// must move it back, or the face would stay out of reach for the rest of the fight.
TEST_F(ToadHitTest, TheFaceCannotBeHitWhileSucking) {
  ASSERT_TRUE(Arena());
  toad->_GoToState(S::SUCTION_1);
  EXPECT_EQ(toad->_hurtbox_front->gameObject()->layer(), GL::num_layer_IGNORE);
  toad->_GoToState(S::IDLE);
  EXPECT_EQ(toad->_hurtbox_front->gameObject()->layer(), GL::num_layer_HURTBOX);
}

// The velocity is passed in and overwritten, not added to: 1 becomes 4 in the first call, and that
// 4 becomes -4 in the second. Only the side of the centre the player is on picks the sign.
TEST_F(ToadHitTest, LandingOnTheToadPushesThePlayerAwayFromItsCentre) {
  ASSERT_TRUE(Arena());
  eng::Vec3 v{1, -3, 0};
  eng::Transform* player = QM2::vizu_script->GetTransform();
  PlayerAt(toad->transform().position() + eng::Vec3{0.5f, 3, 0});
  EXPECT_EQ(toad->ReceiveGalesJump(player, v), VIZU_JUMP_RXN::NOTHING);
  EXPECT_FLOAT_EQ(v.x, 4);
  EXPECT_FLOAT_EQ(v.y, 7);
  PlayerAt(toad->transform().position() + eng::Vec3{-0.5f, 3, 0});
  toad->ReceiveGalesJump(player, v);
  EXPECT_FLOAT_EQ(v.x, -4);
}

using ToadFightRunTest = ToadRoomTest;

TEST_F(ToadFightRunTest, TheWakeUpRaisesTheBarAndTheFlagsAtStep100AndTheFightStartsAt250) {
  ASSERT_TRUE(Arena({52, 78, 0}));  // within the sleeper's sight
  ASSERT_TRUE(StepUntil(S::WAKEUP_ROAR, 10));
  while (toad->_misc_counter < 99) Steps(1);
  // One step before the mark neither the bar nor the flags may exist, which pins their appearance
  // to step 100 exactly.
  EXPECT_FALSE(toad->HealthBar(0).Held());
  EXPECT_FALSE(Flag("VUDE_BOSS_SAYING"));
  Steps(1);
  EXPECT_TRUE(toad->HealthBar(0).Held());
  EXPECT_TRUE(Flag("VUDE_BOSS_SAYING"));
  EXPECT_TRUE(Flag("fighting_BIG_TOAD"));
  // From step 100 to 250 is 150 steps, so a limit of 160 leaves little slack. Entering the jump
  // starts the counter again from 0.
  ASSERT_TRUE(StepUntil(S::JUMP_1, 160));
  EXPECT_EQ(toad->_misc_counter, 0);
}

// The middle is (31.4 + 79.6) / 2 = 55.5. The hero waits at x 36, near the left end, so a super
// jump aimed at the hero would land far from it.
TEST_F(ToadFightRunTest, TheFifthJumpIsASuperJumpLandingMidFieldWhereverThePlayerStands) {
  ASSERT_TRUE(Arena({36, 78, 0}));
  toad->_GoToState(S::START_NEW_JUMP_SESSION);
  int landings = 0;
  S last = toad->_state;
  for (int i = 0; i < 3000 && toad->_state != S::SUPER_JUMP_4; ++i) {
    Steps(1);
    // A landing state can last several steps, so only the step that enters it is counted.
    if (toad->_state != last && toad->_state == S::JUMP_4) ++landings;
    last = toad->_state;
  }
  ASSERT_EQ(toad->_state, S::SUPER_JUMP_4);
  EXPECT_EQ(landings, 4);
  EXPECT_NEAR(toad->transform().position().x, 55.5f, 0.05f);
  EXPECT_TRUE(toad->OnGround());
  ASSERT_TRUE(StepUntil(S::SUCTION_1, 200));
}

TEST_F(ToadFightRunTest, ASuperEffectiveHitOnTheSleeperSkipsTheWakeUpAndTheEscapeStillCompletes) {
  ASSERT_TRUE(Arena());
  Steps(2);
  toad->ReceiveAttackResult(Hit(10, 0, EFFECT::SUPER_EFFECTIVE));
  ASSERT_EQ(toad->_state, S::CONFUSED_1);
  ASSERT_TRUE(StepUntil(S::JUMP_1, 300));  // 5 s of daze
  // The roar was skipped, so the bar and flags it raises were never there; the defeat must get
  // through its clean-up without them.
  EXPECT_FALSE(toad->HealthBar(0).Held());
  EXPECT_FALSE(Flag("fighting_BIG_TOAD"));
  toad->ReceiveAttackResult(Hit(290, 0, EFFECT::SUPER_EFFECTIVE));  // on the ground: at once
  ASSERT_EQ(toad->_state, S::DEFEAT_ESCAPE_1);
  ASSERT_TRUE(StepUntil(S::DEFEAT_ESCAPE_2, 120));
  // The count starts at the step that entered the state, so 154 steps stop just short of the end.
  Steps(154);
  EXPECT_FALSE(Flag(Q1BossToadLogic::kBeatenFlag));
  EXPECT_FALSE(toad->IsRecycled());
  Steps(1);  // step 155
  EXPECT_TRUE(Flag(Q1BossToadLogic::kBeatenFlag));
  EXPECT_TRUE(toad->IsRecycled());
}

// The full course: the roar raises the bar and flags, and the defeat takes them away in two
// stages, the flags on entering its first state and the bar during the second.
TEST_F(ToadFightRunTest, TheBeatenToadErasesItsFlagsAndGoesBackToItsPool) {
  ASSERT_TRUE(Arena({52, 78, 0}));
  ASSERT_TRUE(StepUntil(S::JUMP_1, 300));
  // Both must be up at this point, or finding them gone later would prove nothing.
  ASSERT_TRUE(Flag("fighting_BIG_TOAD"));
  ASSERT_TRUE(toad->HealthBar(0).Held());
  toad->hp = 1;
  // A plain back hit causes no state change, unlike the super effective one that ends the fight at
  // once, so the jump under way goes on with no health left.
  toad->ReceiveAttackResult(Hit(5, 1));
  EXPECT_EQ(toad->_state, S::JUMP_1);  // the defeat begins at the next change
  ASSERT_TRUE(StepUntil(S::DEFEAT_ESCAPE_1, 200));
  EXPECT_FALSE(Flag("fighting_BIG_TOAD"));
  EXPECT_FALSE(Flag("VUDE_BOSS_SAYING"));
  ASSERT_TRUE(StepUntil(S::DEFEAT_ESCAPE_2, 120));
  Steps(70);
  EXPECT_FALSE(toad->HealthBar(0).Held());  // step 70: the bar left
  Steps(85);
  EXPECT_TRUE(Flag(Q1BossToadLogic::kBeatenFlag));
  EXPECT_TRUE(toad->IsRecycled());
  EXPECT_GT(toad->transform().position().y, 120.f);  // through the roof
}

}  // namespace
}  // namespace bosstest
