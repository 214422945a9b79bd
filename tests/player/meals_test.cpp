// Eating and drinking (the countdown, mashing, abandoning, using the item up) and cooking (the
// state's length, the pan positions of the animation events, the recovery).
#include "core/db.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "engine/render/renderer.h"
#include "tests/player/water_fixture.h"
#include "tests/support/sfx_record.h"
#include "town/cooking_interface_logic.h"

namespace qmtest {
namespace {

// Puts the hero into a meal or cooking state and runs his routine frame by frame, checking
// counters, state, saved records and sounds. The meal tests start through StartMeal, which fills
// the fields the eat-or-drink routine counts down; EatCount and Consumed then read from the save
// file whether the item was used up. A meal ticks every 0.02 s while a frame lasts 1/60 s, so
// limits in frames are 1.2 times the ticks. The cooking tests enter their states directly or send
// animation events by name, then look at the cooking interface and the item sprite.
class MealsTest : public WaterRoomTest {
 protected:
  static constexpr int kApple = 3, kMilk = 17;

  void SetUp() override {
    WaterRoomTest::SetUp();
    StandOnFloor(20.f);
  }
  // A meal of `ticks` in progress, as the item action starts it.
  void StartMeal(VS state, int item, int ticks) {
    // The save file names the item being consumed, and Consumed() later looks for a record under
    // the same ID.
    QM2::save_file->gales_using_item_ID = item;
    QM2::save_file->gales_using_item_DI = -1;
    Go(state);
    // Set after Go(), so nothing done on entering the state can replace the test's tick count. The
    // maximum matches the count, as for a meal just begun.
    hero->_frames_until_eat_finish = hero->_max_frames_to_finish_eat = ticks;
    hero->_frames_until_eat_finish_HELPER = 0.f;
    // Cleared for tests that start several meals, since a flag left over from the last one would
    // make this meal look used up already.
    hero->_finished_consuming = false;
    hero->_consuming_food_effects_timer = 1.f;
  }
  int EatCount() const { return QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::EAT_COUNT)); }
  // Only the existence of the record is checked, under a key built from the ID, such as
  // "consumed_3" for kApple.
  bool Consumed(int item) const { return QM2::save_file->OC_Exists("consumed_" + std::to_string(item)); }
  // Frames until the meal ends (at most 10 s).
  int FramesToFinish() {
    // Asks which routine is running instead of comparing states, so one helper serves eating and
    // drinking alike.
    return RunRoutineUntil([&] { return !hero->_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink); });
  }
};

TEST_F(MealsTest, TheItemIsUsedUpWithSixTicksLeftAndTheMealEndsAtZero) {
  const int eaten = EatCount();
  StartMeal(VS::EATING_STATE, kApple, 50);
  // From 50 ticks down to 6 is 44 ticks, 0.88 s or about 53 frames, well within the 120.
  ASSERT_LE(RunRoutineUntil([&] { return hero->_finished_consuming; }, 120), 120);
  // A frame is shorter than a tick, so the count cannot run far past 6 before the loop sees the
  // flag.
  EXPECT_LE(hero->_frames_until_eat_finish, 6);
  EXPECT_GE(hero->_frames_until_eat_finish, 5);
  EXPECT_TRUE(Consumed(kApple));
  EXPECT_EQ(EatCount(), eaten + 1);
  EXPECT_NEAR(hero->_last_item_consumed_time, eng::time().time, 0.05f);
  EXPECT_EQ(State(), VS::EATING_STATE);
  ASSERT_LE(RunRoutineUntil([&] { return State() != VS::EATING_STATE; }, 30), 30);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(EatCount(), eaten + 1);  // once
}

TEST_F(MealsTest, TenMashesEndAHundredTickMealAboutFortyTicksEarly) {
  StartMeal(VS::EATING_STATE, kApple, 100);
  const int plain = FramesToFinish();
  StartMeal(VS::EATING_STATE, kApple, 100);
  // Each call takes 4 ticks off, so the ten leave 60 of 100, still far above the six at which the
  // item is used up.
  for (int i = 0; i < 10; ++i) hero->_SpeedUpEatingProcess();
  const int mashed = FramesToFinish();
  // 100 ticks of 0.02 s at 60 frames a second: 120 frames; 40 ticks fewer save 48.
  EXPECT_NEAR(plain, 120, 2);
  EXPECT_NEAR(plain - mashed, 48, 3);
}

TEST_F(MealsTest, CrouchingBeforeSixTicksAreLeftAbandonsTheMealAndKeepsTheItem) {
  const int eaten = EatCount();
  StartMeal(VS::DRINKING_STATE, kMilk, 60);
  // Ten frames are about 8 ticks, leaving some 52 of 60, so the item is not yet used up when the
  // crouch comes.
  RunRoutine(10);
  Hold(eng::Key::LeftControl);
  Step();  // the snapshot reads the crouch (and the frame runs the routine)
  // The step may have ended the meal already, and then another run would belong to the next
  // state's routine.
  if (hero->_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink)) RunRoutine();
  EXPECT_FALSE(hero->_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink));
  EXPECT_FALSE(Consumed(kMilk));
  EXPECT_EQ(EatCount(), eaten);
}

TEST_F(MealsTest, SpeedingUpShakesAnEaterButNeverADrinker) {
  for (VS state : {VS::DRINKING_STATE, VS::EATING_FROM_BOX_STATE, VS::EATING_STATE}) {
    SCOPED_TRACE(static_cast<int>(state));
    StartMeal(state, kApple, 100);
    // Counted before the call, so effects still active from the previous state do not enter the
    // difference.
    const int slaves = QM2::juicer->ActiveSlaves();
    hero->_SpeedUpEatingProcess();
    // The shake of an eater, and for everyone the flash of the cyan sparklet.
    EXPECT_EQ(QM2::juicer->ActiveSlaves() - slaves, (state == VS::DRINKING_STATE ? 0 : 1) + 1);
    EXPECT_EQ(hero->_frames_until_eat_finish, 96);
  }
}

