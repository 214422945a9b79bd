// The passages room through the main scene with the real player: doors (locks, opening, the entry
// animation, teleporters) and the transit network (forwarding, the choice, waits, leaving).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/audio/looping_audio_logic.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "player/control_adapter.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"
#include "world/conveyer_logic.h"
#include "world/funnel_start.h"
#include "world/hit_switch_logic.h"
#include "world/lift_door_logic.h"
#include "world/makeshift_owp_logic.h"
#include "world/pipe_node_logic.h"

namespace {

using P = IFunnelStart::DOOR_PROFILE;
using PT = PipeNodeLogic::PIPE_TYPE;

// Fixture for tests that each start inside demo_passages, two frames after it is built. Some
// objects are looked up by the name the room gives them, while other doors are spawned by the test
// at a free spot. Sounds are checked through a recorded list of plays that keeps growing, so a
// test clears it just before the action whose sounds it wants to judge.
class DemoPassages : public qmtest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_TRUE(Arrive("demo_passages"));
    Frames(2);
  }
  // Runs whole frames for about `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  // A door of the room's pool set up as the level builder would, at `at`, 1 x 2 tiles.
  FunnelStart* MakeDoor(P profile, eng::Vec3 at, const std::string& opened_ql = "", float add_off_y = 0.f,
                        float transition_time = 2.f) {
    // The door comes from the same pool template as the room's own doors, so layer, sprite and
    // probe checks apply to it in the same way.
    eng::Object* o = E().pools().Spawn(QM2::level_builder->door_template, at);
    auto* door = o->GetComponent<FunnelStart>();
    // Each spawned door is 1 x 2 and leads to demo_room_01, arrival 9000. Callers vary only the
    // profile, the place, the opened condition, the raise of the centre and the transition time.
    door->InitializeFunnelStart(profile, 1.f, 2.f, "demo_room_01", 9000, opened_ql, "", "", transition_time,
                                {}, false, add_off_y, "", "", "", "", false, false);
    return door;
  }
  // Matches by name alone, anywhere in the list; use the index helpers below where order matters.
  bool Played(const std::string& uncommon) {
    const auto& plays = qmtest::SfxPlays();
    return std::any_of(plays.begin(), plays.end(),
                       [&](const qmtest::SfxPlay& p) { return p.name == uncommon; });
  }
  // Common sounds are identified by slot number, uncommon ones by name. The result is the position
  // of the first match, or -1 if it never played, so an order check must first rule out -1 for the
  // earlier sound.
  int IndexOfCommon(int slot) {
    const auto& plays = qmtest::SfxPlays();
    for (size_t i = 0; i < plays.size(); ++i)
      if (plays[i].common && plays[i].slot == slot) return static_cast<int>(i);
    return -1;
  }
  int IndexOfUncommon(const std::string& name) {
    const auto& plays = qmtest::SfxPlays();
    for (size_t i = 0; i < plays.size(); ++i)
      if (!plays[i].common && plays[i].name == name) return static_cast<int>(i);
    return -1;
  }
  void ClearSfx() { qmtest::ClearSfxPlays(); }
  eng::Vec3 PlayerPos() { return player->transform().position(); }
  // The id indexes the shared node array directly, so it has to be a valid index. The cast gives
  // null if the entry is empty or of another type.
  PipeNodeLogic* Node(int id) { return dynamic_cast<PipeNodeLogic*>(PipeNodeLogic::pipes_array[id]); }
};

