// The slime placed from level data: its instructions, the whip, the drop and landing, its defeat
// (a second hit while it fades changes nothing), the poison slime's acid blobs and drowning.
#include <cmath>

#include "core/db.h"
#include "engine/core/log.h"
#include "tests/foes/creatures/creature_room.h"

namespace creaturetest {
namespace {

using S = SlimeLogic::Q1_SLIME_STATE;
using SlimeTest = CreatureRoomTest;

TEST_F(SlimeTest, InstructionsChooseTheFirstStateAndBadOnesNameThemselves) {
  struct Case {
    const char* settings;
    S state;
    float rise;  // how far the slime moved up from where it was placed
  };
  for (const Case& c :
       {Case{"type=q1_slime", S::PUDDLE, 0}, Case{"type=q1_slime;instruction=hang", S::HANGING, 0.1564f},
        Case{"type=q1_poison_slime;instruction=dropping", S::DROPPING_2, 0}}) {
    ASSERT_TRUE(Room(Foe(c.settings, 5, 2))) << AllErrors();
    SlimeLogic* slime = Only<SlimeLogic>();
    ASSERT_NE(slime, nullptr) << c.settings;
    EXPECT_EQ(slime->_state, c.state) << c.settings;
    EXPECT_NEAR(slime->transform().position().y, 125 + c.rise, 0.02f)
        << c.settings;                                                      // one step of falling at most
    EXPECT_FLOAT_EQ(slime->transform().localScale().x, 1.f) << c.settings;  // facing right
  }
  for (const std::string word : {"", "jump"})
    EXPECT_EQ(
        qmtest::MessageOf([&] { Only<SlimeLogic>()->InitializeQ1Slime("", "", std::optional(word), 0); }),
        "Q1_SLIME enemy received an unrecognized instruction : " + word);
}

TEST_F(SlimeTest, APuddleWaitsItsFirstSecondAndAHalfThenRisesAtANearPlayer) {
  ASSERT_TRUE(Room(Foe("type=q1_slime", 10, 5)));
  PlayerAt({12, 122});
  SlimeLogic* slime = Only<SlimeLogic>();
  Steps(70);  // 1.4 s
  EXPECT_EQ(slime->_state, S::PUDDLE);
  Steps(15);
  EXPECT_NE(slime->_state, S::PUDDLE);
}

TEST_F(SlimeTest, AnyHitKillsOnceEvenAtZeroDamageAndASecondHitWhileItFadesDoesNothing) {
  ASSERT_TRUE(Room(Foe("type=q1_slime", 10, 5)));
  SlimeLogic* slime = Only<SlimeLogic>();
  const std::string code = slime->_object_code;
  ASSERT_FALSE(code.empty());
  EXPECT_TRUE(slime->ReceiveAttackResult(Hit(0)));
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(Loot(), 1);
  QM2::save_file->OC_Erase(code);
  EXPECT_FALSE(slime->ReceiveAttackResult(Hit(5)));  // the same step, still fading
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(Loot(), 1);
  EXPECT_FALSE(slime->IsRecycled());
  Steps(15);  // the 0.2 s fade
  EXPECT_TRUE(slime->IsRecycled());
}

TEST_F(SlimeTest, APlainSlimesLandedWhipLastsASecondLongerThanAPoisonSlimes) {
  for (const char* type : {"q1_slime", "q1_poison_slime"}) {
    ASSERT_TRUE(Room(Foe(std::string("type=") + type, 10, 5)));
    SlimeLogic* slime = Only<SlimeLogic>();
    PlayerAt({50, 122});
    slime->_GoToState(S::WHIP_ATTACKING);
    Hurtbox_AttackResult landed;
    landed.collided_layer_mask = GL::mask_HURTBOX;
    slime->InformAttackResult(landed);
    const bool plain = std::string(type) == "q1_slime";
    Steps(plain ? 82 : 32);  // 1.64 s or 0.64 s
    EXPECT_EQ(slime->_state, S::WHIP_ATTACKING) << type;
    Steps(3);
    EXPECT_EQ(slime->_state, S::IDLE) << type;
  }
}

TEST_F(SlimeTest, APoisonSlimeThrowsItsBlobsByWhereItDied) {
  struct Case {
    const char* instruction;
    float side, vy, middle_vy;
  };
  for (const Case& c : {Case{"hang", 2.5f, -1, -1.4f}, Case{"", 5, 5, 7}}) {
    const std::string settings =
        std::string("type=q1_poison_slime") + (*c.instruction ? ";instruction=" : "") + c.instruction;
    QM2::save_file->ClearObjectCodes(false);  // the last case's defeat keeps its code out otherwise
    ASSERT_TRUE(Room(Foe(settings, 10, 2))) << AllErrors();
    SlimeLogic* slime = Only<SlimeLogic>();
    ASSERT_NE(slime, nullptr);
    EXPECT_TRUE(slime->ReceiveAttackResult(Hit(3)));
    EXPECT_TRUE(Live<ProjectileLogic>().empty());  // the blobs come 0.11 s later
    Frames(1, 0.12f);
    std::vector<eng::Vec2> v;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) v.push_back({p->_velocity.x, p->_velocity.y});
    ASSERT_EQ(v.size(), 3u) << settings;
    std::sort(v.begin(), v.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x; });
    // Gravity has pulled them for one step since they were thrown.
    EXPECT_NEAR(v[0].x, -c.side, 1e-3f) << settings;
    EXPECT_NEAR(v[1].x, 0, 1e-3f) << settings;
    EXPECT_NEAR(v[2].x, c.side, 1e-3f) << settings;
    EXPECT_NEAR(v[0].y, c.vy, 0.5f) << settings;
    EXPECT_NEAR(v[1].y, c.middle_vy, 0.5f) << settings;
  }
}