TEST_F(MealsTest, DrinkingGulpsEveryThreeTenthsOfASecond) {
  StartMeal(VS::DRINKING_STATE, kMilk, 100);
  // Replaces the 1 s that StartMeal sets, making the first gulp due at once.
  hero->_consuming_food_effects_timer = 0.f;
  auto gulps = [] {
    int n = 0;
    for (const auto& p : qmtest::SfxPlays()) n += p.common && p.slot == 130;
    return n;
  };
  const int before = gulps();
  RunRoutine(60);  // 1 s: a gulp at once and one every 0.3 s
  // Gulps fall at about 0, 0.3, 0.6 and 0.9 s, which makes four within the second.
  EXPECT_EQ(gulps() - before, 4);
}

TEST_F(MealsTest, CookingLastsAtMost25SecondsAndItsRecoveryEndsInDefault) {
  Go(VS::COOKING);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Cooking));
  hero->velocity.x = 3.f;
  // After 24 s he is still cooking; the 90 frames allowed below put the end at 25.5 s at the
  // latest.
  RunRoutine(60 * 24);
  EXPECT_EQ(State(), VS::COOKING);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_LE(RunRoutineUntil([&] { return State() != VS::COOKING; }, 90), 90);
  EXPECT_EQ(State(), VS::DEFAULT);

  Go(VS::COOKING_SUCCESS, -3.f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_CookingRecovery));
  // The recovery must outlast 2 s and be over by 3.5 s.
  RunRoutine(60 * 2);
  EXPECT_EQ(State(), VS::COOKING_SUCCESS);
  EXPECT_LE(RunRoutineUntil([&] { return State() != VS::COOKING_SUCCESS; }, 90), 90);
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(MealsTest, CookingAtTheFireStartsTheGameWithTheRecipeOfTheItemInHand) {
  // The item in hand, the fire's place and the facing are set before Go(), because entering the
  // state uses them to pick the recipe and turn the hero. He starts facing left with the fire 3
  // units to his right, so a positive scale proves the turn.
  QM2::save_file->tool_hud_ID = kApple;
  hero->_fire_location = Pos().x + 3.f;
  hero->transform().SetLocalScale(GL::flipped_x);
  Go(VS::COOKING);
  EXPECT_GT(hero->transform().localScale().x, 0.f);  // facing the fire
  CookingInterfaceLogic* cook = hero->_cook_interface;
  EXPECT_EQ(cook->_item_ID_being_cooked, kApple);
  EXPECT_EQ(cook->_button_sequence, "UDLR");
  EXPECT_EQ(cook->_created_item_ID_on_success, 5);
  EXPECT_EQ(cook->_created_item_ID_on_failure, 9);
  // The success event shows the cooked item in the pan.
  EXPECT_TRUE(hero->_CookingStringEvent("pan_success"));
  const auto& sprites = QM2::sprite_lib->all_item_sprites;
  // Item 5 is the recipe's success result checked above, so the pan must show that item's graphic.
  const int graphic = DB::ITEM_DEFS[5].graphic_id;
  ASSERT_LT(graphic, static_cast<int>(sprites.size()));
  EXPECT_EQ(hero->_item_sprite->sprite(), sprites[graphic]);
  EXPECT_EQ(hero->_item_sprite->transform().localEulerAngles().z, 0.f);
}

TEST_F(MealsTest, ThePanEventsPlaceTheItemSprite) {
  CookingInterfaceLogic* cook = hero->_cook_interface;
  ASSERT_NE(cook, nullptr);
  // The two sizes differ so that the expected height tells which was used: 0.25 for the 57 and 58
  // events, 0.75 for the 59 ones. For "57a" y is 3.5 / 16 - 0.5 + 0.25 = -0.03125, for "59q"
  // 0.46875.
  cook->_item_being_cookeds_radius = 0.25f;
  cook->successful_cooked_item_size = 0.75f;
  eng::Transform& item = hero->_item_sprite->transform();
  struct Case {
    const char* event;
    float x, y, r;  // pixels, and the radius used
    float turn;     // degrees added
  };
  for (const Case& c : {Case{"57a", 19.5f, 3.5f, 0.25f, 0}, Case{"57e", 17.5f, 7.5f, 0.25f, 36},
                        Case{"59q", 19.5f, 3.5f, 0.75f, 0}, Case{"59v", 18.5f, 3.5f, 0.75f, 0},
                        Case{"58l", 13.5f, 3.5f, 0.25f, 0}}) {
    SCOPED_TRACE(c.event);
    // Starting from 10 degrees rather than 0 shows that the turn is added: "57e" ends at 46, the
    // others stay at 10.
    item.SetLocalEulerAngles({0, 0, 10.f});
    EXPECT_TRUE(hero->_CookingStringEvent(c.event));
    EXPECT_NEAR(item.localPosition().x, c.x / 16.f, 1e-5f);
    EXPECT_NEAR(item.localPosition().y, c.y / 16.f - 0.5f + c.r, 1e-5f);
    EXPECT_NEAR(item.localEulerAngles().z, 10.f + c.turn, 1e-4f);
  }
  EXPECT_FALSE(hero->_CookingStringEvent("play_idle"));
  // A known number with a letter that has no pan position is refused too.
  EXPECT_FALSE(hero->_CookingStringEvent("57z"));
}

}  // namespace
}  // namespace qmtest
