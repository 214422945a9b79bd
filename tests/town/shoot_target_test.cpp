// Shooting-gallery targets: the move list, the hit's score and sound, the smash and the set-up's
// errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attack_records.h"
#include "engine/render/renderer.h"
#include "tests/support/sfx_record.h"
#include "tests/town/town_fixture.h"
#include "town/shoot_target_logic.h"
#include "town/town_content.h"
#include "ui/game_board_logic.h"

namespace qmtest {
namespace {

using TS = ShootTargetLogic::TARGET_STATES;

// Sets up shooting-gallery targets from argument lists and checks how they move, take hits and
// leave. Target spawns one from the object pool and hands it its move list, which starts running
// during the set-up itself. Hit builds the attack that ReceiveAttackResult judges, and the outcome
// is read from the shared game board, the recorded sounds and the target's current state function.
// Score and combo live on the board, not on the target, so they carry over from one target to the
// next within a test.
class ShootTargetTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    RegisterTownContent(E(), kinds_);
    board_ = E().CreateObject("GameBoard")->AddComponent<GameBoardLogic>();
    QM2::game_board = board_;
    E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  }
  void TearDown() override {
    // Both globals are cleared before the base class tears down, so neither is left referring to
    // this test's objects.
    QM2::game_board = nullptr;
    QM2::sound_g = nullptr;
    TownTest::TearDown();
  }
  // The move list alternates points and pauses in seconds, separated by "!": "vec3(0/0/0)!0.5"
  // means start at the origin and wait half a second. The fixed "DOWN" is the direction in which
  // the target leaves after a hit.
  ShootTargetLogic* Target(const std::string& type, const std::string& speed, const std::string& moves) {
    auto* t = E().pools().Spawn(ShootTargetLogic::kTemplate, {0, 0, 0})->GetComponent<ShootTargetLogic>();
    const std::vector<std::string> args{"SPAWN_target", type, speed, "DOWN", moves};
    t->GIS_InitializeTarget(args);
    return t;
  }
  // The default knock-back of 2 is far too weak to smash a target, so a plain Hit tests the
  // ordinary case.
  static Hurtbox_AttackResult Hit(Hitbox_ATK_EFFECT effect = Hitbox_ATK_EFFECT::PHYSICAL,
                                  eng::Vec2 kb = {2, 0}) {
    Hurtbox_AttackResult r;
    r.atk_effect1 = effect;
    r.knock_back = kb;
    return r;
  }
  // The last uncommon sound played at a target.
  static SfxPlay LastUncommon() {
    // Later matches overwrite earlier ones; with no match the result is a default SfxPlay.
    SfxPlay last;
    for (const SfxPlay& p : SfxPlays())
      if (!p.common && !p.global) last = p;
    return last;
  }
  EnemyKinds kinds_;
  GameBoardLogic* board_ = nullptr;
};

TEST_F(ShootTargetTest, TheMoveListPlacesPausesMovesAndRecyclesTheTarget) {
  ShootTargetLogic* only_start = Target("DUMMY", "4", "vec3(3/2/0)");
  // A list with only a starting point is used up during the set-up, so the target is placed and
  // recycled before any step.
  EXPECT_TRUE(only_start->IsRecycled());
  EXPECT_EQ(only_start->transform().position(), (eng::Vec3{3, 2, 0}));

  ShootTargetLogic* paused = Target("POOKI", "4", "vec3(0/0/0)!0.5");
  EXPECT_EQ(paused->StateFn, &ShootTargetLogic::_STATE_TargetWait);
  // The pause is stored as a negative number. Half a second is 25 steps, and the checks after 24
  // and 26 steps bracket it.
  EXPECT_FLOAT_EQ(paused->_wait_time, -0.5f);
  Steps(24);
  EXPECT_FALSE(paused->IsRecycled());
  Steps(2);
  EXPECT_TRUE(paused->IsRecycled());

  ShootTargetLogic* mover = Target("PERRO", "10", "vec3(0/0/0)!0!vec3(2/0/0)");
  Steps(5);  // the pause, then 0.2 units a step
  // The first of the five steps goes to the zero pause and the other four cover 4 × 0.2 = 0.8
  // units.
  EXPECT_NEAR(mover->transform().position().x, 0.8f, 1e-4);
  Steps(20);
  EXPECT_TRUE(mover->IsRecycled());
  EXPECT_NEAR(mover->transform().position().x, 2, 1e-4);

  // So slow that a step moves less than 0.01: it counts as arrived and goes on to the next pause.
  ShootTargetLogic* slow = Target("DUMMY", "0.1", "vec3(0/0/0)!0!vec3(5/0/0)!10");
  Steps(3);
  // Speed 0.1 gives 0.002 units a step, under the 0.01 limit, so the target moves on to index 3,
  // the pause of 10, while still near its start.
  EXPECT_EQ(slow->_move_index, 3);
  EXPECT_LT(slow->transform().position().x, 0.01f);
}

