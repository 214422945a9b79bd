// Crawler bugs in a room: surface following, sight, leaps, the ball form, hits, devouring and the
// three set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "foes/creatures/crawler_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using CT = CrawlerLogic::CRAWLER_TYPE;
using CS = CrawlerLogic::CRAWLER_STATE;
using EFFECT = Hitbox_ATK_EFFECT;

// The floor's top.
constexpr float kFloorY = 115.5f;

class CrawlerTest : public GroundFoeTest {
 protected:
  CrawlerLogic* OpenWithBug(const std::string& settings, float col, float row,
                            const std::string& solids = "") {
    // Level bugs cling to a wall on their right unless told otherwise.
    const std::string dir = settings.find("dir=") == std::string::npos ? ";dir=DOWN" : "";
    EXPECT_TRUE(OpenRoom("bugs", Foe("type=q1_crawlie;" + settings + dir, col, row), solids)) << AllErrors();
    SendPlayerAway();
    return Only<CrawlerLogic>();
  }
  // A bug taken from the pool at run time, before its set-up.
  static CrawlerLogic* Spawn(eng::Vec3 at) {
    eng::Object* o =
        QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_CRAWLER_BUG, at);
    return o ? o->GetComponent<CrawlerLogic>() : nullptr;
  }
  static Hurtbox_AttackResult Hit(int damage, EFFECT effect = EFFECT::PHYSICAL,
                                  eng::Vec2 knock_back = {3, 6}) {
    Hurtbox_AttackResult r;
    r.atk_effect1 = effect;
    r.final_damage_transferred = damage;
    r.knock_back = knock_back;
    return r;
  }
  static bool Crawling(const CrawlerLogic* bug) { return bug->_InState(&CrawlerLogic::_STATE_Crawling); }
  static bool Curled(const CrawlerLogic* bug) { return bug->_InState(&CrawlerLogic::_STATE_Hurt); }
};

TEST_F(CrawlerTest, ABugClimbsABlocksWallCrossesItsTopAndComesDownTheOtherSide) {
  // The block spans x 20 .. 24 and rises to y 118.5.
  CrawlerLogic* bug = OpenWithBug("instruction=FOOD;face_right=1;dir=DOWN", 15, 11, Box(20, 9, 4, 3));
  ASSERT_NE(bug, nullptr);
  std::set<int> angles;
  float top = 0;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    ASSERT_FALSE(Curled(bug)) << "fell off at step " << i;
    const eng::Vec3 p = bug->transform().position();
    if (Crawling(bug)) angles.insert(static_cast<int>(std::lround(bug->transform().eulerAngles().z)) % 360);
    top = std::max(top, p.y);
  }
  // Up the left wall (90), over the top (0), down the right wall (270), and on along the floor.
  EXPECT_EQ(angles, (std::set<int>{0, 90, 270}));
  EXPECT_NEAR(top, 118.5f, 0.06f);
  EXPECT_GT(bug->transform().position().x, 25.f);
  EXPECT_NEAR(bug->transform().position().y, kFloorY, 0.01f);
}

TEST_F(CrawlerTest, AnAIZoneTurnsTheBugAroundAndNothingBelowDropsItAsABall) {
  // The zone stands in its way at x 20; it turns around there.
  ASSERT_TRUE(OpenRoom(
      "bugs",
      Foe("type=q1_crawlie;instruction=FOOD;face_right=1;dir=DOWN", 15, 11) + Named("AIZ", 20, 9, 1, 3, ""),
      ""))
      << AllErrors();
  SendPlayerAway();
  CrawlerLogic* bug = Only<CrawlerLogic>();
  ASSERT_NE(bug, nullptr);
  const bool was_flipped = bug->transform().localScale().x < 0;
  ASSERT_TRUE(StepUntil([&] { return bug->_InState(&CrawlerLogic::_STATE_AboutFacing); }, 200));
  EXPECT_LT(bug->transform().position().x, 20.f);
  Seconds(0.52f);
  EXPECT_NE(bug->transform().localScale().x < 0, was_flipped);
  EXPECT_TRUE(Crawling(bug));
  // A bug in the air curls up at its first step.
  CrawlerLogic* airborne = Spawn({30, 120, 0});
  airborne->Initialize_Crawlie("SPIKE", DIRECTION::DOWN, true, "", "", "");
  Steps(1);
  EXPECT_TRUE(Curled(airborne));
  EXPECT_FALSE(airborne->_rb->isKinematic());
}

