// The director's script actions in the main scene: a town character "bob" and the hero walk, jump,
// turn and animate; camera moves and waits; the two queues, their limits and the on-done tails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/gl.h"
#include "effects/audio/sound_tables.h"
#include "effects/camera_logic.h"
#include "engine/audio/audio.h"
#include "engine/ui/rect_transform.h"
#include "player/vizu_logic_one.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/sa_animate_logic.h"
#include "script/sa_control_camera_logic.h"
#include "script/sa_move_npc_logic.h"
#include "tests/app/script_stage.h"
#include "town/npc_logic.h"

namespace apptest {
namespace {

using qmtest::MessageOf;
using Fields = std::vector<std::string>;

using ScriptActionsTest = ScriptStageTest;

// Bob walks 10 units at speed 4, which takes 2.5 s; a t option overrides the speed, so t=1.5 takes
// 1.5 s over the same way.
TEST_F(ScriptActionsTest, AWalkLastsItsDistanceOverItsSpeedOrItsTime) {
  const float x0 = BobX();
  const struct {
    std::string time;  // the t option, or none
    float seconds;
  } cases[] = {{"", 2.5f}, {"t=1.5", 1.5f}, {"t=0", 0.f}};
  for (const auto& c : cases) {
    // Each round ends with bob at x0 + 10, so he is put back first; otherwise the next walk would
    // have no distance to cover.
    npc->transform().SetPosition({x0, npc->transform().position().y, 0});
    Fields fields{"MOVE_NPC", "bob", "x=" + std::to_string(x0 + 10), "spd=4"};
    if (!c.time.empty()) fields.push_back(c.time);
    // The handler returns the x the walk is heading for.
    EXPECT_FLOAT_EQ(director->_HandleSA_MoveNpc(fields, true), x0 + 10);
    auto* walk = dynamic_cast<SA_MoveNpcLogic*>(director->_non_blocking_actions[0]);
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(npc->_director_is_moving_npc);
    // The time is counted in whole steps of 0.02 s, hence the margin of just over one step.
    const float seconds = SecondsUntilFinished(walk);
    // A walk of t=0 ends on its first step.
    EXPECT_NEAR(seconds, c.seconds == 0 ? 0.02f : c.seconds, 0.021f) << c.time;
    EXPECT_FLOAT_EQ(BobX(), x0 + 10) << c.time;  // snapped to the destination
    EXPECT_FALSE(npc->_director_is_moving_npc);
    EXPECT_FLOAT_EQ(npc->_velocity.x, 0);
    // The finished walk still holds its slot, and the next round looks for its own walk in slot 0,
    // so the queue is emptied here.
    director->_HandleSA_Clear({"CLEAR_SA", "nonblock"});
  }
  // Halfway through a walk bob is halfway there.
  npc->transform().SetPosition({x0, npc->transform().position().y, 0});
  // 4 units in 2 s are 2 units a second, so 50 steps (1 s) bring bob to x0 + 2.
  director->_HandleSA_MoveNpc({"MOVE_NPC", "bob", "x=" + std::to_string(x0 + 4), "t=2"}, false);
  Steps(50);
  EXPECT_NEAR(BobX(), x0 + 2, 0.05f);
  EXPECT_FALSE(director->_BlockingActionsAreDone());
}

TEST_F(ScriptActionsTest, TheEndAnimationWaitsForTheActorsWalkOrForTheGroup) {
  const float x0 = BobX();
  // Synced walk: "idle" as soon as bob's own walk ends, while a longer wait still holds the group.
  director->_HandleSA_ShortWalk({"SHORT_WALK", "bob", "x=" + std::to_string(x0 + 2), "t=0.5"}, false, false);
  // This wait outlasts the walk: after 30 steps (0.6 s) the walk of 0.5 s is over and the wait is
  // not. The 100 frames after that make 2.6 s, past both.
  director->_HandleSA_Wait({"WAIT", "2"}, false, false);
  EXPECT_EQ(Anim(), 1);  // panselo_woman_walk
  Steps(30);
  EXPECT_EQ(Anim(), 0);  // panselo_woman_idle
  EXPECT_TRUE(BobFacesRight());
  EXPECT_FALSE(director->_BlockingActionsAreDone());
  Frames(100, 0.02f);
  EXPECT_TRUE(director->_BlockingActionsAreDone());
  // Asking _BlockingActionsAreDone once the group is finished also recycles its actions, so the
  // slots are empty after the call.
  EXPECT_EQ(Filled(director->_blocking_actions), 0);

  // Unsynced walk: "idle" only when the whole group is done.
  director->_HandleSA_MoveNpc({"MOVE_NPC", "bob", "x=" + std::to_string(x0), "t=0.5", "no_sync"}, false);
  // "talk=idle" plays talk first and idle as the end animation. With no_sync on the walk, talk
  // goes on at 0.6 s although the walk ended at 0.5 s, and idle comes only after the 1 s wait,
  // seen at 1.2 s.
  director->_HandleSA_Animate({"ANIMATE", "bob", "talk=idle"}, false);
  director->_HandleSA_Wait({"WAIT", "1"}, false, false);
  Steps(30);
  EXPECT_EQ(Anim(), 2);  // panselo_woman_talk
  EXPECT_FALSE(BobFacesRight());  // the automatic facing follows the way bob went
  EXPECT_FALSE(director->_BlockingActionsAreDone());
  Steps(30);
  EXPECT_TRUE(director->_BlockingActionsAreDone());
  EXPECT_EQ(Anim(), 0);

  // A single blocking animation never holds the line and keeps playing.
  director->_HandleSA_Animate({"ANIMATE", "bob", "talk", "face=left", "spd=2"}, false);
  // The status is read before _BlockingActionsAreDone is asked, because that call empties the
  // slot.
  EXPECT_EQ(director->_blocking_actions[0]->GetStatus(), ScriptActionStatus::FINISHED);
  EXPECT_TRUE(director->_BlockingActionsAreDone());
  EXPECT_EQ(director->_blocking_actions[0], nullptr);
  EXPECT_EQ(Anim(), 2);
}

TEST_F(ScriptActionsTest, AShortWalkToItsOwnPlaceFacesRight) {
  // Bob starts out facing left, so the check below can pass only if the walk of no distance turns
  // him.
  npc->SA_SetFacing(FACING_BEHAVIOR::FACE_LEFT);
  director->_HandleSA_ShortWalk({"SHORT_WALK", "bob", "x=" + std::to_string(BobX()), "t=0.1"}, false, true);
  EXPECT_TRUE(BobFacesRight());
  EXPECT_EQ(Anim(), 0);  // no panselo_woman_run: the profile's idle
  director->_HandleSA_Clear({"CLEAR_SA"});
  // One unit to the left turns him left again, so facing right above belongs to the zero distance
  // and not to short walks in general.
  director->_HandleSA_ShortWalk({"SHORT_WALK", "bob", "x=" + std::to_string(BobX() - 1), "t=0.1"}, false,
                                false);
  EXPECT_FALSE(BobFacesRight());
}

TEST_F(ScriptActionsTest, FlipsTurnAtOnceOrByTheirList) {
  npc->SA_SetFacing(FACING_BEHAVIOR::FACE_RIGHT);
  director->_HandleSA_FlipNpc({"FLIP_NPC", "bob", "left"}, false);
  EXPECT_FALSE(BobFacesRight());
  // No step has run yet: a flip without a time is finished as soon as it is created.
  EXPECT_EQ(director->_blocking_actions[0]->GetStatus(), ScriptActionStatus::FINISHED);
  EXPECT_TRUE(director->_BlockingActionsAreDone());

  // Right is held for the first 0.5 s and left for the second. At 20 steps (0.4 s) bob still faces
  // right, at 30 (0.6 s) he faces left, and 0.4 s of the 1 s remain.
  director->_HandleSA_FlipNpc({"FLIP_NPC", "bob", "right=0.5", "left=0.5"}, false);
  // The pointer is kept so that the same action can be followed through all the steps below.
  IScriptAction* flip = director->_blocking_actions[0];
  EXPECT_TRUE(BobFacesRight());
  Steps(20);
  EXPECT_TRUE(BobFacesRight());
  Steps(10);
  EXPECT_FALSE(BobFacesRight());
  EXPECT_EQ(flip->GetStatus(), ScriptActionStatus::NOT_FINISHED);
  EXPECT_NEAR(SecondsUntilFinished(flip), 0.4f, 0.05f);  // 1 s in all
}

TEST_F(ScriptActionsTest, JumpsRiseAndFallBackWhileHopsRepeat) {
  const eng::Vec3 start = npc->transform().position();
  director->_HandleSA_JumpNpc({"JUMP_NPC", "bob", "x=" + std::to_string(start.x + 2), "rise=2", "t=1"},
                              false);
  IScriptAction* jump = director->_blocking_actions[0];
  // 25 steps are half of the 1 s jump: bob is at the full rise of 2 and halfway along the 2 units
  // of x. The second half brings him back to his starting height.
  Steps(25);
  EXPECT_NEAR(npc->transform().position().y, start.y + 2, 0.05f);
  EXPECT_NEAR(npc->transform().position().x, start.x + 1, 0.05f);
  EXPECT_NEAR(SecondsUntilFinished(jump), 0.5f, 0.05f);
  EXPECT_NEAR(npc->transform().position().y, start.y, 0.05f);
  EXPECT_NEAR(npc->transform().position().x, start.x + 2, 0.05f);
  EXPECT_TRUE(director->_BlockingActionsAreDone());

  // The jump has moved bob 2 units, so x is read again for the check that hops stay in place.
  const float x = npc->transform().position().x;
  director->_HandleSA_ShortHop({"SHORT_HOP", "bob", "times=3"}, false);
  IScriptAction* hop = director->_blocking_actions[0];
  Steps(6);
  EXPECT_GT(npc->transform().position().y, start.y + 0.1f);
  // Three hops take 0.75 s together, 0.25 s each. The 6 steps already made are 0.12 s, which lies
  // inside the first hop and leaves 0.63 s.
  EXPECT_NEAR(SecondsUntilFinished(hop), 0.75f - 0.12f, 0.05f);
  EXPECT_NEAR(npc->transform().position().x, x, 0.01f);
}

TEST_F(ScriptActionsTest, ADropEndsOnTheFirstStepOnGround) {
  // SetUp has already put bob on the floor, so this drop finds ground on its first step.
  director->_HandleSA_Ground({"GROUND_NPC", "bob"}, false);
  EXPECT_NEAR(SecondsUntilFinished(director->_blocking_actions[0]), 0.02f, 0.001f);
  EXPECT_TRUE(director->_BlockingActionsAreDone());

  const eng::Vec3 on_floor = npc->transform().position();
  npc->transform().SetPosition(on_floor + eng::Vec3{0, 3, 0});
  director->_HandleSA_Ground({"GROUND_NPC", "bob", "gravity=-30", "terminal_vy=-1"}, false);
  const float seconds = SecondsUntilFinished(director->_blocking_actions[0]);
  // A free fall of 3 units at 30 takes sqrt(2 * 3 / 30), about 0.45 s or 22 steps; the margin
  // allows three steps for the fixed stepping.
  EXPECT_NEAR(seconds, std::sqrt(2 * 3 / 30.f), 0.06f);
  EXPECT_NEAR(npc->transform().position().y, on_floor.y, 0.05f);
  EXPECT_FLOAT_EQ(npc->_velocity.y, 0);
}

TEST_F(ScriptActionsTest, CameraMovesEaseToTheMapPointAndFollowsFinishSoon) {
  CameraLogic* camera = QM2::camera_control;
  ASSERT_NE(camera, nullptr);
  // The camera keeps a scripted behaviour only while the director is directing; the end of this
  // test clears the flag and sees it return to the hero.
  director->is_directing = true;
  const float z = camera->transform().position().z;
  director->_HandleSA_MoveCamera({"MOVE_CAMERA", "x=10", "y=120", "t=1", "tween=linear"}, true);
  auto* move = dynamic_cast<SA_ControlCameraLogic*>(director->_non_blocking_actions[0]);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(camera->_curr_camera_behavior, CameraLogic::CAMERA_BEHAVIOR::FOCUS_POINT);
  Steps(25);
  EXPECT_NEAR(director->CheckMoveCamPercentage(), 0.5f, 0.02f);
  EXPECT_NEAR(SecondsUntilFinished(move), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 10);
  // The command's y is a map coordinate: 120 on the map comes out as 7 in the world, while x=10
  // stays 10 and z isn't touched.
  EXPECT_FLOAT_EQ(camera->transform().position().y, 7);
  EXPECT_FLOAT_EQ(camera->transform().position().z, z);
  Steps(5);  // the camera stays where it was put
  EXPECT_FLOAT_EQ(camera->transform().position().x, 10);
  // This also frees slot 0, which the follow below is read from.
  director->_HandleSA_Clear({"CLEAR_SA", "all"});

  // Only a blocking move: no progress to read.
  director->_HandleSA_MoveCamera({"MOVE_CAMERA", "x=3", "t=2"}, false);
  Steps(10);
  EXPECT_FLOAT_EQ(director->CheckMoveCamPercentage(), 0);
  director->_HandleSA_Clear({"CLEAR_SA", "all"});

  director->_HandleSA_MoveCamera({"MOVE_CAMERA", "npc=bob"}, true);
  IScriptAction* follow = director->_non_blocking_actions[0];
  EXPECT_EQ(camera->_curr_camera_behavior, CameraLogic::CAMERA_BEHAVIOR::FOLLOW_NPC);
  EXPECT_EQ(camera->current_target, &npc->transform());
  // A follow has no point to reach, so it counts as finished after a short time of its own,
  // between 0.1 and 0.15 s, while the camera goes on following.
  const float seconds = SecondsUntilFinished(follow);
  EXPECT_GT(seconds, 0.1f);
  EXPECT_LT(seconds, 0.15f);
  // Once no cutscene directs, the camera goes back to the hero.
  director->is_directing = false;
  Frames(1);
  EXPECT_EQ(camera->_curr_camera_behavior, CameraLogic::CAMERA_BEHAVIOR::FOLLOW_VIZU);
  EXPECT_EQ(camera->current_target, QM2::vizu_script->GetTransform());
}

TEST_F(ScriptActionsTest, EachQueueHoldsTwentyActions) {
  // The waits of 5 s can't finish here because no step runs, so each keeps its slot and the 21st
  // finds none free.
  for (int i = 0; i < 20; ++i) director->_HandleSA_Wait({"WAIT", "5"}, false, false);
  EXPECT_EQ(MessageOf([&] {
              director->_HandleSA_Wait({"WAIT", "5"}, false, false);
            }),
            "Exceeded Limit of 20 Script Actions in Blocking Actions Queue");
  // The blocking queue is still full at this point; that these 20 fit shows that the two queues
  // have separate limits.
  for (int i = 0; i < 20; ++i) director->_HandleSA_Wait({"WAIT", "5"}, true, false);
  EXPECT_EQ(MessageOf([&] {
              director->_HandleSA_Wait({"WAIT", "5"}, true, false);
            }),
            "Exceeded Limit of 20 Script Actions in NON-Blocking Actions Queue");
  // "block" empties the blocking queue alone, so the other one still counts 20.
  director->_HandleSA_Clear({"CLEAR_SA", "block"});
  EXPECT_EQ(Filled(director->_blocking_actions), 0);
  EXPECT_EQ(Filled(director->_non_blocking_actions), 20);
  // Recycled actions make room again.
  director->_HandleSA_Wait({"WAIT", "5"}, false, false);
  EXPECT_EQ(Filled(director->_blocking_actions), 1);
}

TEST_F(ScriptActionsTest, BadCommandDataFailsWithTheCommandsMessage) {
  // Each command sits in a lambda so that it runs inside MessageOf, which returns the message of
  // the failure.
  const struct {
    std::function<void()> run;
    const char* message;
  } cases[] = {
      {[&] {
         director->_HandleSA_MoveNpc({"MOVE_NPC", "bob", "speed=3"}, false);
       },
       "Unrecognized arg for SA MOVE NPC command! Culprit: speed"},
      {[&] {
         director->_HandleSA_JumpNpc({"JUMP_NPC", "bob", "height=3"}, false);
       },
       "Unrecognized arg for SA JUMP NPC command! Culprit: height"},
      {[&] {
         director->_HandleSA_ShortHop({"SHORT_HOP", "bob", "spd=3"}, false);
       },
       "Unrecognized arg for SA SHORT HOP command! Culprit: spd"},
      {[&] {
         director->_HandleSA_Ground({"GROUND_NPC", "bob", "drag=1"}, false);
       },
       "Unrecognized arg for SA GROUND command! Culprit: drag"},
      {[&] {
         director->_HandleSA_Animate({"ANIMATE", "bob", "wave", "loop=1"}, false);
       },
       "Unrecognized attribute for 'ANIMATE' command! Culprit: loop"},
      {[&] {
         director->_HandleSA_MoveCamera({"MOVE_CAMERA", "zoom=2"}, false);
       },
       "Unrecognized arg for SA MOVE CAMERA command! Culprit: zoom"},
      {[&] {
         // BG_TALK takes its options in one field, split at "|", so the bad option is the second
         // part of that field.
         director->_HandleSA_BgTalk({"BG_TALK", "owner=bob|colour=red"}, "hi", false);
       },
       "Unrecognized arg for SA BG TALK command! Culprit: colour"},
      {[&] {
         director->_HandleSA_Clear({"CLEAR_SA", "some"});
       },
       "SCRIPT ACTION 'SA_CLEAR' received unrecognized argument : some"},
      {[&] {
         // The name is looked up before anything else can matter: an actor missing from the stage
         // fails with the lookup's own message and not with one of the command's.
         director->_HandleSA_MoveNpc({"MOVE_NPC", "alice"}, false);
       },
       "The given key 'alice' was not present in the dictionary."},
      {[&] {
         // "walk=idle" is two instructions, an animation and its end animation. The last argument
         // puts the action in the non-blocking queue, which accepts only one.
         director->_HandleSA_Animate({"ANIMATE", "bob", "walk=idle"}, true);
       },
       "Non-blocked OneTwoStep animations can only send 1 animation instruction!"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.run), c.message);
  // A rejected command must leave no action behind, or the line would wait for something that
  // never properly started.
  EXPECT_EQ(Filled(director->_blocking_actions), 0);
}

TEST_F(ScriptActionsTest, TailsCollectTheirSlotsAndClearingDropsThem) {
  director->_HandleSA_Wait({"WAIT", "5"}, true, false);  // slot 0, no tail yet
  // Giving the optional a value opens a tail. From here on each non-blocking action adds its slot
  // and a comma, so slots 1 and 2 give "1,2,", while slot 0 was filled before and isn't listed.
  director->_on_done_do_string = "";
  director->_HandleSA_Wait({"WAIT", "1"}, true, false);
  director->_HandleSA_Wait({"WAIT", "2"}, true, false);
  EXPECT_EQ(director->_on_done_do_string, "1,2,");
  *director->_on_done_do_string += "41";
  // Queuing the tail moves it to the first free place and resets the optional, which closes the
  // tail for later actions.
  director->_AddOnDoneStringToQueue();
  EXPECT_EQ(director->_queued_actions[0], "1,2,41");
  EXPECT_FALSE(director->_on_done_do_string.has_value());

  // An empty tail is dropped; a full set of ten keeps the eleventh under construction.
  director->_on_done_do_string = "";
  director->_AddOnDoneStringToQueue();
  EXPECT_FALSE(director->_queued_actions[1].has_value());
  // Place 0 already holds "1,2,41", so nine more tails fill the set of ten.
  for (int i = 1; i < 10; ++i) {
    director->_on_done_do_string = "7";
    director->_AddOnDoneStringToQueue();
  }
  director->_on_done_do_string = "8";
  director->_AddOnDoneStringToQueue();
  EXPECT_EQ(director->_on_done_do_string, "8");

  // Clearing the non-blocking queue must drop the queued tails too, since they refer to its slots
  // by number and those slots will be given to other actions.
  director->_HandleSA_Clear({"CLEAR_SA", "nonblock"});
  for (const auto& tail : director->_queued_actions) EXPECT_FALSE(tail.has_value());
  EXPECT_EQ(Filled(director->_non_blocking_actions), 0);
  EXPECT_EQ(director->_on_done_do_string, "8");  // the tail under construction stays
}

TEST_F(ScriptActionsTest, FinishedNonBlockingActionsNoTailListsAreRecycledAtTheNextAlert) {
  director->_on_done_do_string = "";
  director->_HandleSA_Wait({"WAIT", "0.1"}, true, false);  // slot 0, in the tail
  // With no tail open, the next two waits are listed nowhere. The tail begun above is thrown away
  // as well, and the one written by hand below takes its place.
  director->_on_done_do_string.reset();
  director->_HandleSA_Wait({"WAIT", "0.1"}, true, false);  // slot 1, in no tail
  director->_HandleSA_Wait({"WAIT", "3"}, true, false);    // slot 2, in the tail below
  director->_queued_actions[0] = "0,2,5";
  // 10 steps are 0.2 s, enough for both waits of 0.1 s to finish and send their alerts.
  Steps(10);
  // The alerts of the two short waits recycled the one no tail lists; the tail still waits.
  EXPECT_NE(director->_non_blocking_actions[0], nullptr);
  EXPECT_EQ(director->_non_blocking_actions[1], nullptr);
  EXPECT_NE(director->_non_blocking_actions[2], nullptr);
  EXPECT_TRUE(director->_queued_actions[0].has_value());
}

TEST_F(ScriptActionsTest, HaltingEndsEveryWalkAtOnce) {
  const float x0 = BobX();
  // 10 units in 5 s are 2 a second, so the 10 steps (0.2 s) before the halt move bob about 0.4,
  // well under the limit of 1 checked below.
  director->_HandleSA_MoveNpc({"MOVE_NPC", "bob", "x=" + std::to_string(x0 + 10), "t=5"}, false);
  Steps(10);
  auto* walk = dynamic_cast<SA_MoveNpcLogic*>(director->_blocking_actions[0]);
  ASSERT_NE(walk, nullptr);
  walk->HaltWalkAnimation();
  // The halt finishes the action by itself, with no further step.
  EXPECT_EQ(walk->GetStatus(), ScriptActionStatus::FINISHED);
  EXPECT_FALSE(npc->_director_is_moving_npc);
  const float x = BobX();
  EXPECT_LT(x, x0 + 1);
  Steps(10);
  // A halted walk leaves bob where he is; it doesn't snap him to the destination as a completed
  // walk does.
  EXPECT_FLOAT_EQ(BobX(), x);
}

TEST_F(ScriptActionsTest, TheHeroIsAnActorToo) {
  IScriptActionMoveable* hero = director->_FindScriptActor("vizu");
  ASSERT_NE(hero, nullptr);
  const float x0 = hero->SA_GetTransform()->position().x;
  // An actor's name may stand for a coordinate: x=vizu sends bob to the hero's x, which was read
  // before the walk as x0.
  director->_HandleSA_MoveNpc({"MOVE_NPC", "bob", "x=vizu", "t=0.2"}, false);
  EXPECT_NEAR(SecondsUntilFinished(director->_blocking_actions[0]), 0.2f, 0.021f);
  EXPECT_FLOAT_EQ(BobX(), x0);
}

TEST_F(ScriptActionsTest, TheBubbleTiltAccessibilityKeepsNormalBubblesStill) {
  auto* bubble = E().Find("DialoguerCanvas/Dialoguer1")->GetComponent<DialoguerLogic>();
  ASSERT_NE(bubble, nullptr);
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  // The round with the option off comes first in the list and proves that these profiles do turn,
  // so the zeros of the other round mean something.
  for (bool tilt_free : {false, true}) {
    hero->ACCESS_BUBBLE_TILT = tilt_free;
    for (const char* profile : {"normal", "haughty"}) {
      bubble->SetAppearance(profile);
      bubble->SetOwnerAndPosition(&npc->transform(), -1, -1);
      bubble->SetAttributes("a few words to say", false, eng::Color::White(), eng::Color::Black(), 0, 0, "",
                            1, 0);
      bubble->Fire();
      // The largest values over 60 steps (1.2 s) are kept, because a swing passes through zero and
      // a single reading could miss it.
      float largest_turn = 0, largest_bob = 0;
      for (int i = 0; i < 60; ++i) {
        Steps(1);
        largest_turn = std::max(largest_turn, std::fabs(bubble->transform().localEulerAngles().z));
        largest_bob = std::max(largest_bob, std::fabs(bubble->text_transform->transform().localPosition().y));
      }
      if (tilt_free) {
        EXPECT_FLOAT_EQ(largest_turn, 0) << profile;
        EXPECT_FLOAT_EQ(largest_bob, 0) << profile;
      } else {
        EXPECT_GT(largest_turn, 0.1f) << profile;
      }
      // The same bubble serves all four rounds, so its line is ended before the next one is set
      // up.
      bubble->Skip();
    }
  }
}

TEST_F(ScriptActionsTest, ASpeakingCharacterMovesItsMouthAndLendsItsVoice) {
  auto* bubble = E().Find("DialoguerCanvas/Dialoguer0")->GetComponent<DialoguerLogic>();
  ASSERT_NE(bubble, nullptr);
  bubble->SetAppearance("static");
  bubble->SetOwnerAndPosition(&npc->transform(), -1, -1);
  bubble->SetAttributes("he llo.", false, eng::Color::White(), eng::Color::Black(), 0, 0, "", 1, 0);
  eng::AudioMixer& mixer = E().Service<eng::AudioMixer>();
  // The record is emptied just before the line starts, so that it holds only the sounds made from
  // here on.
  mixer.ClearRecord();
  bubble->Fire();
  // 10 steps (0.2 s) fall while the text is still being typed, so the mouth is moving; 30 more are
  // enough for the whole text.
  Steps(10);
  EXPECT_EQ(npc->state, NpcLogic::NPC_STATE::TALKING);
  // The voice class and its pitch are the ones SetUp gives bob in the stage, "man,0.9".
  EXPECT_EQ(bubble->_tmx_voice_class, "man");
  EXPECT_FLOAT_EQ(bubble->_tmx_voice_pitch, 0.9f);
  Steps(30);
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::AWAITING_GO);
  EXPECT_NE(npc->state, NpcLogic::NPC_STATE::TALKING);  // the mouth rests
  Frames(1);  // the mixer notes the last blip at the start of a frame
  // One man's blip a letter, none for the space and the dot: h, e, l, l, o.
  std::vector<std::string> blips;
  for (const eng::AudioPlayRecord& r : mixer.record())
    if (r.clip.rfind("CommonSfx/m_", 0) == 0) {
      // This cuts off "CommonSfx/", 10 characters, so that the rest can be compared with the names
      // in the sound table.
      blips.push_back(r.clip.substr(10));
      EXPECT_FLOAT_EQ(r.pitch, 0.9f);
    }
  // The expected names come from the same VocalSlot and table as the game's own, so the test
  // checks which letters sound and in what order, not which clip belongs to a letter.
  const auto man = [](char32_t c) {
    return std::string(
        sound_tables::kCommonSfxNames[static_cast<size_t>(DialoguerLogic::VocalSlot("man", c))]);
  };
  EXPECT_EQ(blips, (std::vector<std::string>{man('h'), man('e'), man('l'), man('l'), man('o')}));

  // A line's own voice wins over the speaker's; spaces and dots never sound.
  bubble->SetAttributes(" . .. ", false, eng::Color::White(), eng::Color::Black(), 0, 0, "robot", 1.2f, 0);
  mixer.ClearRecord();
  bubble->Fire();
  Steps(40);
  Frames(1);
  // The bubble has reached the end of its text, so the missing robot clips aren't due to a line
  // that never played.
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::AWAITING_GO);
  for (const eng::AudioPlayRecord& r : mixer.record())
    EXPECT_EQ(r.clip.find("CommonSfx/r_"), std::string::npos);
}

}  // namespace
}  // namespace apptest