TEST_F(ShootTargetTest, GoodHitsRaiseTheBellsUntilTheNinthPlaysTheJingle) {
  for (int i = 1; i <= 9; ++i) {
    // The pause of 100 s keeps the target in place while it is hit. Each round needs a new one, as
    // a target scores only once.
    ShootTargetLogic* t = Target("DUMMY", "1", "vec3(0/0/0)!100");
    EXPECT_TRUE(t->ReceiveAttackResult(Hit()));
    EXPECT_EQ(board_->_score_value, 1000 * i);
    const SfxPlay s = LastUncommon();
    if (i < 9) {
      EXPECT_EQ(s.name, "target_hit_bells") << i;
      // The pitch rises with the combo, from 0.94 on the first hit to 1.22 on the eighth.
      EXPECT_NEAR(s.pitch, 0.9f + 0.04f * i, 1e-4) << i;
    } else {
      EXPECT_EQ(s.name, "target_jingle");
    }
  }
}

TEST_F(ShootTargetTest, AQueenHitCostsFiveHundredNotBelowZeroAndEndsTheCombo) {
  // Puts 300 points and a combo of 1 on the board, so that the queen's 500 would lead to -200 and
  // the floor at zero comes into play.
  board_->ScoreAdd(300, true);
  ASSERT_EQ(board_->score_combo, 1);
  ShootTargetLogic* queen = Target("QUEEN", "1", "vec3(0/0/0)!100");
  EXPECT_TRUE(queen->ReceiveAttackResult(Hit()));
  EXPECT_EQ(board_->_score_value, 0);
  EXPECT_EQ(board_->score_combo, 0);
  EXPECT_EQ(LastUncommon().name, "error_buzzer");
  // A second hit while it slides away scores nothing.
  EXPECT_TRUE(queen->ReceiveAttackResult(Hit()));
  EXPECT_EQ(board_->_score_value, 0);
}

TEST_F(ShootTargetTest, ABombBreaksThePictureAndTheTargetStillSlidesAway) {
  ShootTargetLogic* t = Target("POOKI", "1", "vec3(0/5/0)!100");
  EXPECT_TRUE(t->ReceiveAttackResult(Hit(Hitbox_ATK_EFFECT::BOMB)));
  // Only the picture is switched off; the target itself stays active to finish its exit.
  EXPECT_FALSE(t->_sprite->enabled());
  EXPECT_EQ(t->StateFn, &ShootTargetLogic::_STATE_TargetExit);
  Steps(50);  // still for a second
  EXPECT_NEAR(t->transform().position().y, 5, 1e-4);
  Steps(10);
  // Ten steps at 12 units a second come to about 2.4 units; asking for just over 1 leaves room for
  // the step on which the slide begins.
  EXPECT_LT(t->transform().position().y, 5 - 1);  // down at 12 units a second
  Steps(100);
  EXPECT_TRUE(t->IsRecycled());
  // A hard hit breaks it too; an ordinary one does not.
  ShootTargetLogic* hard = Target("DUMMY", "1", "vec3(0/0/0)!100");
  // The smash depends on the knock-back here: 16 breaks the picture, while 15 below does not.
  hard->ReceiveAttackResult(Hit(Hitbox_ATK_EFFECT::PHYSICAL, {16, 0}));
  EXPECT_FALSE(hard->_sprite->enabled());
  ShootTargetLogic* soft = Target("DUMMY", "1", "vec3(0/0/0)!100");
  soft->ReceiveAttackResult(Hit(Hitbox_ATK_EFFECT::PHYSICAL, {15, 0}));
  EXPECT_TRUE(soft->_sprite->enabled());
}

TEST_F(ShootTargetTest, AWindOnlyAttackPassesThrough) {
  ShootTargetLogic* t = Target("DUMMY", "1", "vec3(0/0/0)!100");
  // The false return tells the caller that the attack was not taken, and the target goes on
  // waiting as if nothing had happened.
  EXPECT_FALSE(t->ReceiveAttackResult(Hit(Hitbox_ATK_EFFECT::WIND_PUSH)));
  EXPECT_EQ(board_->_score_value, 0);
  EXPECT_EQ(t->StateFn, &ShootTargetLogic::_STATE_TargetWait);
}

TEST_F(ShootTargetTest, BadArgumentsStopTheSetUp) {
  auto* t = E().pools().Spawn(ShootTargetLogic::kTemplate, {0, 0, 0})->GetComponent<ShootTargetLogic>();
  // The list ends after the direction, so there is no move entry to read.
  const std::vector<std::string> no_moves{"SPAWN_target", "DUMMY", "2", "UP"};
  EXPECT_EQ(MessageOf([&] { t->GIS_InitializeTarget(no_moves); }),
            "Shooting Target object requires the 'move' parameter to be specified");
  const std::vector<std::string> bad_kind{"SPAWN_target", "GOBLIN", "2", "UP", "vec3(0/0/0)"};
  EXPECT_THROW(t->GIS_InitializeTarget(bad_kind), std::invalid_argument);
  // Leaving upward turns the stick over.
  const std::vector<std::string> up{"SPAWN_target", "DUMMY", "2", "UP", "vec3(0/0/0)!1"};
  // The same target takes a valid set-up after the two that failed, and its pause of 1 s keeps it
  // from being recycled before the check.
  t->GIS_InitializeTarget(up);
  EXPECT_FLOAT_EQ(t->_stick_transform->localScale().y, -1);
}

}  // namespace
}  // namespace qmtest