TEST_F(CrawlerTest, ATurnLongerThanTwoSecondsDropsTheBugIntoBallForm) {
  CrawlerLogic* bug = OpenWithBug("instruction=FOOD;face_right=1", 15, 11);
  ASSERT_NE(bug, nullptr);
  Steps(2);
  bug->_rotate_speed = 0.5f;  // 90 degrees take 3.6 s
  bug->_body_desired_angle = 90;
  bug->_GoToState(CS::ROTATING);
  Seconds(1.98f);
  EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_Rotating));
  Seconds(0.06f);
  EXPECT_TRUE(Curled(bug));
}

TEST_F(CrawlerTest, UprightSpikeBugsSeeTheirCircleNarrowedByAnInitialBehaviour) {
  struct Case {
    const char* behavior;
    float distance;
    bool seen;
  };
  for (const Case& c :
       {Case{"", 3, true}, Case{"", 4.5f, false}, Case{"wary", 1.5f, true}, Case{"wary", 2.2f, false}}) {
    const std::string behavior = *c.behavior ? std::string(";initial_behavior=") + c.behavior : "";
    CrawlerLogic* bug = OpenWithBug("instruction=SPIKE;face_right=1" + behavior, 30, 11);
    ASSERT_NE(bug, nullptr);
    Steps(1);
    bug->_move_speed = 0;
    const eng::Vec3 p = bug->transform().position();
    eng::Object* body = Body({p.x + c.distance, p.y + 0.3f, 0}, {0.2f, 0.2f});
    Steps(2);
    EXPECT_EQ(bug->_InState(&CrawlerLogic::_STATE_ShakeB4LeapAtk), c.seen) << c.behavior << " " << c.distance;
    E().Destroy(body);
  }
}

TEST_F(CrawlerTest, ANestBornBugAttacksNoSoonerThanThreeAndAHalfSeconds) {
  ASSERT_TRUE(OpenRoom("bugs", "")) << AllErrors();
  SendPlayerAway();
  CrawlerLogic* bug = Spawn({30, kFloorY, 0});
  bug->Nest_Initialize("SPIKE", 0);
  EXPECT_TRUE(bug->_object_code.empty());  // the angle came in its place
  bug->_move_speed = 0;
  eng::Object* body = Body({31.5f, kFloorY + 0.3f, 0}, {0.2f, 0.2f});
  Seconds(3.44f);
  EXPECT_TRUE(Crawling(bug));
  Seconds(0.1f);
  EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_ShakeB4LeapAtk));
  E().Destroy(body);
}

TEST_F(CrawlerTest, TheLeapAimsAtThePlayerAndFromACeilingOnlySideways) {
  // A ceiling over rows 0 .. 8 (its underside at y 118.5); the bug hangs under it.
  for (bool ceiling : {false, true}) {
    CrawlerLogic* bug = ceiling
                            ? OpenWithBug("instruction=SPIKE;face_right=1;dir=UP", 30, 9, Box(1, 0, 58, 9))
                            : OpenWithBug("instruction=SPIKE;face_right=1", 30, 11);
    ASSERT_NE(bug, nullptr);
    Steps(2);
    ParkPlayer(bug->transform().position() + eng::Vec3{3, ceiling ? -2.f : 0.5f, 0});
    bug->_GoToState(CS::LEAPING);
    const eng::Vec2 v = bug->_rb->velocity();
    EXPECT_GT(v.x, 0) << ceiling;
    if (ceiling)
      EXPECT_EQ(v.y, 0);
    else
      EXPECT_GT(v.y, 0);
    EXPECT_FALSE(bug->_rb->isKinematic());
    EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_LeapAttack));
  }
}

