// The enemy health bar as the spawn hub hands it out in a played room: its rest height and entrance
// by slot, the juicy refill, the chase of a heal, damage during a chase, the hit effects' tween
// budget and the exit back to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "ui/enemy_health_hud_logic.h"

namespace {

class EnemyHealthHudTest : public apptest::PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    ASSERT_TRUE(OpenObjects("bar_room", "")) << AllErrors();
    qmtest::ClearSfxPlays();
  }
  EnemyHealthHudLogic* Bar(int slot, float start, bool juicy, bool qm1, const std::string& color = "ff0000") {
    return dynamic_cast<EnemyHealthHudLogic*>(
        QM2::item_gen->GetEnemyHealthBar(slot, color, start, juicy, qm1));
  }
  // Frames of 0.02 s: one fixed step and one tween update each.
  void Steps(int n) { Frames(n, 0.02f); }
  static int Plays(const std::string& name) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += !p.common && p.name == name;
    return n;
  }
};

TEST_F(EnemyHealthHudTest, EachSlotRestsHigherAndEntersLongerAndOnlyTheCurrentLookSounds) {
  EnemyHealthHudLogic* first = Bar(0, 1, false, false);
  EnemyHealthHudLogic* second = Bar(1, 1, false, true, "ffffff");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->transform().parent(), &QM2::gui_camera->transform());
  EXPECT_FLOAT_EQ(first->_resting_y_pos, -11.f);
  EXPECT_FLOAT_EQ(second->_resting_y_pos, -9.9f);
  EXPECT_FLOAT_EQ(first->transform().localPosition().y, -16.f);  // starts 5 below its rest
  // The looks: gauge over frame now, frame over gauge in the first-generation look.
  EXPECT_GT(first->_bar_graphic->sortingOrder(), first->_holder_graphic->sortingOrder());
  EXPECT_LT(second->_bar_graphic->sortingOrder(), second->_holder_graphic->sortingOrder());
  EXPECT_EQ(first->_bar_graphic_transform->localPosition().x, -6.094f);
  EXPECT_EQ(second->_bar_graphic_transform->localPosition().x, -5.125f);

  Steps(26);  // 0.52 s: slot 0 is up, slot 1 (0.6 s) not yet
  EXPECT_FLOAT_EQ(first->transform().localPosition().y, -11.f);
  EXPECT_LT(second->transform().localPosition().y, -9.9f);
  EXPECT_EQ(first->_bar_graphic->color(), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(Plays("health_bar_entrance"), 1);
  Steps(5);
  EXPECT_FLOAT_EQ(second->transform().localPosition().y, -9.9f);
  EXPECT_EQ(second->_holder_graphic->color(), eng::Color::White());
  EXPECT_EQ(Plays("health_bar_entrance"), 1);  // the first-generation look enters silently
}

TEST_F(EnemyHealthHudTest, TheJuicyGaugeStaysEmptyHalfASecondAfterTheSlideThenRefillsOverASecond) {
  EnemyHealthHudLogic* bar = Bar(0, 0.8f, true, false);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GaugeFill(), 0.f);
  Steps(49);  // 0.98 s: the slide (0.5 s) is over, the gauge still empty
  EXPECT_EQ(bar->GaugeFill(), 0.f);
  EXPECT_EQ(Plays("health_bar_refill"), 0);
  Steps(2);
  EXPECT_EQ(Plays("health_bar_refill"), 1);
  Steps(24);  // about half the refill
  EXPECT_NEAR(bar->GaugeFill(), 0.4f, 0.03f);
  Steps(30);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.8f);
  EXPECT_EQ(Plays("health_bar_refill"), 1);
}

