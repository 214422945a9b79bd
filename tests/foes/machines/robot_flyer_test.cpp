// The robot flyers placed in a room: the scrapper's slots, waking and steering; the rail kinds'
// travel, "gone", arming and the saw's zero; the drone's beam rhythm, its beam against a wall, the
// final boss's eye and the desummon.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "bosses/second_gen/great_mother_logic.h"
#include "engine/core/pool.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using RF = RobotFlyerLogic;
using SS = RF::SCRAPPER_STATE;
using DS = RF::DRONE_STATE;

class RobotFlyerTest : public WarriorRoomTest {
 protected:
  RF* Flyer(int i = 0) {
    std::vector<RF*> all = Live<RF>();
    return i < static_cast<int>(all.size()) ? all[i] : nullptr;
  }
  RF* Spawn(eng::Vec3 at) {
    return builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_BEAM_DRONE, at)
        ->GetComponent<RF>();
  }
};

TEST_F(RobotFlyerTest, ScrappersTakeSlotsInTurnWakeOnAHitAndSteerToTheNearerSide) {
  RF::_AIR_ROTATION_OFFSET = 0;
  ASSERT_TRUE(OpenRoom(Foe("type=q1_flying_scrapper", 10, 4))) << AllErrors();
  RF* s = Flyer();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_MY_OFFSET_NUM, 1);
  EXPECT_FLOAT_EQ(s->_follow_vizu_offset_x, 7);
  EXPECT_FLOAT_EQ(s->_follow_vizu_offset_y, 5);
  EXPECT_EQ(s->_scrapper_state, SS::IDLE);
  for (int i = 0; i < 5; ++i) Spawn({30, 100, 0})->Initialize_BeamDrone("", "", "", true);
  RF* seventh = Spawn({40, 100, 0});
  seventh->Initialize_Scrapper("", "", "launching", DIRECTION::LEFT_N_RIGHT, false);
  EXPECT_EQ(seventh->_MY_OFFSET_NUM, 1);
  EXPECT_FLOAT_EQ(seventh->_momentum.y, -12);  // launched downward
  EXPECT_EQ(seventh->_scrapper_state, SS::DEPLOYING);

  // A sleeper wakes on a hit; a hit while it unfolds stuns it.
  EXPECT_FALSE(s->ReceiveAttackResult(Hit(2)));
  EXPECT_EQ(s->_scrapper_state, SS::DEPLOYING);
  EXPECT_EQ(s->_hp, 18);
  EXPECT_FALSE(s->ReceiveAttackResult(Hit(2)));
  EXPECT_EQ(s->_scrapper_state, SS::STUNNED);
  EXPECT_TRUE(StepUntil([&] { return s->_scrapper_state == SS::FLYING_AND_ATTACKING; }, 80));
  EXPECT_GT(s->_wait_time, -1);
  // Equally far from both hover points, it heads for the right-hand one.
  const eng::Vec3 at = s->transform().position();
  ParkPlayer({at.x, at.y - 5, 0});
  const eng::Vec3 goal = s->_GetDestination();
  EXPECT_FLOAT_EQ(goal.x, at.x + 7);
  EXPECT_FLOAT_EQ(goal.y, at.y);
  // A puzzler never dies in practice.
  RF* puzzler = Spawn({20, 100, 0});
  puzzler->Initialize_Scrapper("", "", "puzzler", DIRECTION::NONE, false);
  EXPECT_EQ(puzzler->_hp, INT_MAX);
  EXPECT_FLOAT_EQ(puzzler->_follow_vizu_offset_x, 7);
}

