// The reel game: grace before the player tires, the section's width, reversals and the ring's
// turn-over.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "tests/town/town_fixture.h"
#include "town/fishing_game_logic.h"

namespace qmtest {
namespace {

using SW = FishingGameLogic::SECTION_WIDTH;

class FishingGameTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    game_ = E().CreateObject("FishingGame")->AddComponent<FishingGameLogic>();
    Steps(1);  // hidden at the start
    control_.stick_tracked = true;
    angler_->on.insert(VIZU_QUERY_STATUS::IS_FISHING_FIGHTING);
  }
  // Puts the arrow (and the stick) at the section's angle plus the offset.
  void Aim(float offset) {
    const float a = game_->SectionAngle() + offset;
    control_.stick_angle = a;
    game_->arrow_transform->SetLocalEulerAngles({0, 0, a});
  }
  // One fighting step: the game's own step, then the fish's query.
  bool Fight(float offset) {
    Aim(offset);
    Steps(1);
    Aim(offset);
    return game_->QueryReelingStatus();
  }
  int Depleted() const { return angler_->Count(VIZU_CMD::FISHING_DEPLETED_STAMINA); }
  FishingGameLogic* game_ = nullptr;
};

TEST_F(FishingGameTest, ThePlayerTiresOnlyAfterTheFirstHalfSecondAndTheGraceQueries) {
  EXPECT_FALSE(game_->object()->activeSelf());
  game_->StartMiniGame(nullptr, false, 100, 0, 0, 0, 100, SW::DEGREES_45);
  EXPECT_TRUE(game_->object()->activeSelf());
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(Fight(90));  // 0.48 s outside
  EXPECT_EQ(Depleted(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Fight(90));
  EXPECT_GE(Depleted(), 4);
  // Reeling: the fish tires, one point a query.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Fight(0));
  EXPECT_FLOAT_EQ(game_->_curr_fish_stamina, 90);
  EXPECT_FALSE(game_->GameIsFinished());
  // Five grace queries after leaving the section.
  const int before = Depleted();
  for (int i = 0; i < 5; ++i) Fight(90);
  EXPECT_EQ(Depleted(), before);
  Fight(90);
  EXPECT_EQ(Depleted(), before + 1);
}

TEST_F(FishingGameTest, TheSectionAcceptsItsHalfWidthAndOneDegree) {
  struct Case {
    SW width;
    float inside, outside;
  };
  for (const Case& c : {Case{SW::DEGREES_90, 45.9f, 46.1f}, Case{SW::DEGREES_45, 23.4f, 23.6f},
                        Case{SW::DEGREES_22, 12.2f, 12.3f}, Case{SW::DEGREES_11, 6.6f, 6.65f},
                        Case{static_cast<SW>(7), 6.6f, 6.65f}}) {
    game_->StartMiniGame(nullptr, false, 100, 0, 0, 0, 100, c.width);
    EXPECT_TRUE(Fight(c.inside)) << static_cast<int>(c.width);
    EXPECT_TRUE(Fight(-c.inside)) << static_cast<int>(c.width);
    EXPECT_FALSE(Fight(c.outside)) << static_cast<int>(c.width);
  }
}

TEST_F(FishingGameTest, TheFishsStaminaStopsAtZero) {
  game_->StartMiniGame(nullptr, false, 3, 0, 0, 0, 100, SW::DEGREES_90);
  for (int i = 0; i < 5; ++i) Fight(0);
  EXPECT_FLOAT_EQ(game_->_curr_fish_stamina, 0);
  EXPECT_TRUE(game_->GameIsFinished());
}

TEST_F(FishingGameTest, AFishWithoutReversalChanceNeverReverses) {
  game_->StartMiniGame(nullptr, false, 1000, 60, 0, 3, 0.1f, SW::DEGREES_90);
  for (int i = 0; i < 200; ++i) Fight(0);
  EXPECT_EQ(game_->reversal_count, 0);
  EXPECT_FALSE(game_->_reversed_HUD);
}

TEST_F(FishingGameTest, AReversalJumpsHalfTheRingAndTurnsTheHudUnlessTheOptionIsOn) {
  for (const bool norm : {false, true}) {
    if (norm) angler_->on.insert(VIZU_QUERY_STATUS::ACCESS_FISHING_NORM);
    game_->reversal_count = 0;
    game_->StartMiniGame(nullptr, false, 1000, 0, 1, 0, 0.3f, SW::DEGREES_90);
    const float before = game_->_section_move_target;
    // Outside the section no reversal comes at a phase change (the grace count is low).
    for (int i = 0; i < 12; ++i) Fight(120);
    EXPECT_EQ(game_->reversal_count, 0);
    for (int i = 0; i < 8 && game_->reversal_count == 0; ++i) {
      Aim(0);
      Steps(1);
      if (game_->reversal_count == 0) game_->QueryReelingStatus();
    }
    ASSERT_EQ(game_->reversal_count, 1) << norm;
    EXPECT_FLOAT_EQ(game_->_section_move_target, before + 180);
    EXPECT_EQ(game_->_i_frames, 15);
    EXPECT_EQ(game_->_sudden_burst_frames, 15);
    EXPECT_TRUE(game_->_reversed_HUD);  // flips either way
    const float turned = std::fabs(eng::mathf::DeltaAngle(game_->reverse_group->localEulerAngles().z, 0));
    EXPECT_FLOAT_EQ(turned, norm ? 0.f : 180.f) << norm;
    // The burst moves the section up to 12 degrees a step toward the far side; 15 grace queries.
    const float a = game_->SectionAngle();
    const int depleted = Depleted();
    Fight(120);
    EXPECT_NEAR(std::fabs(eng::mathf::DeltaAngle(a, game_->SectionAngle())), 12.f, 0.01f);
    for (int i = 0; i < 14; ++i) Fight(120);
    EXPECT_EQ(Depleted(), depleted);
    Fight(120);
    EXPECT_EQ(Depleted(), depleted + 1);
    EXPECT_EQ(game_->reversal_count, 1);
  }
}

TEST_F(FishingGameTest, TheHudShrinksAwayOnceThePlayerStopsReeling) {
  game_->StartMiniGame(nullptr, false, 100, 0, 0, 0, 100, SW::DEGREES_90);
  Steps(12);
  EXPECT_FLOAT_EQ(game_->transform().localScale().x, 1.f);
  angler_->on.erase(VIZU_QUERY_STATUS::IS_FISHING_FIGHTING);
  Steps(12);
  EXPECT_FALSE(game_->object()->activeSelf());
  EXPECT_FALSE(game_->is_running);
}

}  // namespace
}  // namespace qmtest