TEST_F(CrawlerTest, ABombBugSurvivesEveryHitAndExplodesAFractionOfASecondLater) {
  CrawlerLogic* bug = OpenWithBug("instruction=BOMB;face_right=1", 30, 11);
  ASSERT_NE(bug, nullptr);
  Steps(2);
  EXPECT_FALSE(bug->ReceiveAttackResult(Hit(5000)));
  EXPECT_TRUE(Curled(bug));
  EXPECT_EQ(bug->_hp, 999999 - 5000);
  Seconds(0.62f);
  EXPECT_FALSE(bug->IsRecycled());
  Seconds(0.06f);
  EXPECT_TRUE(bug->IsRecycled());
  // Its curled leap explodes 0.05 s after coming within 1.25 of the player.
  CrawlerLogic* leaper = Spawn({20, kFloorY, 0});
  leaper->Initialize_Crawlie("BOMB", DIRECTION::DOWN, true, "", "", "");
  ParkPlayer({26, kFloorY + 0.5f, 0});
  leaper->_GoToState(CS::BOMBER_LEAP);
  EXPECT_TRUE(leaper->_InState(&CrawlerLogic::_STATE_BombLeapAttack));
  ParkPlayer(leaper->transform().position() + eng::Vec3{0.5f, 0.5f, 0});
  Steps(1);
  EXPECT_TRUE(Curled(leaper));
  EXPECT_NEAR(leaper->_wait_time, 0.6f, 1e-4f);
  Steps(3);
  EXPECT_TRUE(leaper->IsRecycled());
}

TEST_F(CrawlerTest, FlameBurnsOrganicBugsTwiceAndDronesTakeNoKnockBack) {
  struct Case {
    const char* type;
    const char* kind;
    int damage;
    EFFECT effect;
    bool defeated, curled;
  };
  int col = 10;  // a defeated bug is not placed again: each case stands elsewhere
  for (const Case& c : {Case{"q1_crawlie", "SPIKE", 20, EFFECT::FLAME, true, false},
                        Case{"q1_crawlie", "SPIKE", 20, EFFECT::PHYSICAL, false, true},
                        Case{"q1_mech_crawler", "SHOOT_DRONE", 6, EFFECT::FLAME, false, false},
                        Case{"q1_mech_crawler", "SPIKE_DRONE", 10, EFFECT::PHYSICAL, true, false}}) {
    col += 5;
    ASSERT_TRUE(
        OpenRoom("bugs", Foe(std::string("type=") + c.type + ";dir=DOWN;instruction=" + c.kind, col, 11)))
        << AllErrors();
    SendPlayerAway();
    CrawlerLogic* bug = Only<CrawlerLogic>();
    ASSERT_NE(bug, nullptr);
    Steps(2);
    const std::string code = bug->_object_code;
    EXPECT_EQ(bug->ReceiveAttackResult(Hit(c.damage, c.effect)), c.defeated) << c.kind;
    EXPECT_EQ(bug->IsRecycled(), c.defeated) << c.kind;
    EXPECT_EQ(QM2::save_file->OC_Exists(code), c.defeated) << c.kind;
    if (c.defeated) {
      EXPECT_EQ(E().pools().CountLive("Carcass"), 1) << c.kind;
      EXPECT_FALSE(bug->ReceiveAttackResult(Hit(c.damage, c.effect))) << "a second blow defeats nothing";
    } else {
      EXPECT_EQ(Curled(bug), c.curled) << c.kind;
      EXPECT_EQ(bug->_rb->isKinematic(), !c.curled) << c.kind;
    }
  }
}

TEST_F(CrawlerTest, ADevouredBugRecordsItsCodeAndLeavesNothing) {
  CrawlerLogic* bug = OpenWithBug("instruction=ACID", 30, 11);
  ASSERT_NE(bug, nullptr);
  Steps(2);
  const std::string code = bug->_object_code;
  bug->InformStringEvent("about_to_be_devoured");
  EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_DoNothing));
  EXPECT_EQ(bug->_sprite->sortingOrder(), 89);
  bug->InformStringEvent("something else");
  EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_DoNothing));
  bug->InformStringEvent("devoured");
  EXPECT_TRUE(bug->IsRecycled());
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(E().pools().CountLive("Carcass"), 0);
}

