// The toads: their variants' defence, water (swimming from the room's load without a splash, the
// retry in deep water, the half second after a leap out), the invisible toad's fade, and a flat leap
// that strikes the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"
#include "foes/creatures/green_toad_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"
#include "tests/support/sfx_record.h"

namespace groundfoes {
namespace {

using TS = GreenToadLogic::Q1_TOAD_STATE;

class ToadTest : public GroundFoeTest {
 protected:
  // Water over columns 20 to 31 and rows 6 to 11 (y 115.5 to 121.5) with a lid inside it over row 9
  // (a toad under it stays deep), or without the lid only rows 10 and 11 deep.
  GreenToadLogic* OpenPool(const std::string& toad, float col, float row, bool lid) {
    const std::string water = lid ? Named("water", 20, 6, 12, 6, "type=Q1_CLEAR_WATER")
                                  : Named("water", 20, 10, 12, 2, "type=Q1_CLEAR_WATER");
    EXPECT_TRUE(OpenRoom("pool", water + Foe(toad, col, row), lid ? Box(20, 9, 12, 1) : "")) << AllErrors();
    return Only<GreenToadLogic>();
  }
  static int Plays(int common_slot) {
    const auto& plays = qmtest::SfxPlays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const qmtest::SfxPlay& p) {
      return p.common && p.slot == common_slot;
    }));
  }
};

TEST_F(ToadTest, EveryVariantHasTwentyHitPointsAndItsOwnDefence) {
  struct Case {
    std::string type;
    GreenToadLogic::TOAD_VARIANT variant;
    int hp_after_10;
  };
  for (const Case& c : {Case{"q1_toad", GreenToadLogic::TOAD_VARIANT::GREEN, 10},
                        Case{"q1_rock_toad", GreenToadLogic::TOAD_VARIANT::ROCK, 14},
                        Case{"q1_invisi_toad", GreenToadLogic::TOAD_VARIANT::INVISI, 14}}) {
    ASSERT_TRUE(OpenRoom("toads", Foe("type=" + c.type, 10, 11))) << AllErrors();
    GreenToadLogic* toad = Only<GreenToadLogic>();
    ASSERT_NE(toad, nullptr) << AllErrors();
    SendPlayerAway();
    EXPECT_EQ(toad->_toad_variant, c.variant);
    EXPECT_EQ(toad->hp, 20);
    Steps(5);
    Hit(toad, 10);
    EXPECT_EQ(toad->hp, c.hp_after_10) << c.type;
    EXPECT_EQ(toad->_state, TS::HURT) << c.type;
  }
  OpenRoom("toads", Foe("type=q1_toad;initial_behavior=", 10, 11));
  EXPECT_NE(AllErrors().find("Unsupported initial_behavior requested of Toad. Culprit: "), std::string::npos)
      << AllErrors();
}

TEST_F(ToadTest, AToadPlacedInWaterSwimsWithoutASplashAndInDeepWaterRetriesEveryHalfSecond) {
  qmtest::ClearSfxPlays();
  GreenToadLogic* toad = OpenPool("type=q1_toad", 25, 10, true);
  ASSERT_NE(toad, nullptr) << AllErrors();
  SendPlayerAway();
  Steps(3);
  EXPECT_EQ(toad->_state, TS::SWIMMING);
  EXPECT_EQ(Plays(141), 0);  // within half a second of the room's load
  // Held deep under the lid: at 4 s it tries, and again each half second, and keeps swimming.
  Seconds(4.1f);
  EXPECT_GE(toad->_percent_submersed_in_water, 0.9f);
  EXPECT_EQ(toad->_state, TS::SWIMMING);
  EXPECT_GT(toad->_wait_time, 3.5f);
  EXPECT_LT(toad->_wait_time, 3.7f);
  Seconds(0.5f);
  EXPECT_EQ(toad->_state, TS::SWIMMING);
  EXPECT_LT(toad->_wait_time, 3.7f);
}

TEST_F(ToadTest, InOpenWaterItBobsUpAndLeapsOutAfterFourSecondsAndCannotSwimForHalfASecond) {
  GreenToadLogic* toad = OpenPool("type=q1_toad", 25, 11, false);
  ASSERT_NE(toad, nullptr) << AllErrors();
  SendPlayerAway();
  Seconds(3.9f);
  EXPECT_EQ(toad->_state, TS::SWIMMING);
  EXPECT_LT(toad->_percent_submersed_in_water, 0.9f);  // it floats at about half depth
  ASSERT_TRUE(StepUntil([&] { return toad->_state == TS::JUMPING; }, 20));
  EXPECT_TRUE(toad->_is_shaking);                             // the high hop
  EXPECT_NEAR(toad->_velocity.y, 14.5f - 38 * 0.02f, 1e-3f);  // the leap, then one step of gravity
  EXPECT_FLOAT_EQ(toad->_last_time_out_of_water, eng::time().time);
  // Just out of the water it does not swim, even while in it; half a second later it does.
  toad->transform().SetPosition({25, 117, 0});
  toad->_GoToState(TS::HURT);
  Steps(10);
  EXPECT_NE(toad->_state, TS::SWIMMING);
  ASSERT_TRUE(StepUntil([&] { return toad->_state == TS::SWIMMING; }, 30));
  EXPECT_GT(eng::time().time - toad->_last_time_out_of_water, 0.5f);
}

TEST_F(ToadTest, TheInvisibleToadShowsItselfWhenHitAndFadesAgainInAbout67Steps) {
  ASSERT_TRUE(OpenRoom("toads", Foe("type=q1_invisi_toad", 10, 11))) << AllErrors();
  GreenToadLogic* toad = Only<GreenToadLogic>();
  ASSERT_NE(toad, nullptr) << AllErrors();
  SendPlayerAway();
  Steps(10);
  EXPECT_FLOAT_EQ(toad->_sprite->color().a, 0.f);
  Hit(toad, 5);
  const float shown = toad->_sprite->color().a;
  EXPECT_GT(shown, 0.95f);
  int steps = 0;
  while (toad->_sprite->color().a > 0 && steps < 100) {
    Steps(1);
    ++steps;
  }
  EXPECT_NEAR(steps, shown / 0.015f, 1.5f);
}

TEST_F(ToadTest, AFlatLeapThatStrikesThePlayerSwitchesTheSlamOffButAHeavySlamStaysOn) {
  struct Case {
    std::string type;
    bool slam_stays;
  };
  for (const Case& c : {Case{"q1_toad", false}, Case{"q1_rock_toad", true}}) {
    ASSERT_TRUE(OpenRoom("toads", Foe("type=" + c.type + ";initial_behavior=aggroed;face_right", 10, 11)))
        << AllErrors();
    GreenToadLogic* toad = Only<GreenToadLogic>();
    ASSERT_NE(toad, nullptr) << AllErrors();
    ParkPlayer({13, 116.5f, 0});
    toad->_is_shaking = false;
    toad->_GoToState(TS::JUMPING);  // the flat leap
    EXPECT_FLOAT_EQ(toad->_velocity.x, 9.f);
    ASSERT_TRUE(toad->_hitbox->gameObject()->activeSelf());
    bool struck = false;
    for (int i = 0; i < 20 && toad->_state == TS::JUMPING; ++i) {
      Steps(1);
      if (toad->_state == TS::JUMPING && !toad->_hitbox->gameObject()->activeSelf()) struck = true;
    }
    EXPECT_EQ(struck, !c.slam_stays) << c.type;
  }
}

}  // namespace
}  // namespace groundfoes
