// Script actions as lines use them: on-done groups and their tails, clearing, the auto-camera wait
// and background talk.
#include <gtest/gtest.h>

#include <string>

#include "effects/camera_logic.h"
#include "engine/ui/rect_transform.h"
#include "script/dialoguer_logic.h"
#include "tests/app/script_stage.h"

namespace apptest {
namespace {

using ScriptActionLinesTest = ScriptStageTest;

// A line that counts its runs in the script variable "tail".
const char* const kCountingLine = "GIS,VAR_ADD,tail,1||||";

// Two walks share one ON_DONE group, bob's of 0.5 s (25 steps) and the hero's of 1 s (50 steps),
// so the tail must wait for the longer one.
TEST_F(ScriptActionLinesTest, AnOnDoneGroupRunsItsLineRightAfterItsLastWalk) {
  const int tail = AddLine(kCountingLine);
  const float bob_x = BobX();
  const float hero_x = QM2::vizu_script->GetTransform()->position().x;
  const int line = AddLine("ON_DONE;MOVE_NPC,bob,x=" + std::to_string(bob_x + 2) + ",t=0.5;MOVE_NPC,vizu,x=" +
                           std::to_string(hero_x + 1) + ",t=1;DO," + std::to_string(tail) + "||||");
  director->StartCommand(line, nullptr, true);
  // The tail is stored as the slots it waits for, then the line to run: slots 0 and 1 hold the two
  // walks.
  ASSERT_EQ(director->_queued_actions[0], "0,1," + std::to_string(tail));
  IScriptAction* hero_walk = director->_non_blocking_actions[1];
  int steps = 0;
  // The cap of 100 steps (2 s) ends the loop if the walk never finishes; the check on the step
  // count then fails.
  while (hero_walk->GetStatus() != ScriptActionStatus::FINISHED && steps < 100) {
    // count() is used because operator[] would insert "tail" as 0 and make the next round's check
    // fail.
    EXPECT_EQ(director->var_int_map.count("tail"), 0u) << steps;
    // bob's walk, done first, waits in its slot for its group.
    if (steps > 30) {
      EXPECT_NE(director->_non_blocking_actions[0], nullptr);
    }
    Steps(1);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.02f, 1.f, 0.021f);
  EXPECT_EQ(director->var_int_map["tail"], 1);
  EXPECT_EQ(director->_non_blocking_actions[0], nullptr);
  EXPECT_EQ(director->_non_blocking_actions[1], nullptr);
  EXPECT_FALSE(director->_queued_actions[0].has_value());
  // Another 0.6 s shows that the tail was used up and doesn't run a second time.
  Steps(30);
  EXPECT_EQ(director->var_int_map["tail"], 1);
}

TEST_F(ScriptActionLinesTest, ClearingTheNonBlockingQueueDropsPendingTails) {
  const int tail = AddLine(kCountingLine);
  // The clear stands on the same line, so it meets the wait while it is still running and its tail
  // while it is still queued. The 40 steps (0.8 s) go well past the 0.3 s at which the tail would
  // have run.
  director->StartCommand(AddLine("ON_DONE;WAIT,0.3;DO," + std::to_string(tail) + ";CLEAR_SA,nonblock||||"),
                         nullptr, true);
  Steps(40);
  EXPECT_EQ(director->var_int_map.count("tail"), 0u);
}

TEST_F(ScriptActionLinesTest, ADoWithoutOnDoneRunsAtTheNextAlert) {
  const int tail = AddLine(kCountingLine);
  // The first tail lists no action; the wait's alert fires it.
  director->StartCommand(AddLine("DO," + std::to_string(tail) + ";ON_DONE;WAIT,0.2||||"), nullptr, true);
  EXPECT_EQ(director->_queued_actions[0], std::to_string(tail));
  // 8 steps are 0.16 s, short of the 0.2 s wait, and the next 4 reach 0.24 s, so the alert falls
  // between the two checks.
  Steps(8);
  EXPECT_EQ(director->var_int_map.count("tail"), 0u);
  Steps(4);
  EXPECT_EQ(director->var_int_map["tail"], 1);
}

TEST_F(ScriptActionLinesTest, TheAutoCameraWaitClosesTheBubbleAtItsShareOfTheMove) {
  director->StartCommand(AddLine("ON_DONE;MOVE_CAMERA,x=10,y=120,t=2,tween=linear;AUTO_CAM_WAIT,0.5;AUTO_"
                                 "CLOSE,30||||Look over there"),
                         nullptr, true);
  DialoguerLogic* bubble = director->curr_dialoguer;
  ASSERT_NE(bubble, nullptr);
  // 45 steps are 0.9 s of a 2 s linear move, or 45 percent, just under the share of 0.5. The 8
  // steps further down bring it to 1.06 s, or 53 percent.
  Steps(45);
  EXPECT_NE(bubble->current_stage, DialoguerLogic::STAGE::EXITING);
  EXPECT_TRUE(bubble->_auto_close);
  Steps(8);
  EXPECT_FALSE(bubble->_auto_close);
  EXPECT_NE(director->curr_dialoguer, bubble);
}

TEST_F(ScriptActionLinesTest, ABackgroundTalkStandsOverItsOwnerAndClosesAfterItsTime) {
  director->StartCommand(AddLine("BG_TALK,owner=bob|time=0.5|profile=static||||Nice day"), nullptr, true);
  EXPECT_EQ(director->curr_dialoguer, nullptr);  // no main bubble
  IScriptAction* talk = director->_blocking_actions[0];
  ASSERT_NE(talk, nullptr);
  DialoguerLogic* bubble = nullptr;
  // The talk never becomes curr_dialoguer, so its bubble has to be found among all the director's
  // bubbles by its flag.
  for (DialoguerLogic* b : director->dialoguers)
    if (b->performing_bg_talk) bubble = b;
  ASSERT_NE(bubble, nullptr);
  for (int i = 0; i < 100 && !bubble->is_finished(); ++i) Steps(1);
  ASSERT_TRUE(bubble->is_finished());
  const eng::Vec2 over_bob =
      eng::RectTransform::WorldToScreenPoint(QM2::world_cam, npc->transform().position());
  EXPECT_NEAR(bubble->transform().position().x, over_bob.x, 0.5f);
  // raised 400 over him, unless that would take it out of the screen: then its top stays just inside
  const float top = bubble->text_bubble->GetWorldCorners()[2].y;
  const float screen_top = static_cast<float>(eng::engine().screen().height);
  // The bracket is how far the bubble's top stands above its own position. On a screen 1080 high
  // with a top 100 above, bob at 300 gives 800, under the limit of 1072, so the full raise
  // applies; bob at 700 would give 1200, so the top is held at 1072.
  if (over_bob.y + 400 + (top - bubble->transform().position().y) <= screen_top - 8)
    EXPECT_NEAR(bubble->transform().position().y, over_bob.y + 400, 0.5f);
  else
    EXPECT_NEAR(top, screen_top - 8, 0.5f) << "bob's bubble would stand above the screen";
  EXPECT_FALSE(director->_BlockingActionsAreDone());
  // The 0.5 s is counted from the moment the text is complete, since the loop above has already
  // waited for that.
  EXPECT_NEAR(SecondsUntilFinished(talk), 0.5f, 0.03f);
  EXPECT_FALSE(bubble->performing_bg_talk);
  EXPECT_TRUE(director->_BlockingActionsAreDone());
}

}  // namespace
}  // namespace apptest
