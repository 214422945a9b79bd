// The states the hero does not choose, stepped through frames: stuns, tying, the conversation walk,
// sleeping and being swallowed.
#include <cmath>

#include "core/db.h"
#include "engine/render/animator.h"
#include "tests/player/hero_fixture.h"
#include "ui/map_name_logic.h"
#include "ui/vizu_timer_logic.h"

namespace qmtest {
namespace {

class HeroStatusTest : public HeroTest {
 protected:
  // A status of `seconds` as a hit starts it: the timer and its start at minus the duration.
  void Start(VS state, float seconds) {
    hero->_GoToState(state, -seconds);
    hero->_wait_time_alt = -seconds;
  }
  // Seconds of frames until the hero is back in DEFAULT (at most `max` seconds).
  float SecondsUntilDefault(float max = 5.f) {
    const float t0 = eng::time().time;
    StepUntil([&] { return State() == VS::DEFAULT; }, static_cast<int>(max * 60.f));
    return eng::time().time - t0;
  }
};

TEST_F(HeroStatusTest, AStunOfTwoSecondsEndsAfterTwoPointOneWithItsRingFull) {
  Start(VS::PARALYZED, 2.f);
  Step(1);
  ASSERT_NE(hero->_vizu_timer, nullptr);
  EXPECT_LT(hero->_vizu_timer->percent_done, 0.05f);  // nearly the whole time is left
  const int jingles = hero->_vizu_timer->jingles;
  const float t = SecondsUntilDefault();
  EXPECT_NEAR(t, 2.1f, 2.f / 60.f);
  EXPECT_GT(hero->_vizu_timer->percent_done, 0.97f);
  EXPECT_EQ(hero->_vizu_timer->jingles, jingles + 1);
}

TEST_F(HeroStatusTest, TyingEndsPastTheTenthAndTheHeadbuttStunAtZero) {
  Start(VS::TIED_UP, 1.f);
  EXPECT_NEAR(SecondsUntilDefault(), 1.1f, 2.f / 60.f);
  hero->_GoToState(VS::HEADBUTT_STUN, -1.45f);
  EXPECT_NEAR(SecondsUntilDefault(), 1.45f, 2.f / 60.f);
}

TEST_F(HeroStatusTest, AConversationWalkBlockedByAWallGivesUpAfterTwoSeconds) {
  ASSERT_NE(QM2::director, nullptr);
  QM2::director->is_directing = true;
  hero->anim_override_id = 72;
  // A spot far inside the room's left wall: the walk can never reach it.
  hero->SendVizuCommand(VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC, Pos().x - 500.f);
  ASSERT_EQ(State(), VS::MOVE_TO_SPEAK_WITH_NPC);
  const float t = SecondsUntilDefault();
  QM2::director->is_directing = false;
  EXPECT_NEAR(t, 2.f, 3.f / 60.f);
  EXPECT_EQ(hero->anim_override_id, 0);
  EXPECT_EQ(hero->velocity.x, 0.f);
  ASSERT_NE(hero->_anim, nullptr);
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 72);  // the override animation plays on arrival
}

TEST_F(HeroStatusTest, TheWalkEndsWhenTheDirectorStops) {
  QM2::director->is_directing = false;
  hero->SendVizuCommand(VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC, Pos().x + 3.f);
  Step(2);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->velocity.x, 0.f);
}

TEST_F(HeroStatusTest, TheSleepingHeroShowsTheWakeUpHintAfterTwoSeconds) {
  ASSERT_NE(QM2::map_name, nullptr);
  hero->SetVizuModeOnLevelLoad(VIZU_MODE::SLEEPING);
  Step(60);
  EXPECT_FALSE(QM2::map_name->_fading_in);
  Step(65);
  EXPECT_TRUE(QM2::map_name->_fading_in);
  EXPECT_EQ(QM2::map_name->Text(), QM2::director->ParseControlPrompts(DB::TRANSLATE_map.at("WAKE_UP_TUT")));
  EXPECT_EQ(QM2::map_name->_map_name_text->fontSize(), 10);
}

TEST_F(HeroStatusTest, ASwallowedHeroIsHeldStillUntilSpatOut) {
  hero->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0.f);
  EXPECT_EQ(State(), VS::COMBOED_EATENED);
  EXPECT_TRUE(hero->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  hero->velocity = {5.f, 5.f};
  hero->momentum = {1.f, 0.f};
  Step(1);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_EQ(hero->momentum.x, 0.f);
  hero->SendVizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT, 0.f);
  EXPECT_EQ(State(), VS::UNCOMBOED_SPATOUT);
  EXPECT_TRUE(hero->QueryStatus(VIZU_QUERY_STATUS::IN_PAIN));
}

}  // namespace
}  // namespace qmtest