TEST_F(EnemyHealthHudTest, AHealIsChasedByATenthOfTheGapAndDamageShowsAtOnce) {
  EnemyHealthHudLogic* bar = Bar(0, 1, false, false);
  ASSERT_NE(bar, nullptr);
  bar->UpdateHealth(50, 100, false);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.5f);  // a fall at once
  EXPECT_FALSE(bar->_chase_mode);
  bar->UpdateHealth(100, 100, false);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.5f);  // a rise waits for the chase
  EXPECT_TRUE(bar->_chase_mode);
  Steps(1);
  EXPECT_NEAR(bar->GaugeFill(), 0.55f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(bar->GaugeFill(), 0.595f, 1e-5f);
  // The gap shrinks by 0.9 a step; once a tenth of it is below 0.001 the gauge snaps.
  Steps(34);
  EXPECT_LT(bar->GaugeFill(), 1.f);
  EXPECT_TRUE(bar->_chase_mode);
  Steps(3);
  EXPECT_EQ(bar->GaugeFill(), 1.f);
  EXPECT_FALSE(bar->_chase_mode);

  // Damage during a chase ends it and sets the gauge.
  bar->UpdateHealth(20, 100, false);
  bar->UpdateHealth(90, 100, false);
  Steps(3);
  ASSERT_TRUE(bar->_chase_mode);
  bar->UpdateHealth(10, 100, false);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.1f);
  EXPECT_FALSE(bar->_chase_mode);
  Steps(5);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.1f);
  bar->UpdateHealth(-5, 100, false);  // below nothing: empty
  EXPECT_EQ(bar->GaugeFill(), 0.f);
}

TEST_F(EnemyHealthHudTest, HitEffectsPauseAtOneHundredFiftyTweensButTheValueStillShows) {
  EnemyHealthHudLogic* bar = Bar(0, 1, false, false);
  ASSERT_NE(bar, nullptr);
  Steps(30);
  const int idle = QM2::juicer->ActiveSlaves();
  eng::Tweens& tw = E().tweens();
  std::vector<eng::TweenId> busy;
  while (tw.RunningMeasure() < EnemyHealthHudLogic::kTweenBudget)
    busy.push_back(tw.Value(0.f, 1.f, 100.f, [](float) {}));
  bar->UpdateHealth(30, 100, true);
  EXPECT_EQ(QM2::juicer->ActiveSlaves(), idle);
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.3f);
  EXPECT_EQ(bar->_bar_graphic->color(), (eng::Color{1, 0, 0, 1}));
  for (eng::TweenId id : busy) tw.Cancel(id);
  Steps(1);
  bar->UpdateHealth(20, 100, true);
  EXPECT_EQ(QM2::juicer->ActiveSlaves(), idle + 3);  // frame shake, gauge shake, flash
  EXPECT_FLOAT_EQ(bar->GaugeFill(), 0.2f);
  bool yellow = false;  // the flash alternates yellow and red
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    const eng::Color c = bar->_bar_graphic->color();
    yellow = yellow || (c.r == 1 && c.g > 0.9f && c.b < 0.1f);
  }
  EXPECT_TRUE(yellow);
  Steps(20);
  EXPECT_EQ(bar->_bar_graphic->color(), (eng::Color{1, 0, 0, 1}));  // back to red
}

TEST_F(EnemyHealthHudTest, TheExitSlidesDownAndHandsTheBarBack) {
  EnemyHealthHudLogic* bar = Bar(0, 1, false, false);
  ASSERT_NE(bar, nullptr);
  Steps(30);
  bar->Exit();
  Steps(12);
  EXPECT_LT(bar->transform().localPosition().y, -11.f);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  Steps(15);
  EXPECT_TRUE(E().pools().IsRecycled(bar->gameObject()));
  EXPECT_EQ(bar->transform().parent(), nullptr);
  // The pool hands it out afresh.
  EnemyHealthHudLogic* again = Bar(1, 0.5f, false, false);
  EXPECT_EQ(again, bar);
  EXPECT_FLOAT_EQ(again->GaugeFill(), 0.5f);
  EXPECT_FLOAT_EQ(again->_resting_y_pos, -9.9f);
}

}  // namespace