TEST_F(DemoPassages, TheGemDoorStaysLockedUntilItsTriggerRanThenOpensForItsTimeAndLeads) {
  auto* door = Named<FunnelStart>("gem_door");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->IsLocked());
  ClearSfx();
  // The first try happens before the trigger has run: it must give the refusal sound and animation
  // 8 and leave the door locked.
  door->Interact();
  EXPECT_TRUE(Played("q1_door_locked_scifi"));
  EXPECT_FALSE(Played("q1_slotting_gem"));
  EXPECT_TRUE(door->_animator->enabled());
  EXPECT_EQ(door->_animator->GetInteger(GL::anim), 8);
  EXPECT_TRUE(door->IsLocked());
  EXPECT_FALSE(QM2::level_load_in_progress);

  // The player walks over the floor trigger past the door: puzzle id 8 is flipped on.
  player->transform().SetPosition({17.5f, 108.8f, 0.f});
  Frames(4);
  // Asserted rather than expected, because everything after this depends on the puzzle message
  // having arrived.
  ASSERT_EQ(LevelBuildLogic::_last_puzzle_messages[8], PUZZLE_MSG::FLIP_ON);
  ClearSfx();
  door->Interact();
  EXPECT_TRUE(Played("q1_slotting_gem"));
  EXPECT_EQ(IndexOfCommon(96), -1);  // unlocking plays the unlock sound only
  EXPECT_EQ(door->_animator->GetInteger(GL::anim), 7);
  EXPECT_FALSE(door->IsLocked());
  EXPECT_TRUE(QM2::save_file->OC_Exists(door->_object_code));  // no unlock script: the code is recorded
  EXPECT_FALSE(QM2::level_load_in_progress);                   // opening never goes through
  EXPECT_EQ(door->object()->layer(), GL::num_layer_IGNORE);
  // 3.4 s is 204 frames and the next 0.2 s adds 12, so the door has to come back within reach
  // between 3.4 s and 3.6 s after it was unlocked.
  Seconds(3.4f);
  EXPECT_EQ(door->object()->layer(), GL::num_layer_IGNORE);
  Seconds(0.2f);
  EXPECT_EQ(door->object()->layer(), GL::num_layer_INTERACTIVE);
  // Only this further interaction, on a door that is now open and back on the interactive layer,
  // starts the room load.
  door->Interact();
  EXPECT_TRUE(QM2::level_load_in_progress);
  ASSERT_TRUE(RunUntilBuilt("demo_room_01"));
}

TEST_F(DemoPassages, AnOpenedConditionShowsTheOpenedFrameAndNeverWritesACode) {
  // A condition that holds makes the door open from its set-up, with frame 13 instead of the
  // closed frame 12. It needs no object code, and the first interaction already leads through.
  auto* door = MakeDoor(P::PANSELO_BACK, {28.5f, 109.f, 0.f}, "ALWAYS_TRUE");
  EXPECT_TRUE(door->_is_open);
  EXPECT_EQ(door->_object_code, "");
  EXPECT_EQ(door->_sprite->sprite(), QM2::sprite_lib->door_sprites[13]);
  // Comparing the number of codes catches a write under whatever name, which looking up one code
  // would not.
  const size_t codes = QM2::save_file->_object_codes.size();
  door->Interact();
  EXPECT_TRUE(QM2::level_load_in_progress);
  EXPECT_EQ(QM2::save_file->_object_codes.size(), codes);
}

TEST_F(DemoPassages, AClosedDoorOpensWithItsSoundsAndCodeAndIsOutOfReachForItsOpenTime) {
  auto* door = MakeDoor(P::PANSELO_BACK, {30.5f, 109.f, 0.f});
  // The code is the room's name, the word door and the position as x_y, here demo_passages + door
  // + 30.5_109. Moving the door or renaming the room therefore changes its code.
  EXPECT_EQ(door->_object_code, "demo_passagesdoor30.5_109");
  EXPECT_FALSE(door->_is_open);
  EXPECT_EQ(door->_sprite->sprite(), QM2::sprite_lib->door_sprites[12]);
  ClearSfx();
  door->Interact();
  const int confirm = IndexOfCommon(96), open = IndexOfUncommon("q1_door_open");
  // With confirm known to be 0 or more, the next check also proves that the opening sound was
  // found, since a missing one would be -1.
  ASSERT_GE(confirm, 0);
  EXPECT_GT(open, confirm);
  EXPECT_EQ(door->_animator->GetInteger(GL::anim), 9);
  EXPECT_TRUE(QM2::save_file->OC_Exists("demo_passagesdoor30.5_109"));
  EXPECT_FALSE(QM2::level_load_in_progress);
  // The probe does not find it while it opens.
  player->transform().SetPosition({30.5f, 108.8f, 0.f});
  Frames(1);
  QM2::vizu_interacter->ScanForInteractSigns(nullptr);
  EXPECT_EQ(QM2::vizu_interacter->_up_interact_object, nullptr);
  // 18 frames on top of the one above: this profile is reachable again after about 0.3 s, far
  // sooner than the gem door.
  Seconds(0.3f);
  QM2::vizu_interacter->ScanForInteractSigns(nullptr);
  EXPECT_EQ(QM2::vizu_interacter->_up_interact_object, door->object());
  door->Interact();
  EXPECT_TRUE(QM2::level_load_in_progress);
  // Another room's door at the same place has another code; back here, the door stands open by its.
  ASSERT_TRUE(RunUntilBuilt("demo_room_01"));
  EXPECT_FALSE(MakeDoor(P::PANSELO_BACK, {30.5f, 109.f, 0.f})->_is_open);
  QM2::LoadLevel("demo_passages", 9000, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("demo_passages"));
  // A new door at the same place in the same room builds the same code, finds it recorded in the
  // save and starts open.
  EXPECT_TRUE(MakeDoor(P::PANSELO_BACK, {30.5f, 109.f, 0.f})->_is_open);
}