TEST_F(RobotFlyerTest, ABeatenScrapperFallsAndExplodesOnce) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_flying_scrapper;defeated_GIS=NOTHING", 10, 6))) << AllErrors();
  RF* s = Flyer();
  ASSERT_NE(s, nullptr);
  Hurtbox_AttackResult bomb = Hit(7);
  bomb.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
  EXPECT_TRUE(s->ReceiveAttackResult(bomb));  // 21 of 20
  EXPECT_EQ(s->_scrapper_state, SS::ABOUT_TO_EXPLODE);
  EXPECT_TRUE(s->ReceiveAttackResult(Hit(1)));
  EXPECT_EQ(s->_scrapper_state, SS::ABOUT_TO_EXPLODE);
  const int loot = Loot();
  Steps(55);
  EXPECT_FALSE(s->gameObject()->activeInHierarchy());
  EXPECT_GT(Loot(), loot);
  EXPECT_EQ(CommonPlays(149), 1);
}

TEST_F(RobotFlyerTest, RailRobotsStopExactlyOnTheirPointsAndGoneHandsThemBack) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_bit_bot;instruction=tmx(12/6);initial_behavior=doesnt_fire", 10, 6) +
                       Foe("type=q1_saw_bot;instruction=gone!tmx(3/3)", 20, 6)))
      << AllErrors();
  ASSERT_EQ(Live<RF>().size(), 1u);  // the saw went back during its set-up
  RF* bit = Flyer();
  EXPECT_EQ(bit->_type, RF::ENEMY_TYPE::Q1_BIT_BOT);
  const eng::Vec3 point = bit->_destination;
  ASSERT_TRUE(StepUntil([&] { return bit->transform().position().xy() == point.xy(); }, 200));
  EXPECT_EQ(bit->_misc_counter2, 5);
  EXPECT_EQ(bit->_move_index, 1);     // the one point taken again
  EXPECT_FLOAT_EQ(bit->_gravity, 0);  // heading of a zero-length leg
  Steps(5);
  EXPECT_EQ(bit->_misc_counter2, 0);
  Steps(1);
  EXPECT_EQ(bit->_misc_counter2, 5);  // re-taken after the pause
  EXPECT_EQ(bit->transform().position().xy(), point.xy());
  // "doesnt_fire" never arms by seeing or being hit.
  PlayerFrom(bit, 2, 0);
  Steps(30);
  EXPECT_FALSE(bit->ReceiveAttackResult(Hit(3)));
  EXPECT_FALSE(bit->_in_attack_mode);
  EXPECT_EQ(bit->_hp, 7);
  // Desummoned by 66: no loot, no code.
  const int loot = Loot();
  GisInterpreter::GIS_ProcessInstructions("send_message_all,EnemyRobotFlyer,66", {0, 0, 0});
  EXPECT_FALSE(bit->gameObject()->activeInHierarchy());
  EXPECT_EQ(Loot(), loot);
}

// Bad rail content stops the room's build once, at set-up, naming its culprit; nothing throws later.
TEST_F(RobotFlyerTest, ABadRailPointOrAnOffsetNoIntHoldsFailsAtSetUpOnceWithItsCulprit) {
  struct Case { std::string settings, message; };
  const std::string bad_point =
      "A rail robot's path holds a bad point (GI_ParseVec received a bad input string. Check your Commas? "
      "mx(23.5/3.5)). Culprit: mx(23.5/3.5)";
  for (const Case& c :
       {Case{"type=q1_saw_bot;scale=2;instruction=tmx(16.5/3.5)!mx(23.5/3.5)", bad_point},
        Case{"type=q1_bit_bot;instruction=tmx(12/6)!gone!mx(23.5/3.5)", bad_point},
        Case{"type=q1_paddle_bot;instruction=tmx(12/6)!", "GI_ParseVec received a bad input string. Check your "
                                                            "Commas? ). Culprit: "},
        Case{"type=q1_saw_bot;instruction=tmx(12/6)!tmx(1x/6)", "Culprit: tmx(1x/6)"},
        Case{"type=q1_bit_bot;scale=1e20;instruction=tmx(12/6)",
             "A rail robot's offset number is out of range for a whole number. Culprit: 1.0000000200408773E+20"},
        Case{"type=q1_saw_bot;scale=NaN;instruction=tmx(12/6)",
             "A rail robot's offset number is out of range for a whole number. Culprit: NaN"},
        Case{"type=q1_paddle_bot;scale=-3e9;instruction=tmx(12/6)",
             "A rail robot's offset number is out of range for a whole number. Culprit: -3000000000"}}) {
    SCOPED_TRACE(c.settings);
    OpenRoom(Foe(c.settings, 12, 6));
    const std::string first = AllErrors();
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_NE(first.find(c.message), std::string::npos) << first;
    EXPECT_NE(first.find("warriors"), std::string::npos) << first;  // the room and line
    Steps(400);
    EXPECT_EQ(AllErrors(), first);
  }
}

