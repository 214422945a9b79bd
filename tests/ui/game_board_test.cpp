// The minigame board: score formats, gains and losses, the timer count, text and blink, the
// dismissals, and the room load's drop; the player's clock dial.
#include <gtest/gtest.h>

#include <cmath>

#include "core/qm2.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "tests/ui/notices_fixture.h"
#include "ui/game_board_logic.h"
#include "ui/vizu_timer_logic.h"

namespace uitest {
namespace {

// Makes a fresh board for each test; the helpers read the text as displayed, which can differ from
// the stored values through padding and formatting.
class GameBoardTest : public NoticesTest {
 protected:
  void SetUp() override {
    NoticesTest::SetUp();
    board = Make<GameBoardLogic>("GameBoard");
  }
  std::string Score() const { return board->score_text->text(); }
  std::string Timer() const { return board->timer_text->text(); }
  GameBoardLogic* board = nullptr;
};

TEST_F(GameBoardTest, TheInitialTextFixesTheDigitsOfTheScore) {
  EXPECT_EQ(QM2::game_board, board);
  // Three characters set a minimum of three digits. Larger scores are shown whole, as 5 + 12340 =
  // 12345 is, and 12345 - 12355 = -10 is padded to "-010".
  board->ScoreSet("000");
  EXPECT_EQ(Score(), "000");
  board->ScoreAdd(5, false);
  EXPECT_EQ(Score(), "005");
  board->ScoreAdd(12340, false);
  EXPECT_EQ(Score(), "12345");
  board->ScoreAdd(-12355, false);
  EXPECT_EQ(Score(), "-010");  // a negative score: the sign before the padded digits
  EXPECT_EQ(GameBoardLogic::FormatScore("0000", 42), "0000");  // before any ScoreSet
}

TEST_F(GameBoardTest, AGainFlashesCyanAndCountsTheComboALossFlashesRedShakesAndEndsIt) {
  board->ScoreSet("0000");
  // The combo counts gains, not points, so 300 and 1 together make 2.
  board->ScoreAdd(300, true);
  board->ScoreAdd(1, true);
  EXPECT_EQ(board->score_combo, 2);
  EXPECT_EQ(board->_score_tween_color, eng::Color(0, 1, 1, 1));
  // 301 - 500 would be -199. With true as the second argument the score stops at 0, whereas the
  // same kind of loss with false goes negative in the test above.
  board->ScoreAdd(-500, true);
  EXPECT_EQ(board->_score_value, 0);  // kept at 0
  EXPECT_EQ(Score(), "0000");
  EXPECT_EQ(board->score_combo, 0);
  EXPECT_EQ(board->_score_tween_color, eng::Color(1, 0, 0, 1));
  board->ScoreAdd(0, false);
  EXPECT_EQ(board->_score_tween_color, eng::Color(1, 0, 0, 1));  // 0 counts as a loss
  Frames(1);
  EXPECT_LT(board->score_text->color().g, 0.5f);  // red, turning white
  Frames(20);
  EXPECT_EQ(board->score_text->color(), eng::Color::White());
  board->ScoreAdd(1000, false);
  // The score is exactly 1000 here, so the comparison includes equality.
  EXPECT_TRUE(board->ScoreGreaterThan(1000));
  EXPECT_FALSE(board->ScoreGreaterThan(1001));
}

TEST_F(GameBoardTest, TheTimerTextShowsMinutesSecondsAndHundredths) {
  // Hundredths are cut, not rounded: 3.999 gives 99. Whole hours drop out, so 3661.25 s reads as 1
  // minute 1.25 s, and the sign is dropped too. The float nearest 1e20 leaves 272 s after whole
  // hours, which is 4 minutes 32. Infinity and NaN read as zero.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{75.5f, "01:15:50"},
               {0.f, "00:00:00"},
               {3.999f, "00:03:99"},
               {3600.f + 61.25f, "01:01:25"},
               // a timer a script set far beyond any int, or to no number at all
               {-75.5f, "01:15:50"},
               {1e20f, "04:32:00"},
               {INFINITY, "00:00:00"},
               {NAN, "00:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(GameBoardLogic::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(GameBoardTest, ACountdownBlinksBelowFourSecondsAndStopsAtZero) {
  board->TimerSet(10.f);
  EXPECT_EQ(Timer(), "00:10:00");
  // The value at the start picks the direction: above zero it counts down, at zero it counts up.
  board->TimerStart();
  EXPECT_EQ(board->_curr_timer_state, GameBoardLogic::TIMER_STATE::COUNTING_DOWN);
  // 4.1 s are left after this, just above the blink limit; the next 0.2 s take it to about 3.9.
  Seconds(5.9f);
  EXPECT_FALSE(board->_timer_blink_tween_active);
  Seconds(0.2f);
  EXPECT_TRUE(board->_timer_blink_tween_active);
  EXPECT_GT(board->_timer_value, 3.8f);
  bool dimmed = false;
  // The blink moves the alpha up and down, so each frame is sampled; a single look could fall on a
  // bright moment.
  for (int i = 0; i < 60 * 3; ++i) {
    Frames(1);
    dimmed = dimmed || board->timer_text->color().a < 0.5f;
  }
  EXPECT_TRUE(dimmed);
  // In all 10.6 s have now passed, more than the ten set. The value must stop at exactly 0, and
  // the text must return to opaque white whatever phase the blink was in.
  Seconds(1.5f);
  EXPECT_EQ(board->_timer_value, 0.f);
  EXPECT_EQ(board->_curr_timer_state, GameBoardLogic::TIMER_STATE::STOPPED);
  EXPECT_EQ(Timer(), "00:00:00");
  EXPECT_EQ(board->timer_text->color(), eng::Color::White());
}

TEST_F(GameBoardTest, AStartAtZeroCountsUpAndAStopHolds) {
  board->TimerSet(0.f);
  board->TimerStart();
  EXPECT_EQ(board->_curr_timer_state, GameBoardLogic::TIMER_STATE::COUNTING_UP);
  Seconds(1.f);
  EXPECT_NEAR(board->_timer_value, 1.f, 0.02f);
  board->TimerStop();
  // The text is compared with itself a second later, so the test does not depend on the exact
  // value at the stop.
  const std::string shown = Timer();
  Seconds(1.f);
  EXPECT_EQ(Timer(), shown);
}

// The score box arrives at double size, holds at its start position, then shrinks into its final
// place by 3.5 s. Dismissing it first enlarges it again to present the result, so it stays active
// for a while and leaves later. The timer box has no such pause and is gone within 0.6 s.
TEST_F(GameBoardTest, BoxesFlyInLargeThenSettleSmallAndLeaveWhenDismissed) {
  board->ScoreSet("00");
  EXPECT_EQ(board->score_transform->localScale(), eng::Vec3(2, 2, 2));
  Seconds(1.f);
  EXPECT_EQ(board->score_transform->localPosition(), GameBoardLogic::_SCORE_ONSCREEN_START);
  Seconds(2.5f);
  EXPECT_EQ(board->score_transform->localPosition(), GameBoardLogic::_SCORE_ONSCREEN_FINAL);
  EXPECT_EQ(board->score_transform->localScale(), eng::Vec3(1, 1, 1));
  EXPECT_TRUE(board->CheckNeedToSkip());  // a score box alone: its timer value is 0
  board->ScoreDismiss();
  Seconds(1.f);
  EXPECT_EQ(board->score_transform->localScale(), eng::Vec3(2, 2, 2));  // the final score, large
  EXPECT_TRUE(board->_score_display_active);
  Seconds(2.5f);
  EXPECT_FALSE(board->_score_display_active);
  EXPECT_EQ(board->score_transform->localPosition(), GameBoardLogic::_SCORE_OFFSCREEN_POS);
  // With no box on display there is nothing to skip for.
  EXPECT_FALSE(board->CheckNeedToSkip());
  board->TimerSet(30.f);
  EXPECT_FALSE(board->CheckNeedToSkip());  // 30 s left: a room change fades
  board->TimerDismiss();
  Seconds(0.6f);
  EXPECT_FALSE(board->_timer_is_active);
  EXPECT_EQ(board->timer_transform->localPosition(), GameBoardLogic::_TIMER_OFFSCREEN_POS);
}

TEST_F(GameBoardTest, ADropOnRoomLoadDuringTheSlideInLeavesBothBoxesOffScreenAndStill) {
  board->ScoreSet("000");
  board->TimerSet(10.f);
  board->TimerStart();
  // Ten frames leave the slide-in unfinished, so its tweens are still running when the drop comes.
  Frames(10);
  // The drop acts at once: the flags and the timer state are checked before another frame runs.
  QM2::services.game_board->DismissOnLevelLoad();
  EXPECT_FALSE(board->_score_display_active || board->_timer_is_active);
  EXPECT_EQ(board->_curr_timer_state, GameBoardLogic::TIMER_STATE::STOPPED);
  // Longer than the 3.5 s a full entrance takes, so a tween that survived the drop would have
  // moved or scaled a box by now.
  Seconds(4.f);
  for (eng::Transform* box : {board->score_transform, board->timer_transform})
    EXPECT_EQ(box->localScale(), eng::Vec3(1, 1, 1));
  EXPECT_EQ(board->score_transform->localPosition(), GameBoardLogic::_SCORE_OFFSCREEN_POS);
  EXPECT_EQ(board->timer_transform->localPosition(), GameBoardLogic::_TIMER_OFFSCREEN_POS);
}

// ---- the player's clock dial ----

class VizuTimerTest : public NoticesTest {
 protected:
  void SetUp() override {
    NoticesTest::SetUp();
    timer = Make<VizuTimerLogic>("VizuTimer");
  }
  float Angle() const { return timer->_clock_hand_transform->localEulerAngles().z; }
  VizuTimerLogic* timer = nullptr;
};

TEST_F(VizuTimerTest, TheHandSweepsWithTheProgressClampedToOneTurn) {
  // The hand and the face have to be separate sprites, or turning the hand would turn the whole
  // dial.
  ASSERT_NE(timer->_clock_hand_sprite, timer->_clock_sprite);
  // A full turn is -360 degrees, clockwise, so a quarter of the progress is -90. Progress above 1
  // or below 0 is held at the ends of that range.
  timer->DisplayTimer(0.25f);
  EXPECT_FLOAT_EQ(Angle(), -90.f);
  timer->DisplayTimer(1.5f);
  EXPECT_FLOAT_EQ(Angle(), -360.f);
  timer->DisplayTimer(-0.5f);
  EXPECT_FLOAT_EQ(Angle(), 0.f);
}

TEST_F(VizuTimerTest, FedEveryStepItStaysAndItFadesWithinTwentyStepsAfterTheLast) {
  // Each step renews the display with a call before its frame, so the dial must stay visible
  // through all 0.6 s.
  for (int i = 0; i < 30; ++i) {
    timer->DisplayTimer(static_cast<float>(i) / 30.f);
    Frames(1, 0.02f);
  }
  EXPECT_TRUE(timer->enabled());
  EXPECT_GT(timer->_curr_alpha, 0.4f);
  // Twenty steps without a call are 0.4 s. By then the alpha has to be exactly 0, and the
  // component has switched off itself and both sprites.
  Frames(20, 0.02f);
  EXPECT_EQ(timer->_curr_alpha, 0.f);
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(timer->_clock_sprite->enabled());
  EXPECT_FALSE(timer->_clock_hand_sprite->enabled());
}

}  // namespace
}  // namespace uitest