TEST_F(DemoPassages, AFrontDoorApproachedFromItsCentreFacesLeftAndTakesAtLeastThreeQuartersOfASecond) {
  // Facing right to begin with, so the flip checked below can only come from the interaction.
  player->transform().SetLocalScale({1, 1, 1});
  const eng::Vec3 start = PlayerPos();
  // The centre is raised by 0.5 over the floor point, so the second move is |dy| = 0.5 long.
  auto* door = MakeDoor(P::NONE_FRONT, {start.x, 109.f, 0.f}, "", 0.5f);
  const eng::Vec3 centre = door->_center_point;
  EXPECT_EQ(centre.x, start.x);
  door->Interact();
  EXPECT_EQ(player->transform().localScale(), GL::flipped_x);
  Frames(1);
  EXPECT_EQ(PlayerPos().x, centre.x);  // the first move takes no time
  // With the frame above this makes 37 frames, about 0.62 s. A move lasting |dy| = 0.5 s would be
  // finished by now, while one held to the 0.75 s minimum is still under way.
  Seconds(0.6f);
  EXPECT_LT(std::abs(PlayerPos().y - centre.y), std::abs(start.y - centre.y));
  EXPECT_GT(std::abs(PlayerPos().y - centre.y), 0.01f);  // 0.75 s, not 0.5 s
  // Now 52 frames, about 0.87 s, so the 0.75 s move has ended at the centre.
  Seconds(0.25f);
  EXPECT_NEAR(PlayerPos().y, centre.y, 1e-3f);
}

TEST_F(DemoPassages, ATeleporterRecordsTheWarpAndChangesRoomOnlyAfter235Seconds) {
  // The transition time passed is only 0.2 s, so the long delay measured below cannot come from
  // it.
  auto* door = MakeDoor(P::TELEPORTER, {32.5f, 109.f, 0.f}, "", 0.f, 0.2f);
  EXPECT_TRUE(door->_is_open);
  // This is static and outlives a room, so it is emptied first to prove that the interaction
  // writes it.
  LevelBuildLogic::level_hover_warp.clear();
  door->Interact();
  EXPECT_EQ(LevelBuildLogic::level_hover_warp, "demo_passages");
  // 2.3 s and then 0.1 s more bracket the change of room: at 138 frames the player is at the
  // centre and nothing loads, at 144 the load has begun.
  Seconds(2.3f);
  EXPECT_FALSE(QM2::level_load_in_progress);
  EXPECT_NEAR(PlayerPos().x, door->_center_point.x, 1e-3f);
  Seconds(0.1f);
  EXPECT_TRUE(QM2::level_load_in_progress);
}

// ---- carriers ----

