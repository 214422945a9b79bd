// The hearts and the stamina bar in the HUD demo room: the number tween and its colour, the heart's
// size and beat, the low-health alarm, the stamina fill and shadow, the flashes and the placement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/gl.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/rect_transform.h"
#include "port/aspect_adjuster.h"
#include "tests/app/hud_fixture.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"

namespace apptest {
namespace {

// Calls the J_ entry points of the live heart and stamina objects, lets simulated frames pass,
// then reads back their text, scales, colours and positions and the recorded sounds. Health()
// waits for the number to settle, so tests that need the middle of a count or the alarm's exact
// timing call J_UpdateHealth themselves. The alarm goes on sounding after such a call. Tests that
// count its sounds therefore clear the record first and cancel an alarm that is still running.
class HeartsTest : public HudRoomTest {
 protected:
  HeartHudLogic& Hearts() { return *QM2::hud_heart; }
  StaminaHudLogic& Bar() { return *QM2::hud_stamina; }
  // Shows a value and lets the number tween finish.
  void Health(int hp, int max, bool from_file_open = false) {
    Hearts().J_UpdateHealth(hp, max, false, from_file_open);
    // The alarm's first sound falls inside this wait, its second, 1.25 s later, does not.
    Seconds(0.3f);
  }
  std::vector<float> AlarmVolumes() {
    std::vector<float> v;
    for (const qmtest::SfxPlay& p : Plays(0)) v.push_back(p.volume);
    return v;
  }
};

TEST_F(HeartsTest, TheNumberCountsToTheNewValueAndTurnsBlueWhenFull) {
  Seconds(0.3f);
  EXPECT_EQ(Hearts().hp_display->text(), "30");  // a new game's health
  Hearts().J_UpdateHealth(40, 40, false, false);
  Seconds(0.1f);
  // Six frames in, a third of the time Health() allows, so the text must lie strictly between the
  // old and new values.
  const int midway = std::stoi(Hearts().hp_display->text());
  EXPECT_GT(midway, 30);  // counting up from the number shown
  EXPECT_LT(midway, 40);
  Seconds(0.2f);
  EXPECT_EQ(Hearts().hp_display->text(), "40");
  const eng::Color blue = Hearts().hp_display->color();
  EXPECT_NEAR(blue.r, GL::color_UI_blue.r, 1e-3f);
  EXPECT_NEAR(blue.g, GL::color_UI_blue.g, 1e-3f);
  EXPECT_NEAR(blue.b, GL::color_UI_blue.b, 1e-3f);
  // One point below the maximum is enough to lose the blue.
  Health(39, 40);
  EXPECT_EQ(Hearts().hp_display->color(), eng::Color::White());
}

TEST_F(HeartsTest, FallingIntoDangerSoundsTheAlarmSixTimesFading) {
  Health(12, 40);
  qmtest::ClearSfxPlays();
  Hearts().J_UpdateHealth(9, 40, false, false);
  Frames(1);
  ASSERT_EQ(AlarmVolumes().size(), 1u);
  Seconds(1.2f);
  EXPECT_EQ(AlarmVolumes().size(), 1u);  // 1.25 s apart
  // The first sound was 73 frames ago and the gap is 75 frames, so these six frames take it
  // across.
  Seconds(0.1f);
  EXPECT_EQ(AlarmVolumes().size(), 2u);
  Seconds(6.f);
  // Each sound is 0.15 quieter than the one before: 1 - 5 x 0.15 = 0.25 for the sixth.
  const std::vector<float> want{1.f, 0.85f, 0.7f, 0.55f, 0.4f, 0.25f};
  const std::vector<float> got = AlarmVolumes();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << i;
  // The counter holds the sounds still to come; the sixth fell at about 6.25 s, so none are left
  // after 7.3 s.
  EXPECT_EQ(Hearts()._heart_sound_counter, 0);
}

TEST_F(HeartsTest, RisingOutOfDangerStopsTheAlarmRisingWithinItDoesNot) {
  const struct {
    int rise_to;
    bool stops;
  } cases[] = {{11, true}, {9, false}};
  for (const auto& c : cases) {
    // Leaving danger first makes the drop to 5 a new fall, so each case begins with a fresh alarm.
    Health(20, 40);
    Health(5, 40);
    ASSERT_GT(Hearts()._heart_sound_counter, 0);
    Health(c.rise_to, 40);
    EXPECT_EQ(Hearts()._heart_sound_counter == 0, c.stops) << c.rise_to;
    Hearts().ForceCancelBlareSfx();
  }
  // opening a file in danger starts it though nothing fell
  Health(3, 40);
  // Silences whatever the drop to 3 started, so the sound counted below can only come from the
  // file-open call at unchanged health.
  Hearts().ForceCancelBlareSfx();
  qmtest::ClearSfxPlays();
  Health(3, 40, true);
  EXPECT_EQ(AlarmVolumes().size(), 1u);
  EXPECT_EQ(Hearts()._heart_sound_counter, 5);
  Hearts().ForceCancelBlareSfx();
  // Longer than the 1.25 s gap, so a second sound would have been recorded by now.
  Seconds(2.f);
  EXPECT_EQ(AlarmVolumes().size(), 1u);  // cancelled
}

TEST_F(HeartsTest, TheHeartShrinksWithHealthAndBeatsFaster) {
  Health(4, 100);
  // In plain proportion 4 of 100 would give 0.04; the heart stays larger than that.
  EXPECT_FLOAT_EQ(Hearts()._prev_heart_scale, 0.2f);
  EXPECT_FLOAT_EQ(Hearts()._heart_beat_time, 0.3f);
  // beats: the heart's x scale rises above its size at each beat's start
  int beats = 0;
  bool in_beat = false;
  for (int f = 0; f < 120; ++f) {  // 2 s
    Frames(1);
    // The small margin over the resting 0.2 keeps rounding from counting as a beat, and in_beat
    // counts a beat once however many frames it lasts.
    const bool above = Hearts()._heart_graphic_transform->localScale().x > 0.2001f;
    if (above && !in_beat) ++beats;
    in_beat = above;
  }
  // 2 s / 0.3 s is 6.7, so the phase at the start decides between six and seven.
  EXPECT_GE(beats, 6);
  EXPECT_LE(beats, 7);
  Health(100, 100);
  EXPECT_FLOAT_EQ(Hearts()._prev_heart_scale, 1.f);
  EXPECT_FLOAT_EQ(Hearts()._heart_beat_time, 1.1f);
}

TEST_F(HeartsTest, StaminaFillFollowsQuicklyAndTheShadowSlowly) {
  Bar().J_InitializeStaminaHud(100);
  // A stamina point is 0.02 units long, so 100 gives 2; the background adds a fixed 0.24914.
  EXPECT_NEAR(Bar().BackgroundWidth(), 2.f + 0.24914f, 1e-5f);
  EXPECT_FLOAT_EQ(Bar().FillScale(), 2.f);
  Bar().J_SetCurrentStamina(40);
  float shadow = Bar().ShadowScale();
  for (int step = 0; step < 5; ++step) {
    const float fill_before = Bar().FillScale();
    // Stepped by hand, with no frames running, so exactly one step lies between the readings.
    Bar().FixedUpdate();  // one fixed step
    // Each step covers 80% of the way left to 0.8: 2, 1.04, 0.848, 0.8096 and so on.
    EXPECT_NEAR(Bar().FillScale(), fill_before + (0.8f - fill_before) * 0.8f, 1e-5f);
    // The shadow moves 1% towards the fill already updated in this step, first from 2 to 1.9904.
    EXPECT_NEAR(Bar().ShadowScale(), shadow + (Bar().FillScale() - shadow) * 0.01f, 1e-5f);
    shadow = Bar().ShadowScale();
  }
  EXPECT_NEAR(Bar().FillScale(), 0.8f, 0.001f);
  EXPECT_GT(Bar().ShadowScale(), 1.8f);
  // a refill: once the fill is longer the shadow jumps up with it
  Bar().J_SetCurrentStamina(100);
  // The fill goes from 0.8 to 1.76, still under the shadow's 1.94, then to 1.95, which overtakes
  // it; the third step shows they stay together.
  for (int step = 0; step < 3; ++step) Bar().FixedUpdate();
  EXPECT_FLOAT_EQ(Bar().ShadowScale(), Bar().FillScale());
  // Negative stamina is held at an empty bar, and the goal changes without waiting for a step.
  Bar().J_SetCurrentStamina(-20);
  EXPECT_FLOAT_EQ(Bar()._main_bar_goal_x_scale, 0.f);
}

TEST_F(HeartsTest, TwoFailureFlashesCloseTogetherFlashOnce) {
  Seconds(0.6f);
  Bar().J_FlashStaminaBar();
  Seconds(0.3f);
  Bar().J_FlashStaminaBar();
  EXPECT_EQ(Plays(115).size(), 1u);
  // Now 0.6 s after the flash that sounded; the ignored call in between did not push the next one
  // back this far.
  Seconds(0.3f);
  Bar().J_FlashStaminaBar();
  EXPECT_EQ(Plays(115).size(), 2u);
}

TEST_F(HeartsTest, TheCelebrationsPlayTheirSoundsAndLockPausing) {
  Hearts().J_UpgradeFX();
  EXPECT_EQ(Plays(185).size(), 1u);
  EXPECT_FALSE(QM2::director->player_can_pause);
  Seconds(4.f);
  EXPECT_TRUE(QM2::director->player_can_pause);
  EXPECT_NEAR(Hearts().root->transform().localScale().x, 1.5f, 1e-3f);  // back at its resting size
  EXPECT_EQ(Hearts()._heart_graphic->color(), Hearts()._heart_sprite_color);

  // The maximum must be raised before the celebration, which grows the background to it: 150 x
  // 0.02 = 3.
  QM2::services.player_vitals->SetMaxStamina(150.f);
  Bar().J_UpgradeFX();
  EXPECT_EQ(Plays(187).size(), 1u);
  Seconds(0.6f);  // the background grows to the new maximum over 0.5 s
  EXPECT_NEAR(Bar().BackgroundWidth(), 3.f + 0.24914f, 1e-4f);
}

TEST_F(HeartsTest, TopLeftPiecesStandAtTheirCorners) {
  // Viewport (0, 1) is the top left; measuring from it keeps the expected offsets independent of
  // where the camera stands.
  eng::Vec3 corner = QM2::gui_camera->ViewportToWorldPoint({0, 1, 0});
  corner.z = 0;
  AspectAdjuster* aspect = AspectAdjuster::Instance();
  ASSERT_NE(aspect, nullptr);
  const struct {
    AspectAdjuster::FixType fit;
    bool on_screen;
    eng::Vec2 heart, stamina;
  } cases[] = {
      {AspectAdjuster::FixType::NoNeedFix, true, {4.200001f, -1.1000004f}, {7.6000004f, -1.1000004f}},
      {AspectAdjuster::FixType::PillarFix, true, {6.5f, -1.1000004f}, {10.42f, -1.1000004f}},
      {AspectAdjuster::FixType::NoNeedFix, false, {4.200001f, 8.549999f}, {7.6000004f, 8.f}},
  };
  for (const auto& c : cases) {
    aspect->fixType = c.fit;
    for (auto* bars : {&aspect->pillarBox, &aspect->letterBox})  // the bars of a fit are shown
      for (eng::RectTransform* bar : *bars) bar->object()->SetActive(true);
    // Positions are read with no frame in between, so OnScreen must place the pieces at once; off
    // screen they sit above the top edge with x unchanged.
    Hearts().OnScreen(c.on_screen);
    Bar().OnScreen(c.on_screen);
    const eng::Vec3 h = Hearts().root->transform().position(), s = Bar().root->transform().position();
    EXPECT_NEAR(h.x - corner.x, c.heart.x, 1e-3f);
    EXPECT_NEAR(h.y - corner.y, c.heart.y, 1e-3f);
    EXPECT_NEAR(s.x - corner.x, c.stamina.x, 1e-3f);
    EXPECT_NEAR(s.y - corner.y, c.stamina.y, 1e-3f);
  }
}

}  // namespace
}  // namespace apptest