TEST_F(SlimeTest, ADroppingSlimeFallsThroughOneWayPlatformsAndAHangingOneLandsOnThem) {
  struct Case {
    const char* instruction;
    float lands_at;  // the slime's y on the platform (its top at y 124.5) or on the floor
  };
  for (const Case& c : {Case{"hang", 124.5f}, Case{"dropping", 121.5f}}) {
    ASSERT_TRUE(
        Room(Foe(std::string("type=q1_slime;instruction=") + c.instruction, 10, 0), OneWay(8, 13, 3)));
    SlimeLogic* slime = Only<SlimeLogic>();
    if (std::string(c.instruction) == "hang") PlayerAt({10, 122});  // below it: it drops
    Steps(150);
    EXPECT_EQ(slime->_state == S::PUDDLE || slime->_state == S::RISING || slime->_state == S::IDLE, true)
        << c.instruction;
    const float bottom = slime->_platbox->bounds().min.y;
    EXPECT_NEAR(bottom, c.lands_at, 0.05f) << c.instruction;
  }
}

TEST_F(SlimeTest, EventTwoDropsAStandingSlimeWhereItStandsAndItLandsAsAPuddle) {
  ASSERT_TRUE(Room(Foe("type=q1_poison_slime", 10, 5)));
  SlimeLogic* slime = Only<SlimeLogic>();
  PlayerAt({50, 122});
  Steps(20);
  slime->_GoToState(S::IDLE);
  qmtest::ClearSfxPlays();
  slime->InformEvent(2);
  EXPECT_EQ(slime->_state, S::DROPPING_2);
  EXPECT_TRUE(slime->_hitbox->gameObject()->activeSelf());  // the body hit is armed
  Steps(14);
  EXPECT_EQ(slime->_state, S::DROPPING_2);
  Steps(3);
  EXPECT_EQ(slime->_state, S::PUDDLE);
  EXPECT_EQ(CommonPlays(144), 1);
  Frames(1, 0.02f);
  EXPECT_EQ(Live<ProjectileLogic>().size(), 3u);  // the poison slime's acid on landing
}

TEST_F(SlimeTest, ASlimeDeepInWaterVanishesWithoutARecord) {
  // The pool fills rows 2 to 5 above the floor; the slime sinks into it from above.
  ASSERT_TRUE(Room(Foe("type=q1_slime;instruction=dropping", 10, 1) + Water(8, 2, 4)));
  SlimeLogic* slime = Only<SlimeLogic>();
  const std::string code = slime->_object_code;
  Steps(60);
  EXPECT_TRUE(slime->IsRecycled());
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(Loot(), 0);
}

TEST_F(SlimeTest, TheScriptFormDropsAPlainSlimeAtItsPosition) {
  ASSERT_TRUE(Room(""));
  GisInterpreter::GIS_ProcessInstructions("SPAWN_enemy,q1_slime,tmx(20/2)", {0, 0, 0});
  SlimeLogic* slime = Only<SlimeLogic>();
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->_state, S::DROPPING_2);
  EXPECT_FLOAT_EQ(slime->transform().position().x, 20.f);
  EXPECT_FALSE(slime->_is_poison_type);
}

TEST_F(SlimeTest, TheFirstEndingWatchdogLoadsTheNextRoomSevenSecondsAfterTheSignal) {
  ASSERT_TRUE(Room(Foe("type=q1_slime;instruction=ending_backup", 10, 5)));
  SlimeLogic* slime = Only<SlimeLogic>();
  Steps(100);
  EXPECT_TRUE(QM2::_room_to_load.empty());
  QM2::save_file->OC_Write("end_walkoff_occurred");
  auto started = [] {
    for (const eng::LogEntry& e : eng::Log::Recent())
      if (e.message.find("BACK-UP SLIME started the cutscene!") != std::string::npos) return true;
    return false;
  };
  Steps(330);  // 6.6 s: the count has not passed 13 yet
  EXPECT_FALSE(started());
  EXPECT_EQ(slime->_misc_counter, 13);
  Steps(60);
  EXPECT_TRUE(started());
  EXPECT_EQ(QM2::_room_to_load, "q1_daea_next");
  EXPECT_EQ(slime->_state, S::PUDDLE);
}

}  // namespace
}  // namespace creaturetest