TEST_F(DemoPassages, TheBeltCarriesThePlayerAndTheStruckSwitchSendsTheElevatorUpWithIt) {
  auto* belt = Named<ConveyerLogic>("demo_belt");
  ASSERT_NE(belt, nullptr);
  player->transform().SetPosition({7.5f, 109.f, 0.f});
  // The first half second lets the player settle on the belt. The second one is measured: at 2
  // units a second it covers about 1 unit, of which the check asks for half.
  Seconds(0.5f);
  const float x0 = PlayerPos().x;
  Seconds(0.5f);
  EXPECT_GT(PlayerPos().x, x0 + 0.5f);  // 2 units a second to the right

  auto* lift = Named<LiftDoorLogic>("demo_lift");
  auto* hit_switch = Named<HitSwitchLogic>("lift_switch");
  ASSERT_TRUE(lift && hit_switch);
  EXPECT_EQ(lift->_my_hitswitch, hit_switch->object()->GetComponent<eng::BoxCollider2D>());
  EXPECT_EQ(hit_switch->transform().parent(), &lift->transform());
  // The switch is a child of the lift, so its height is noted before the ride and must rise by the
  // same 6 units.
  const float switch_y = hit_switch->transform().position().y;
  player->transform().SetPosition({23.f, 109.f, 0.f});
  // Time to come to rest on the lift before the strike sets it moving.
  Seconds(0.3f);
  Hitbox_AttackStat strike;
  strike.damage_amount = 1;
  strike.activation_ID = 91;
  hit_switch->_hurtbox->DoDamageToHurtbox(strike, hit_switch->transform().position());
  ASSERT_TRUE(lift->_is_moving);
  ASSERT_TRUE(E().RunUntil([&] { return !lift->_is_moving; }, 300));
  EXPECT_NEAR(lift->transform().position().y, 107.f + 6.f, 1e-4f);  // row 20 is y 107
  EXPECT_NEAR(hit_switch->transform().position().y, switch_y + 6.f, 1e-3f);
  EXPECT_GT(PlayerPos().y, 113.5f);  // carried up, standing on the lift
}

TEST_F(DemoPassages, TheBranchBreaksUnderALandingPlayerButNotUnderOneInTheAir) {
  auto* branch = Named<MakeShiftOWPLogic>("demo_branch");
  ASSERT_NE(branch, nullptr);
  // The point lies half a unit under the branch's edge, so the player held 1.2 above it hangs 0.7
  // over the edge.
  const eng::Vec3 edge_mid{(branch->_vectorA.x + branch->_vectorB.x) / 2.f, branch->_vectorA.y - 0.5f, 0.f};
  // Held in the air within the scan line: not standing, so nothing breaks.
  player->SetEnabled(false);
  player->transform().SetPosition({edge_mid.x, edge_mid.y + 1.2f, 0.f});
  Seconds(1.f);
  EXPECT_EQ(branch->StateFn, &MakeShiftOWPLogic::_STATE_FallingPlatformScanning);
  // Let go: the player lands, and the branch breaks 0.3 s plus the 1 s shake after it noticed.
  player->SetEnabled(true);
  // A null state function marks the moment the landing was noticed; the times below count from
  // here.
  ASSERT_TRUE(E().RunUntil([&] { return branch->StateFn == nullptr; }, 120));
  EXPECT_TRUE(branch->_edge_collider->enabled());
  // 1.2 s is just short of the 1.3 s total, so the edge still carries. Another 0.2 s passes it and
  // the edge is gone, and by 2.2 s the whole branch is back in its pool.
  Seconds(1.2f);
  EXPECT_TRUE(branch->_edge_collider->enabled());
  Seconds(0.2f);
  EXPECT_FALSE(branch->_edge_collider->enabled());
  Seconds(0.8f);
  EXPECT_TRUE(E().pools().IsRecycled(branch->gameObject()));
}

// ---- transit nodes ----