TEST_F(RobotFlyerTest, ABitBotWithAHugeOffsetStartsItsBeatInWrappingArithmetic) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_bit_bot;scale=1e9;instruction=tmx(12/6)", 10, 6))) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  RF* bit = Flyer();
  ASSERT_NE(bit, nullptr);
  EXPECT_EQ(bit->_MY_OFFSET_NUM, 1000000000);
  Steps(10);
  EXPECT_TRUE(bit->gameObject()->activeInHierarchy());
}

TEST_F(RobotFlyerTest, ABitBotArmedLateWaitsForTheFlashAndASawShrugsOffWeakHits) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_bit_bot;instruction=tmx(12/6)!tmx(14/6)", 10, 6) +
                       Foe("type=q1_saw_bot;instruction=tmx(30/6)!tmx(34/6)", 30, 6)))
      << AllErrors();
  RF *bit = nullptr, *saw = nullptr;
  for (RF* r : Live<RF>()) (r->_type == RF::ENEMY_TYPE::Q1_BIT_BOT ? bit : saw) = r;
  ASSERT_TRUE(bit && saw);
  EXPECT_FLOAT_EQ(saw->_terminal_vy, 6);  // a scale of 1 runs at 6
  bit->_misc_counter = 210;
  PlayerFrom(bit, 3, 0);
  while (bit->_misc_counter % 12 != 11) bit->_misc_counter++;
  Steps(1);
  EXPECT_TRUE(bit->_in_attack_mode);
  EXPECT_LT(bit->_misc_counter, 0);  // 240 taken off: the flash at 204 comes first
  const int shots = UncommonPlays("bit_bot_shot");
  Steps(200);
  EXPECT_EQ(UncommonPlays("bit_bot_shot"), shots);
  // The saw: a hit of 1 shows the zero and it goes on; 2 destroys it, with the bit bot's loot.
  EXPECT_FALSE(saw->ReceiveAttackResult(Hit(1)));
  EXPECT_EQ(saw->_hp, 1);
  EXPECT_TRUE(saw->_InState(&RF::_STATE_SawBotMoving));
  const int loot = Loot();
  EXPECT_FALSE(saw->ReceiveAttackResult(Hit(2)));
  EXPECT_FALSE(saw->gameObject()->activeInHierarchy());
  EXPECT_GT(Loot(), loot);
}

TEST_F(RobotFlyerTest, EventThreeWindsASawDownForGoodAndARoomChangeDropsAPendingStop) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_saw_bot;instruction=tmx(30/6)!tmx(40/6)", 30, 6))) << AllErrors();
  RF* saw = Flyer();
  ASSERT_NE(saw, nullptr);
  saw->InformEvent(3);
  ASSERT_TRUE(StepUntil([&] { return saw->_InState(&RF::_STATE_SawBotStopping); }, 70));
  EXPECT_EQ(saw->_hurtbox->defense, 2);
  ASSERT_TRUE(StepUntil([&] { return saw->StateFn == nullptr; }, 400));
  const eng::Vec3 stopped = saw->transform().position();
  Steps(20);
  EXPECT_EQ(saw->transform().position(), stopped);
  EXPECT_EQ(saw->_hp, 1);  // still there to be hit
  // A stop still pending when the room changes never comes.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_saw_bot;instruction=tmx(30/6)!tmx(40/6)", 30, 6)));
  saw = Flyer();
  saw->InformEvent(3);
  ASSERT_TRUE(OpenRoom(Foe("type=q1_saw_bot;instruction=tmx(30/6)!tmx(40/6)", 30, 6)));
  saw = Flyer();
  Steps(80);
  EXPECT_TRUE(saw->_InState(&RF::_STATE_SawBotMoving));
}