TEST_F(CrawlerTest, SetUpsHandOutSortOrdersInTurnAndRefuseBadKindsAndAngles) {
  ASSERT_TRUE(OpenRoom("bugs", "")) << AllErrors();
  SendPlayerAway();
  CrawlerLogic::CRAWLER_SORT_NUM = 91;
  std::vector<int> orders;
  for (int i = 0; i < 11; ++i) {
    CrawlerLogic* bug = Spawn({10.f + 3 * i, kFloorY, 0});
    bug->Initialize_Crawlie("FOOD", DIRECTION::DOWN, true, "", "", "");
    orders.push_back(bug->_sprite->sortingOrder());
  }
  EXPECT_EQ(orders, (std::vector<int>{91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 91}));
  CrawlerLogic* bug = Spawn({40, kFloorY, 0});
  EXPECT_THROW(bug->Initialize_Crawlie("BEETLE", DIRECTION::DOWN, true, "", "", ""), std::invalid_argument);
  // With NONE as the wall's side the code must be an angle.
  EXPECT_ANY_THROW(bug->Initialize_Crawlie("FOOD", DIRECTION::NONE, true, "bugs_enemy30_116", "", ""));
  bug->Initialize_Crawlie("FOOD", DIRECTION::NONE, true, "45", "", "");
  EXPECT_NEAR(bug->transform().eulerAngles().z, 45, 1e-3f);
  EXPECT_TRUE(bug->_object_code.empty());
}

TEST_F(CrawlerTest, AScriptSpawnedBugRollsForItsSecondsAndDKKeepsItRolling) {
  ASSERT_TRUE(OpenRoom("bugs", "")) << AllErrors();
  SendPlayerAway();
  GisInterpreter::GIS_ProcessInstructions("SPAWN_bug,SPIKE,vec3(30/117/0),3.5,vec3(6/2/0),DK", {0, 0, 0});
  CrawlerLogic* bug = Only<CrawlerLogic>();
  ASSERT_NE(bug, nullptr);
  EXPECT_TRUE(Curled(bug));
  EXPECT_EQ(bug->_rb->drag(), 0);
  EXPECT_NEAR(bug->_rb->velocity().x, 6, 0.5f);
  Seconds(3.44f);
  EXPECT_TRUE(Curled(bug));
  Seconds(0.1f);
  EXPECT_TRUE(bug->_InState(&CrawlerLogic::_STATE_Recovery));
  // It hops, unfurls and crawls on.
  EXPECT_TRUE(StepUntil([&] { return Crawling(bug); }, 100));
  EXPECT_TRUE(bug->_rb->isKinematic());
  // Dismissed, it falls away through the floor and is gone after 7 s.
  bug->Desummon();
  Seconds(1);
  EXPECT_LT(bug->transform().position().y, kFloorY - 1);
  Seconds(6.1f);
  EXPECT_TRUE(bug->IsRecycled());
}

TEST_F(CrawlerTest, AcidBugsSpitAndDronesShootAtWhatTheySee) {
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  struct Case {
    const char* type;
    const char* kind;
    float seconds;  // from the sighting to the shot
    PT shot;
  };
  float col = 10;
  for (const Case& c : {Case{"q1_crawlie", "ACID", 95 * 0.02f, PT::Q1_ACID_SPIT},
                        Case{"q1_mech_crawler", "SHOOT_DRONE", 54 * 0.02f, PT::Q1_SCRAPPER_BULLET}}) {
    col += 10;
    ASSERT_TRUE(OpenRoom(
        "bugs", Foe(std::string("type=") + c.type + ";dir=DOWN;face_right;instruction=" + c.kind, col, 11)))
        << AllErrors();
    SendPlayerAway();
    CrawlerLogic* bug = Only<CrawlerLogic>();
    ASSERT_NE(bug, nullptr);
    Steps(1);
    bug->_move_speed = 0;
    // Upright acid bugs see a circle around them; drones sweep a ray from 25 degrees either side of
    // straight up.
    const eng::Vec3 p = bug->transform().position();
    eng::Object* body = Body({p.x + 0.5f, p.y + 3, 0}, {0.6f, 0.6f});
    ASSERT_TRUE(StepUntil([&] { return !Crawling(bug); }, 40)) << c.kind;
    E().Destroy(body);
    ParkPlayer({p.x + 3, p.y + 0.5f, 0});
    Seconds(c.seconds - 0.05f);
    EXPECT_TRUE(Live<ProjectileLogic>().empty()) << c.kind;
    Steps(4);
    const std::vector<ProjectileLogic*> shots = Live<ProjectileLogic>();
    ASSERT_EQ(shots.size(), 1u) << c.kind;
    EXPECT_EQ(shots[0]->projectile_type, c.shot) << c.kind;
    SendPlayerAway();
    Seconds(1.2f);
    EXPECT_TRUE(Crawling(bug)) << c.kind;
  }
}

}  // namespace
}  // namespace groundfoes