TEST_F(DemoPassages, ForwardingTakesTheFirstEntryThatBeginsWithTheKey) {
  struct Case {
    const char* forwarding;
    int from;
    bool exits;
  } cases[] = {
      {"from$1,go$2|from$12,exit", 12, true},
      {"from$1,go$2|from$12,exit", 1, false},
      {"from$12,exit|from$1,go$2", 12, true},
      {"from$12,exit|from$1,go$2", 1, true},  // "from$12" begins with "from$1"
  };
  // The search key is from$ plus the previous node's id, and it is compared with the start of each
  // entry in turn. In the first row the key from$12 is no beginning of from$1,go$2, so the search
  // moves on to the second entry and exits.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.forwarding) + " from " + std::to_string(c.from));
    PipeNodeLogic* node = Node(0);
    node->Initialize(PT::KEEPER_ELEVATOR, 0, c.forwarding, "game_objects,50", -1, -1, -1, -1, false, 0.f);
    // A value that going on would overwrite with 0, so the check below can tell whether node 2 was
    // reached.
    Node(2)->_from_node_id = -1;
    node->_from_node_id = c.from;
    node->_ProcessForwardingInstructions();
    // Leaving opens the elevator; going on carries the player to node 2, which learns where from.
    EXPECT_EQ(node->_anim->enabled() && node->_anim->GetInteger(GL::anim) == 0, c.exits);
    EXPECT_EQ(Node(2)->_from_node_id, c.exits ? -1 : 0);
    // The rows share one node. The animator is switched off so the next row's exit check sees only
    // its own result, and the started tweens are cancelled so they do not run on into it.
    node->_anim->SetEnabled(false);
    E().tweens().CancelAll(QM2::OBJ_CLR_ON_LVL_LOAD);
  }
}

TEST_F(DemoPassages, ForwardingErrorsNameTheirCulprit) {
  PipeNodeLogic* node = Node(1);
  struct Case {
    const char* forwarding;
    std::string message;
  } cases[] = {
      {"from$3,exit", "Pipe node id 1 does not have a forward entry to handle the 'from$0' case!"},
      {"from$0,jump$2", "Unsupported Forwarding Language command encountered! Culprit: jump"},
      {"from$0,go$7", "Pipe node id 1 forwards to a node that is not in the room. Culprit: go$7"},
      {"from$0,go$25", "Pipe node id 1 forwards to a node that is not in the room. Culprit: go$25"},
  };
  for (const Case& c : cases) {
    node->_forwarding = c.forwarding;
    // The previous node is 0 in each row, so the key is from$0; the first row has only an entry
    // for 3 and therefore finds none.
    node->_from_node_id = 0;
    EXPECT_EQ(qmtest::MessageOf([&] { node->_ProcessForwardingInstructions(); }), c.message);
  }
}

TEST_F(DemoPassages, TheTripChoosesByTheStickAndLeavesByTheStairs) {
  auto* control = dynamic_cast<ControlAdapter*>(QM2::director->control);
  ASSERT_NE(control, nullptr);
  control->SetEnabled(false);  // the test holds the stick
  player->transform().SetPosition({45.f, 108.8f, 0.f});
  Frames(2);
  Node(0)->EntranceInteract();
  ASSERT_TRUE(PipeNodeLogic::my_looping_audio);
  // Node 0 passes the player on by itself; the trip stops at node 1, which waits for a choice.
  ASSERT_TRUE(E().RunUntil([&] { return Node(1)->_capturing_input; }, 600));
  EXPECT_NEAR(PlayerPos().x, Node(1)->_center_point.x, 1e-3f);
  EXPECT_TRUE(PipeNodeLogic::my_looping_audio.get()->_audio_src->isPlaying());
  // A stick held diagonally at (1, 1): up has no neighbour here, so right (node 2) wins over nothing.
  control->UP_DOWN_AXIS = 0.7f;  // not snapped: ignored
  control->LEFT_RIGHT_AXIS = 0.7f;
  Frames(3);
  EXPECT_TRUE(Node(1)->_capturing_input);
  control->UP_DOWN_AXIS = 1.f;
  control->LEFT_RIGHT_AXIS = 1.f;
  Frames(1);
  EXPECT_FALSE(Node(1)->_capturing_input);
  control->UP_DOWN_AXIS = control->LEFT_RIGHT_AXIS = 0.f;
  // The looping sound is shared by the nodes and goes away when the trip ends, which makes it the
  // signal that the player has left.
  ASSERT_TRUE(E().RunUntil([&] { return !PipeNodeLogic::my_looping_audio; }, 900));
  EXPECT_NEAR(PlayerPos().x, Node(2)->_center_point.x, 1e-3f);
  Frames(2);
  EXPECT_NE(player->_curr_state_enum, VizuLogicOne::VIZU_STATE::REMOTE_CONTROLLED_NO_GRAV);  // handed back
}