TEST_F(RobotFlyerTest, ADroneMadeFromADyingScrapperOrAStoppedSawSpinsAtSpeedOne) {
  struct Case {
    const char* foe;
    float speed_before;
  };
  for (const Case& c : {Case{"type=q1_flying_scrapper;defeated_GIS=NOTHING", 2},
                        Case{"type=q1_saw_bot;instruction=tmx(30/6)!tmx(40/6)", 0}}) {
    SCOPED_TRACE(c.foe);
    ASSERT_TRUE(OpenRoom(Foe(c.foe, 30, 6))) << AllErrors();
    RF* f = Flyer();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->propeller_anim, nullptr);
    if (c.speed_before == 2) {
      Hurtbox_AttackResult bomb = Hit(7);
      bomb.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
      EXPECT_TRUE(f->ReceiveAttackResult(bomb));
      ASSERT_EQ(f->_scrapper_state, SS::ABOUT_TO_EXPLODE);
    } else {
      f->InformEvent(3);
      ASSERT_TRUE(StepUntil([&] { return f->StateFn == nullptr; }, 500));
    }
    EXPECT_FLOAT_EQ(f->propeller_anim->speed(), c.speed_before);
    // The pool hands the same flyer out again as a drone.
    f->Initialize_BeamDrone("", "", "", false);
    EXPECT_EQ(f->_drone_state, DS::IDLE);
    EXPECT_FLOAT_EQ(f->propeller_anim->speed(), 1);
  }
}

TEST_F(RobotFlyerTest, DronesBeamOnTheirRhythmAndTheirBeamStopsAtTheWall) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_beam_drone;instruction=unsync,start_armed", 20, 6) +
                       Foe("type=q1_beam_drone;instruction=start_armed,unsync", 30, 6)))
      << AllErrors();
  RF *unsync = nullptr, *synced = nullptr;
  for (RF* r : Live<RF>()) (r->_in_attack_mode ? synced : unsync) = r;
  ASSERT_TRUE(unsync && synced);
  EXPECT_EQ(unsync->_drone_state, DS::FLYING);
  const int flown = unsync->_misc_counter;  // the room's first frame
  EXPECT_EQ(synced->_drone_state, DS::FLYING);
  EXPECT_EQ(unsync->_GetBeamDroneTimer(), 0);
  synced->_Drone_GoToState(DS::FLYING);
  const int t = QM2::director->global_timer;
  int v = (t + 5 * synced->_MY_OFFSET_NUM) % 353;
  EXPECT_EQ(synced->_misc_counter, v > 210 ? v - 353 : v);  // in step with the global timer
  int steps = 0;
  while (unsync->_drone_state == DS::FLYING && steps < 400) {
    Steps(1);
    ++steps;
  }
  EXPECT_EQ(flown + steps, 301);
  EXPECT_EQ(unsync->_drone_state, DS::SHOOTING_BEAM);
  // A beam against the left wall (its inner face at x 1): aim straight left and fire.
  unsync->transform().SetPosition({6, unsync->transform().position().y, 0});
  unsync->_Drone_GoToState(DS::SHOOTING_BEAM);
  unsync->_propeller_sprite->transform().SetLocalEulerAngles({0, 0, 180});
  ParkPlayer({-40, unsync->transform().position().y, 0});
  Steps(48);
  const float a = unsync->PropellerAngle();
  const eng::Vec2 muzzle = GL::M_GetPointOnCircle(unsync->transform().position(), 0.5f, a);
  const float d = eng::Vec2::Distance(muzzle, unsync->_destination.xy());
  EXPECT_NEAR(unsync->_destination.x, 0.5f, 0.02f);  // the wall's face
  EXPECT_NEAR(unsync->_gun_sprite->transform().localScale().x, d + 0.35f, 0.02f);
  // A hit while it fires drops the beam at once.
  EXPECT_FALSE(unsync->ReceiveAttackResult(Hit(3)));
  EXPECT_EQ(unsync->_drone_state, DS::STUNNED);
  EXPECT_FLOAT_EQ(unsync->_gun_sprite->transform().localScale().x, 0);
  // A bomb takes twice the damage.
  Hurtbox_AttackResult bomb = Hit(4);
  bomb.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
  EXPECT_FALSE(unsync->ReceiveAttackResult(bomb));
  EXPECT_EQ(unsync->_hp, 20 - 3 - 8);
  EXPECT_THROW(Spawn({5, 100, 0})->Initialize_BeamDrone("", "", "start_armed_now", true),
               std::invalid_argument);
}

