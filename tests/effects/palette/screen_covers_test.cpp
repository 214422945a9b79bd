// The screen covers: bars on real time, the haze on game time, the menu player sprite.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/screen_covers_logic.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace {

class ScreenCoversTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The hub is shared state that outlives a test, so it is reset before the scene is built, and
    // again in TearDown before the engine goes down.
    qmtest::ResetHub();
    E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    covers = E().CreateObject("ScreenCovers")->AddComponent<ScreenCoversLogic>();
  }
  void TearDown() override {
    qmtest::ResetHub();
    EngineTest::TearDown();
  }
  ScreenCoversLogic* covers = nullptr;
};

TEST_F(ScreenCoversTest, TheCoversStartClosedAndStretchOnlyOnATallScreen) {
  // A height scale of 0 is a closed bar; the width scale of 60 is the same closed or open.
  EXPECT_EQ(covers->_top_bar_transform->localScale(), eng::Vec3(60, 0, 1));
  EXPECT_EQ(covers->_bottom_bar_sprite->color(), eng::Color(0, 0, 0, 180.f / 255.f));
  EXPECT_FALSE(covers->_menu_vizu_sprite->gameObject()->activeSelf());
  EXPECT_EQ(covers->transform().localScale(), eng::Vec3(1, 1, 1));  // 1920 x 1080
  E().screen().SetSize(1024, 768);
  auto* tall = E().CreateObject("TallCovers")->AddComponent<ScreenCoversLogic>();
  // The stretch is the screen's height to width divided by 9/16: 0.75 x 16/9 = 1.333. At 1920 x
  // 1080 the same sum gives 1.
  EXPECT_NEAR(tall->transform().localScale().y, 768.f / 1024.f * 16.f / 9.f, 1e-5f);
}

TEST_F(ScreenCoversTest, BarsMoveOnRealTimeWhileTheGameIsPaused) {
  E().time().timeScale = 0.f;
  covers->BlackBarsMove(0.2f, 0.5f, 0.8f, eng::Ease::Linear);
  // The opacity is in place before any frame has run: 0.8 x 255 = 204. Only the height is
  // animated.
  EXPECT_EQ(covers->_top_bar_sprite->color(), eng::Color(0, 0, 0, 204.f / 255.f));
  Frames(15);
  // 15 frames are 0.25 s, half of the 0.5 s move, so a linear ease stands at half of the final
  // 2.4.
  EXPECT_NEAR(covers->_top_bar_transform->localScale().y, 1.2f, 0.05f);
  // With these the move has had 31 frames, one more than 0.5 s needs, so the final height can be
  // compared exactly.
  Frames(16);
  EXPECT_FLOAT_EQ(covers->_top_bar_transform->localScale().y, 2.4f);
  EXPECT_EQ(covers->_bottom_bar_transform->localScale(), eng::Vec3(60, 2.4f, 1));
  // Cancelling the bars leaves a haze running.
  E().time().timeScale = 1.f;
  covers->HazeScreen("ffffff", 1.f, 0.5f, 1.f);
  covers->BlackBarsMove(1.f, 1.f, 1.f, eng::Ease::Linear);
  Frames(6);
  covers->CancelBlackBars();
  EXPECT_FLOAT_EQ(covers->CoverageRatio(), 0.f);
  // Further frames show that no bar movement is left that would write a new height after the
  // cancel.
  Frames(6);
  EXPECT_FLOAT_EQ(covers->CoverageRatio(), 0.f);
  EXPECT_GT(covers->HazeColor().a, 0.f);
}

TEST_F(ScreenCoversTest, AHazeFadesInHoldsAndFadesOutAndANewOneStartsWhereTheOldStopped) {
  covers->HazeScreen("ff8000", 1.f, 0.5f, 1.f);
  // The frames trace the whole haze: full at 0.5 s, still full at 2 s, half faded at 2.25 s and
  // clear after 2.5 s.
  Frames(30);  // 0.5 s
  EXPECT_EQ(covers->HazeColor(), GL::C_HexToColor("ff8000", 255));
  Frames(90);  // 2 s: the fade out begins
  EXPECT_EQ(covers->HazeColor(), GL::C_HexToColor("ff8000", 255));
  Frames(15);
  EXPECT_NEAR(covers->HazeColor().a, 0.5f, 0.05f);
  Frames(16);  // past 2.5 s
  EXPECT_EQ(covers->HazeColor(), eng::Color::Clear());

  covers->HazeScreen("ffffff", 1.f, 1.f, 0.f);
  Frames(30);  // half way in
  const eng::Color now = covers->HazeColor();
  covers->HazeScreen("0000ff", 1.f, 1.f, 0.f);
  Frames(1);
  const eng::Color next = covers->HazeColor();
  // After half of a 1 s fade the first haze is only partly opaque. One frame into the second, the
  // colour may differ from that by a single frame's change, hence the tolerance of 0.05.
  EXPECT_NEAR(next.r, now.r, 0.05f);  // from the current colour, not from clear
  EXPECT_NEAR(next.a, now.a, 0.05f);
  covers->CancelHazeScreen();
  EXPECT_EQ(covers->HazeColor(), eng::Color::Clear());
  // Two seconds are enough for a fade that had survived the cancel to show itself.
  Frames(120);
  EXPECT_EQ(covers->HazeColor(), eng::Color::Clear());  // nothing of either haze is left
  // A colour text of four digits is rejected with an exception, not drawn as some default colour.
  EXPECT_THROW(covers->HazeScreen("ff00", 1.f, 1.f, 0.f), std::invalid_argument);
}

TEST_F(ScreenCoversTest, TheMenuPlayerSpriteShowsShakesOnItsEventAndFadesOut) {
  covers->AnimateMenuVizu(ScreenCoversLogic::MENU_VIZU_ACTION::SHOW_VIZU_FALLING);
  eng::Transform& t = covers->_menu_vizu_sprite->transform();
  EXPECT_TRUE(t.object()->activeSelf());
  EXPECT_EQ(covers->_menu_vizu_sprite->color(), eng::Color::White());
  // Neither event number 1 nor the text "0" starts the shake; only the number 0 does, so the
  // sprite is still at its origin three frames later.
  covers->InformEvent(1);  // nothing
  covers->InformStringEvent("0");
  Frames(3);
  EXPECT_EQ(t.localPosition(), eng::Vec3{});
  covers->InformEvent(0);
  Frames(6);
  EXPECT_NE(t.localPosition(), eng::Vec3(0, -6, 0));
  Frames(30);
  // Once the shake is over, 36 frames after the event, the sprite rests exactly at y = -6, without
  // a remainder of the shake.
  EXPECT_EQ(t.localPosition(), eng::Vec3(0, -6, 0));
  covers->AnimateMenuVizu(ScreenCoversLogic::MENU_VIZU_ACTION::FADE_VIZU_OUT);
  Frames(15);
  EXPECT_TRUE(t.object()->activeSelf());
  EXPECT_LT(covers->_menu_vizu_sprite->color().a, 1.f);
  Frames(20);
  // The object stays active while it fades, as checked after 15 frames, and is switched off by the
  // 35th.
  EXPECT_FALSE(t.object()->activeSelf());
}

}  // namespace