TEST_F(DemoPassages, AChoiceTakesUpBeforeRightAndRepeatsItsPromptsEvery41Seconds) {
  auto* control = dynamic_cast<ControlAdapter*>(QM2::director->control);
  control->SetEnabled(false);
  PipeNodeLogic* node = Node(1);
  // Overrides the room's own layout, where nothing lies above this node, so that both directions
  // compete.
  node->_U = 0;  // up and right both offered
  node->_forwarding = "from$2,choice";
  node->_from_node_id = 2;
  // The test skips the walk in, so it puts the player under remote control itself before running
  // the forwarding.
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
  node->_ProcessForwardingInstructions();
  ASSERT_TRUE(node->_capturing_input);
  Seconds(4.f);
  EXPECT_GT(node->_wait_time, 3.9f);
  // 4.2 s in all: the timer started over at 4.1 s and stands near 0.1.
  Seconds(0.2f);
  EXPECT_LT(node->_wait_time, 0.3f);  // shown again at 4.1 s
  control->CONFIRM_PRESSED = true;    // not exitable: nothing
  Frames(1);
  EXPECT_TRUE(node->_capturing_input);
  control->CONFIRM_PRESSED = false;
  control->UP_DOWN_AXIS = control->LEFT_RIGHT_AXIS = 1.f;
  Frames(1);
  EXPECT_FALSE(node->_capturing_input);
  EXPECT_EQ(Node(0)->_from_node_id, 1);  // up: node 0
}

TEST_F(DemoPassages, AWaitHoldsTheTravelSoundAndTheMove) {
  PipeNodeLogic* stairs = Node(2);
  player->transform().SetPosition({51.5f, 108.8f, 0.f});
  Frames(2);
  // A player who walks in here counts as coming from the node's own id, so the from$2 entry is the
  // one that runs.
  stairs->_forwarding = "from$2,wait$1,go$1";
  Node(1)->_from_node_id = -1;
  stairs->EntranceInteract();  // a staircase: no opening or closing time
  // The walk in takes max(|dy|, 0.75) s; then the entry for its own id starts with the wait.
  ASSERT_TRUE(E().RunUntil([&] { return stairs->_actions_to_do == "go$1"; }, 120));
  // At 0.9 s the wait still holds: node 1 has not been told of the player and the sound exists but
  // is silent. At 1.1 s both have happened.
  Seconds(0.9f);
  EXPECT_EQ(Node(1)->_from_node_id, -1);
  EXPECT_FALSE(PipeNodeLogic::my_looping_audio.get()->_audio_src->isPlaying());
  Seconds(0.2f);
  EXPECT_EQ(Node(1)->_from_node_id, 2);
  EXPECT_TRUE(PipeNodeLogic::my_looping_audio.get()->_audio_src->isPlaying());
}

TEST_F(DemoPassages, ADoorExitFallsToTheGroundBelowInAtLeastThreeQuartersOfASecond) {
  PipeNodeLogic* stairs = Node(2);
  auto* probe_box = QM2::services.interact_probe->InteractionBox();
  const float half_box = probe_box->size().y / 2.f;
  struct Case {
    float above_ground;  // the probe box's bottom over the floor (top at 107.5)
    float drop, seconds;
  } cases[] = {{0.5f, 0.5f, 0.75f}, {2.f, 2.f, 2.f}, {9.f, 4.f, 4.f}};
  // The drop is the gap below the box but at most 4 units, and it takes one second per unit but at
  // least 0.75 s. A gap of 0.5 takes 0.75 s, a gap of 2 takes 2 s, and a gap of 9 ends after 4
  // units and 4 s, still above the floor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above_ground);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
    // The floor's top, the wanted gap and half the probe box add up to the height at which the
    // box's bottom hangs exactly that gap over the ground.
    const eng::Vec3 start{51.5f, 107.5f + c.above_ground + half_box, 0.f};
    player->transform().SetPosition(start);
    Frames(2);
    stairs->_ExitInteract();
    // Checked 0.1 s before the end, when the player must still be on the way, and again 0.05 s
    // after it, when the full drop must be done.
    Seconds(c.seconds - 0.1f);
    EXPECT_GT(PlayerPos().y, start.y - c.drop + 0.01f);
    Seconds(0.15f);
    EXPECT_NEAR(PlayerPos().y, start.y - c.drop, 0.02f);
    Frames(3);
  }
}

}  // namespace
