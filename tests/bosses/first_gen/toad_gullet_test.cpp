// The toad boss's gullet: what it swallows and what that does, the mashing while chewed, the bomb's
// blast, the hazards of the super stomp, and the colliders of whatever leaves a slot.
#include <cmath>

#include "core/i_control_adapter.h"
#include "engine/physics/collider2d.h"
#include "foes/creatures/slime_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "tests/bosses/first_gen/toad_room.h"
#include "world/special_liftable_logic.h"

namespace bosstest {
namespace {

using KIND = LevelBuildLogic_RUNTIME_OBJ;

// Taking an object into a slot switches its collider off, and each way out of the slot has to
// switch it on again. The tests call the toad's own methods directly, so they need not wait for a
// suction to bring things in, and use the two checks below to tell slot and collider apart.
class ToadGulletTest : public ToadRoomTest {
 protected:
  // A fruit as the hazards make it, at a point.
  FruitLogic* NewFruit(eng::Vec3 at) {
    eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(KIND::Q1_DURI_FRUIT, at, DIRECTION::NONE);
    // Null when the object could not be created or carries no fruit logic.
    auto* fruit = o ? o->GetComponent<FruitLogic>() : nullptr;
    if (fruit) fruit->Initialize(0, "drop", "", "", DIRECTION::NONE);
    return fruit;
  }
  // An object without any collider also counts as off.
  static bool ColliderOn(eng::Component* c) {
    auto* col = c->gameObject()->GetComponent<eng::Collider2D>();
    return col && col->enabled();
  }
  // Compares addresses only, so it works for an object that is already back in its pool and
  // inactive.
  bool InGullet(eng::Component* c) const {
    for (eng::Transform* t : toad->_items_for_gullet)
      if (t == &c->transform()) return true;
    return false;
  }
};

// Five is the most the count can hold. A fruit beyond that is still consumed, so a full gullet
// never leaves one stuck in a slot.
TEST_F(ToadGulletTest, ASixthFruitLeavesTheCountAtFiveAndIsStillSwallowedWithItsColliderBack) {
  ASSERT_TRUE(Arena());
  FruitLogic* fruit = NewFruit(toad->transform().position() + eng::Vec3{-3, 0, 0});
  ASSERT_NE(fruit, nullptr);
  toad->_fruits_in_gullet = 5;
  toad->_AddNewItemDestinedForGullet(&fruit->transform());
  EXPECT_FALSE(ColliderOn(fruit));  // held in a slot
  // One call with true is enough to swallow a fruit three units in front of the toad.
  toad->_MoveThingsIntoGullet(true);
  EXPECT_EQ(toad->_fruits_in_gullet, 5);
  EXPECT_FALSE(fruit->gameObject()->activeSelf());  // back in its pool
  EXPECT_TRUE(ColliderOn(fruit));
  EXPECT_FALSE(InGullet(fruit));
}

// Pooled objects keep their state between uses. If swallowing left the collider off, the next
// fruit made from the same object would come out untouchable.
TEST_F(ToadGulletTest, ASwallowedFruitSpawnedAgainCanBeLifted) {
  ASSERT_TRUE(Arena());
  FruitLogic* fruit = NewFruit(toad->transform().position() + eng::Vec3{-3, 0, 0});
  toad->_AddNewItemDestinedForGullet(&fruit->transform());
  toad->_MoveThingsIntoGullet(true);
  ASSERT_FALSE(fruit->gameObject()->activeSelf());
  FruitLogic* again = NewFruit({40, 80, 0});
  // Without the same object coming back, the collider check below would say nothing about reuse.
  ASSERT_EQ(again, fruit);  // the pool hands the same object out again
  EXPECT_TRUE(ColliderOn(again));
}

// Emptying the slots is not swallowing: the fruit stays active in the room and only gets its
// collider back.
TEST_F(ToadGulletTest, ObjectsStillHeldWhenTheSlotsAreEmptiedGetTheirCollidersBack) {
  ASSERT_TRUE(Arena());
  FruitLogic* fruit = NewFruit(toad->transform().position() + eng::Vec3{-8, 0, 0});
  toad->_AddNewItemDestinedForGullet(&fruit->transform());
  ASSERT_FALSE(ColliderOn(fruit));
  toad->_ClearSuctionedThings();
  EXPECT_TRUE(ColliderOn(fruit));
  EXPECT_FALSE(InGullet(fruit));
  EXPECT_TRUE(fruit->gameObject()->activeSelf());
}

TEST_F(ToadGulletTest, ASixthObjectWithEverySlotTakenIsNeitherHeldNorDisabled) {
  ASSERT_TRUE(Arena());
  std::vector<FruitLogic*> held;
  // Five fruits at x 40 to 44 fill the slots exactly.
  for (int i = 0; i < 5; ++i) held.push_back(NewFruit({40.f + i, 80, 0}));
  for (FruitLogic* f : held) toad->_AddNewItemDestinedForGullet(&f->transform());
  FruitLogic* sixth = NewFruit({48, 80, 0});
  // With no slot free the collider must stay on: nothing would ever release this fruit and switch
  // it back.
  toad->_AddNewItemDestinedForGullet(&sixth->transform());
  EXPECT_FALSE(InGullet(sixth));
  EXPECT_TRUE(ColliderOn(sixth));
  toad->_AddNewItemDestinedForGullet(&held[0]->transform());  // already held: left alone
  int count = 0;
  // Each comparison adds 0 or 1, so a second entry for the same fruit would show as 2.
  for (eng::Transform* t : toad->_items_for_gullet) count += t == &held[0]->transform();
  EXPECT_EQ(count, 1);
}

// Something else may send a held object back to its pool. The next pass has to drop it without
// counting it as swallowed, or the slot would point at an object that may be in use elsewhere.
TEST_F(ToadGulletTest, AnObjectRecycledMeanwhileFreesItsSlot) {
  ASSERT_TRUE(Arena());
  FruitLogic* fruit = NewFruit(toad->transform().position() + eng::Vec3{-8, 0, 0});
  toad->_AddNewItemDestinedForGullet(&fruit->transform());
  eng::engine().pools().Recycle(fruit->gameObject());
  toad->_MoveThingsIntoGullet(false);
  EXPECT_FALSE(InGullet(fruit));
  EXPECT_EQ(toad->_fruits_in_gullet, 0);
}

// Healing stops at the maximum: 295 + 10 gives 300, while 200 + 10 gives the full 210. A slime
// does not add to the fruit count.
TEST_F(ToadGulletTest, ASwallowedSlimeHealsTenUpToTheMaximum) {
  ASSERT_TRUE(Arena());
  std::vector<SlimeLogic*> slimes = Live<SlimeLogic>();
  ASSERT_EQ(slimes.size(), 2u);
  toad->hp = 295;
  toad->_AddNewItemDestinedForGullet(&slimes[0]->transform());
  toad->_MoveThingsIntoGullet(true);
  EXPECT_EQ(toad->hp, 300);
  EXPECT_EQ(toad->_fruits_in_gullet, 0);
  toad->hp = 200;
  toad->_AddNewItemDestinedForGullet(&slimes[1]->transform());
  toad->_MoveThingsIntoGullet(true);
  EXPECT_EQ(toad->hp, 210);
  EXPECT_TRUE(Live<SlimeLogic>().empty());
}

// The bomb is inactive long before the blast, so the delay cannot depend on the bomb still being
// there. The blast costs 50 points.
TEST_F(ToadGulletTest, ASwallowedBombBlastsTwoSecondsLaterAfterItWasRecycled) {
  ASSERT_TRUE(Arena());
  Steps(2);
  eng::Object* bomb = QM2::level_builder->CreateObjectAtRuntime(
      KIND::Q1_VIZU_BOMB, toad->transform().position() + eng::Vec3{-3, 0, 0}, DIRECTION::NONE);
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(bomb->GetComponent<SpecialLiftableLogic>(), nullptr);
  toad->_GoToState(S::IDLE);
  toad->_AddNewItemDestinedForGullet(&bomb->transform());
  toad->_MoveThingsIntoGullet(true);
  EXPECT_FALSE(bomb->activeSelf());
  toad->_num_times_jumped = 0;
  // Two seconds are 100 steps of 0.02 s. Checking after 99 and again after 101 brackets the moment
  // and allows for one step of rounding.
  Steps(99);
  EXPECT_EQ(toad->hp, 300);
  EXPECT_NE(toad->_state, S::PAIN);
  Steps(2);
  EXPECT_EQ(toad->hp, 250);
  EXPECT_EQ(toad->_state, S::PAIN);
}

// The room opened again within the two seconds places the same pooled toad anew: the old life's
// blast never reaches the new life.
TEST_F(ToadGulletTest, ABombSwallowedInTheLastRoomDoesNotBlastThePooledToadPlacedAgain) {
  ASSERT_TRUE(Arena());
  Steps(2);
  eng::Object* bomb = QM2::level_builder->CreateObjectAtRuntime(
      KIND::Q1_VIZU_BOMB, toad->transform().position() + eng::Vec3{-3, 0, 0}, DIRECTION::NONE);
  ASSERT_NE(bomb, nullptr);
  toad->_GoToState(S::IDLE);
  toad->_AddNewItemDestinedForGullet(&bomb->transform());
  toad->_MoveThingsIntoGullet(true);
  Steps(20);
  Q1BossToadLogic* first = toad;
  // The pointer stays the same across both rooms, so the life number is what tells the old toad
  // from the new one.
  const int first_life = toad->Life();
  ASSERT_TRUE(Arena());
  ASSERT_EQ(toad, first);  // the pool handed out the same object
  EXPECT_EQ(toad->Life(), first_life + 1);
  // 120 steps are 2.4 s, which alone is longer than the delay, so a blast left over from before
  // would have struck by now.
  Steps(120);
  EXPECT_EQ(toad->hp, 300);
  EXPECT_NE(toad->_state, S::PAIN);
  EXPECT_EQ(AllErrors(), "");
}

// The blast is not stopped at zero: 30 - 50 = -20. Its own change to PAIN still goes through
// although the toad is beaten, and the change after it becomes the defeat.
TEST_F(ToadGulletTest, ABlastBelowOneHitPointStillShowsPainAndTheDefeatFollows) {
  ASSERT_TRUE(Arena());
  Steps(2);
  toad->hp = 30;
  toad->_ReceiveInternalBombDamage();
  EXPECT_EQ(toad->_state, S::PAIN);
  EXPECT_EQ(toad->hp, -20);
  EXPECT_TRUE(StepUntil(S::DEFEAT_ESCAPE_1, 120));
}

// The order depends on counters kept in the toad, so it holds only from a fresh one. Twelve
// hazards come out as six fruits, three slimes and three rocks.
TEST_F(ToadGulletTest, FromAFreshToadTheHazardsRunInTheirCycle) {
  ASSERT_TRUE(Arena());
  const std::string expected[] = {"slime", "fruit", "fruit", "rock",  "rock",  "fruit",
                                  "fruit", "slime", "slime", "fruit", "fruit", "rock"};
  for (const std::string& want : expected) {
    // The kind is read from whichever live count rises. No step runs inside the loop, so nothing
    // made earlier can vanish and hide an increase, and the slimes already in the room do not
    // matter.
    const size_t slimes = Live<SlimeLogic>().size(), fruits = Live<FruitLogic>().size(),
                 rocks = Live<ProjectileLogic>().size();
    toad->_SpawnFallingHazard({45, 94, 0});
    std::string got = Live<SlimeLogic>().size() > slimes       ? "slime"
                      : Live<FruitLogic>().size() > fruits     ? "fruit"
                      : Live<ProjectileLogic>().size() > rocks ? "rock"
                                                               : "none";
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(toad->_item_type_to_spawn, 12);
  EXPECT_EQ(toad->_item_type_to_spawn2, 6);
}

// Each press moves the timer on by 0.2 s, so five give one second of the four.
TEST_F(ToadGulletTest, FivePressesOfUpEndTheChewingASecondEarlyAndPressesWhileFreeDoNothing) {
  ASSERT_TRUE(Arena());
  IControlAdapter* control = QM2::director->control;
  ASSERT_NE(control, nullptr);
  // Not swallowed: a press changes nothing.
  toad->_GoToState(S::DEVOUR_3);
  control->DPAD_U_PRESSED = true;
  // Update is called directly, so no game time passes and the timer can move only through the
  // press.
  toad->Update();
  control->DPAD_U_PRESSED = false;
  EXPECT_NEAR(toad->_wait_time, 0, 1e-6f);
  PlayerAt(toad->transform().position());
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0);
  ASSERT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  toad->_GoToState(S::DEVOUR_3);
  for (int i = 0; i < 5; ++i) {
    control->DPAD_U_PRESSED = true;
    toad->Update();
    control->DPAD_U_PRESSED = false;
  }
  EXPECT_NEAR(toad->_wait_time, 1, 1e-4f);
  // The timer stands at 1 s and reaches 3.96 s here; three more steps bring it to 4.02 s, past the
  // end.
  Steps(148);  // 2.96 s: the 4 s are not yet reached
  EXPECT_EQ(toad->_state, S::DEVOUR_3);
  Steps(3);
  EXPECT_EQ(toad->_state, S::DEVOUR_4);
}

// Runs the whole chain through the states, from suction to swallowing, chewing, spitting out and
// the next jump, with nobody mashing.
TEST_F(ToadGulletTest, TheSuctionSwallowsThePlayerWhoIsChewedAndSpatOut) {
  ASSERT_TRUE(Arena());
  Steps(2);
  toad->_GoToState(S::SUCTION_1);
  // Taken before the suction, so the last check measures from where the toad stood when it
  // swallowed.
  const eng::Vec3 t = toad->transform().position();
  PlayerAt({t.x - 2.5f, t.y, 0});  // in the mouth of the toad facing left
  ASSERT_TRUE(StepUntil(S::DEVOUR_1, 60));
  EXPECT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  ASSERT_TRUE(StepUntil(S::DEVOUR_3, 100));
  // Chewing takes four seconds, or 200 steps, without presses; the limit leaves 20 to spare.
  ASSERT_TRUE(StepUntil(S::DEVOUR_4, 220));
  ASSERT_TRUE(StepUntil(S::JUMP_1, 120));
  EXPECT_FALSE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  EXPECT_LT(QM2::vizu_script->GetTransform()->position().x, t.x - 1.f);  // spat out in front
}

// A player behind the toad leads straight to a jump. With the player in front the gullet decides:
// empty brings the tired pause, and fruit brings the spitting.
TEST_F(ToadGulletTest, TheSuctionsEndChoosesByTheFacingAndTheGullet) {
  struct Case {
    float player_dx;  // from the toad, which faces left
    int fruits;
    S next;
  };
  for (const Case& c :
       {Case{-6, 0, S::DELAY_BEFORE_NEW_JUMP_SESSION}, Case{-6, 2, S::SPIT_PREPARE}, Case{6, 0, S::JUMP_1}}) {
    ASSERT_TRUE(Arena());
    Steps(2);
    PlayerAt(toad->transform().position() + eng::Vec3{c.player_dx, 0, 0});
    toad->_fruits_in_gullet = c.fruits;
    toad->_GoToState(S::SUCTION_3);
    // The state lasts between 37 and 39 steps, so both sides of its end are checked.
    Steps(37);
    EXPECT_EQ(toad->_state, S::SUCTION_3);
    Steps(2);
    EXPECT_EQ(toad->_state, c.next) << c.player_dx << " " << c.fruits;
    EXPECT_TRUE(AllErrors().empty()) << AllErrors();
  }
}

TEST_F(ToadGulletTest, TheSpitStatesEmptyTheGulletAndTheTiredPauseFollows) {
  ASSERT_TRUE(Arena());
  Steps(2);
  PlayerAt(toad->transform().position() + eng::Vec3{-6, 0, 0});
  toad->_fruits_in_gullet = 3;
  toad->_GoToState(S::SPIT_PREPARE);
  // The limit of 30 s only has to cover all the spitting; the exact length is not tested.
  ASSERT_TRUE(StepUntil(S::DELAY_BEFORE_NEW_JUMP_SESSION, 1500));
  EXPECT_EQ(toad->_fruits_in_gullet, 0);
  ASSERT_TRUE(StepUntil(S::JUMP_1, 400));  // 7 s tired
}

// Starts at the landing state, so the stomp comes without the jumps before it. Entering the state
// kills the slimes and the fruit at once; the rounds of hazards and the two special fruits come
// with the steps after it.
TEST_F(ToadGulletTest, TheSuperStompKillsTheRoomsSlimesAndFruitRainsSixRoundsAndLowersTwoFruits) {
  ASSERT_TRUE(Arena());
  Steps(2);
  // Collected before the stomp, because the hazards that follow can bring new slimes into the
  // room.
  const std::vector<SlimeLogic*> slimes = Live<SlimeLogic>();
  ASSERT_EQ(slimes.size(), 2u);
  toad->transform().SetPosition({55.5f, toad->transform().position().y, 0});  // where super jumps land
  FruitLogic* fruit = NewFruit({40, 78, 0});
  Steps(1);
  toad->_GoToState(S::SUPER_JUMP_4);
  for (SlimeLogic* slime : slimes) EXPECT_TRUE(slime->IsDefeated());
  // The fruit burst and went back to its pool (the special fruits may take the object up again).
  EXPECT_TRUE(!fruit->gameObject()->activeSelf() || fruit->transform().position().x != 40.f);
  // The last round falls at 0.1 + 5 * 0.175 = 0.975 s, well within these steps.
  Steps(70);  // 1.4 s: 0.1 s, then five more rounds 0.175 s apart
  EXPECT_EQ(toad->_num_dropped_things, 6);
  EXPECT_EQ(toad->_item_type_to_spawn, 12);  // two hazards a round
  Steps(30);
  int lowered = 0;
  for (FruitLogic* f : Live<FruitLogic>()) {
    const eng::Vec3 p = f->transform().position();
    // The special fruits end at height 82, each 0.75 to one side of the landing point: 55.5 - 0.75
    // = 54.75 and 55.5 + 0.75 = 56.25. Matching the place keeps ordinary hazard fruits out of the
    // count.
    lowered +=
        std::fabs(p.y - 82) < 0.05f && (std::fabs(p.x - 54.75f) < 0.01f || std::fabs(p.x - 56.25f) < 0.01f);
  }
  EXPECT_EQ(lowered, 2);
}

}  // namespace
}  // namespace bosstest