TEST_F(RobotFlyerTest, TheBossEyeReportsItsHitsNeverDiesAndOutlivesTheDesummon) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_beam_drone", 40, 6))) << AllErrors();
  // The final boss makes its eye parked 100 above the socket and hears what the eye reports.
  GreatMotherLogic* boss = E().pools().Spawn<GreatMotherLogic>(GreatMotherLogic::kTemplate, {20, 100, 0});
  ASSERT_NE(boss, nullptr);
  eng::Object* boss_object = boss->gameObject();
  QM2::director->name_transform_map["great_mother"] = &boss_object->transform();
  boss->Initialize(false, "", "");
  RF* eye = boss->moving_eye;
  ASSERT_NE(eye, nullptr);
  EXPECT_FLOAT_EQ(eye->transform().position().y, 200);
  EXPECT_TRUE(eye->IsMotherEye());
  EXPECT_EQ(eye->_drone_state, DS::MOTHER_WAIT);
  eye->GreatMother_PopEyeOutOfSocket({20, 120, 0});
  EXPECT_EQ(eye->_drone_state, DS::FLYING);
  EXPECT_FLOAT_EQ(eye->transform().position().x, 20);
  EXPECT_FALSE(eye->ReceiveAttackResult(Hit(4)));  // 3 x 4 + 3
  Hurtbox_AttackResult bomb = Hit(4);
  bomb.atk_effect2 = Hitbox_ATK_EFFECT::BOMB;
  EXPECT_FALSE(eye->ReceiveAttackResult(bomb));  // 5 x 4 + 3
  EXPECT_EQ(boss->_hp, 600 - 15 - 23);
  EXPECT_EQ(eye->_hp, 20);
  GisInterpreter::GIS_ProcessInstructions("send_message_all,EnemyRobotFlyer,66", {0, 0, 0});
  EXPECT_TRUE(eye->gameObject()->activeInHierarchy());
  EXPECT_EQ(Live<RF>().size(), 1u);  // the placed drone is gone
  // Home: hits are ignored on the way, then the eye parks and says so.
  eng::Object* socket = E().CreateObject("socket");
  socket->transform().SetPosition({24, 121, 0});
  eye->GreatMother_ReturnToSocket(&socket->transform());
  EXPECT_FALSE(eye->ReceiveAttackResult(Hit(4)));
  EXPECT_EQ(boss->_hp, 600 - 15 - 23);
  ASSERT_TRUE(StepUntil([&] { return eye->_drone_state == DS::MOTHER_WAIT; }, 300));
  EXPECT_EQ(boss->reconnects, 1);
  EXPECT_GT(eye->transform().position().y, 200);
  eye->GreatMother_DestroyedReplaced();
  EXPECT_FALSE(eye->gameObject()->activeInHierarchy());
  // What the eye passes on can end the fight.
  boss->InformStringEvent("dmg-562");
  EXPECT_TRUE(boss->defeated);
}

}  // namespace
}  // namespace warriortest
