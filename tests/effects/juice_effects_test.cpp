// The juice effects: shake steps, wobble formulas, colour lerps and flashes (on sprites and palette
// tints), light effects, lingering emissions and the end states of the transform effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "tests/effects/juice_fixture.h"

namespace {

using Kind = JuiceSlaveLogic::TWEEN_KIND;
// J_ColorFlash is given no colour, so this is also the flash colour the test expects from it by
// default.
constexpr eng::Color kRed{1, 0, 0, 1};

// Starts effects through the juice engine and checks them in two ways: by running frames until the
// slave is free, or by calling a slave's tween method directly with a chosen value, which tests a
// formula without depending on frame times. Frames are a sixtieth of a second, so counts such as
// 70 for a one-second effect leave some slack for the end.
class JuiceEffectsTest : public qmtest::JuiceFixture {
 protected:
  void SetUp() override {
    JuiceFixture::SetUp();
    target = E().CreateObject("Target");
    sprite = E().CreateObject("Sprite")->AddComponent<eng::SpriteRenderer>();
  }
  // The slave the last call took (a fresh pool hands out slots in order).
  JuiceSlaveLogic* Last() {
    // The search moves its index one past where it started, so the slot before the index is the
    // one taken only if that first slot was free. Adding the pool size before the modulo keeps
    // index 0 valid: with 128 slaves, (0 + 127) % 128 gives slot 127.
    return juicer->_JSL_array[static_cast<size_t>((juicer->_curr_jsl_index + juicer->_MAX_NUM_JSLs - 1) %
                                                  juicer->_MAX_NUM_JSLs)];
  }
  // Runs frames until the effect ends, recording the target's local position whenever it changes.
  std::vector<eng::Vec3> PositionsUntilFree(JuiceSlaveLogic* slave) {
    // A step that lasts several frames is recorded once, so the list holds steps, not frames. The
    // limit of 600 frames ends the loop even if the slave never becomes free.
    std::vector<eng::Vec3> seen;
    for (int i = 0; i < 600 && !slave->ready_to_serve; ++i) {
      Frames(1);
      eng::Vec3 p = target->transform().localPosition();
      if (seen.empty() || seen.back() != p) seen.push_back(p);
    }
    return seen;
  }

  eng::Object* target = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
};

TEST_F(JuiceEffectsTest, AShakeStepsRoundItsFivePlacesAndEndsAtRestWhateverTheEasing) {
  const std::vector<eng::Vec3> cycle{{0.1f, 0, 0}, {-0.1f, 0, 0}, {0, 0.1f, 0}, {0, -0.1f, 0}, {0, 0, 0}};
  // OutBack overshoots its goal before settling, so the tween gets values outside its normal
  // range; the order of steps and the final rest must survive that.
  for (eng::Ease ease : {eng::Ease::Linear, eng::Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    juicer->J_ShakeZero(&target->transform(), 0.2f, 0.1f, ease, nullptr);
    JuiceSlaveLogic* slave = Last();
    EXPECT_EQ(slave->_wait_frames, 5);
    std::vector<eng::Vec3> seen = PositionsUntilFree(slave);
    // One entry more than the cycle proves that the shake goes on after its fifth place, the rest
    // position, instead of stopping there.
    ASSERT_GE(seen.size(), cycle.size() + 1);
    for (size_t i = 0; i < cycle.size(); ++i) {
      EXPECT_NEAR(seen[i].x, cycle[i].x, 1e-6f) << i;
      EXPECT_NEAR(seen[i].y, cycle[i].y, 1e-6f) << i;
    }
    EXPECT_EQ(seen.back(), eng::Vec3(0, 0, 0));
  }
}

TEST_F(JuiceEffectsTest, ShakeStepCountsAndSingleAxisSteps) {
  juicer->J_ShakeAdvanced(&target->transform(), {0, 0, 0}, 0.1f, 1.f, 0, false, eng::Ease::Linear, nullptr, 0,
                          true);
  // 2.5 is 0.1 s at 25 steps a second. The next call, which passes true for the flag after the
  // zero, gets 0.35 x 12.5 = 4.375.
  EXPECT_EQ(Last()->_wait_frames, 2);  // nearest(2.5): halves go to the even neighbour
  juicer->J_ShakeAdvanced(&target->transform(), {0, -6, 0}, 0.35f, 0.03125f, 0, true, eng::Ease::Linear,
                          nullptr, 0, true);
  JuiceSlaveLogic* slow = Last();
  EXPECT_EQ(slow->_wait_frames, 4);  // nearest(4.375)
  // x only and y only by k mod 3; a negative k leaves the rest position.
  struct Case {
    int axis;
    float t;
    eng::Vec3 expect;
  };
  // With 4 steps, t = 0.25 is k = 1 and t = 0.5 is k = 2. On a single axis k = 0 adds the stretch,
  // 1 subtracts it and 2 is the rest position (0, -6, 0) given in the call. With axis 0 a negative
  // k writes nothing at all, so the (5, 5, 5) placed beforehand stays.
  const Case cases[] = {{1, 0.f, {1, -6, 0}},  {1, 0.25f, {-1, -6, 0}}, {1, 0.5f, {0, -6, 0}},
                        {2, 0.f, {0, -5, 0}},  {2, 0.25f, {0, -7, 0}},  {2, -0.25f, {0, -6, 0}},
                        {0, -0.25f, {5, 5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis * 100 + static_cast<int>(c.t * 100));
    slow->_xy_orient = c.axis;
    slow->_stretch_amt = 1.f;
    target->transform().SetLocalPosition({5, 5, 5});
    // The slave remembers its last step in this field and skips a repeat. No case produces -2, so
    // each one is carried out, even the last, whose t equals that of the case before it.
    slow->_tween_end_time = -2.f;
    slow->__ShakeTween(c.t);
    EXPECT_EQ(target->transform().localPosition(), c.expect);
  }
  // The same t again changes nothing.
  target->transform().SetLocalPosition({5, 5, 5});
  slow->__ShakeTween(-0.25f);
  EXPECT_EQ(target->transform().localPosition(), eng::Vec3(5, 5, 5));
}

TEST_F(JuiceEffectsTest, TheScaleWobbleFollowsItsDecayingSine) {
  juicer->J_ScaleSineWobble(&target->transform(), 1.f, 0.1f, 2, eng::Ease::Linear, nullptr, 0.f);
  JuiceSlaveLogic* slave = Last();
  // Two wobbles count as 4 half waves. At 0.5 the sine is at its first peak and the decay has
  // taken 0.5 / 4 of it, so the change is 0.1 x 0.875 = 0.0875, added to x and taken from y.
  EXPECT_EQ(slave->_tween_end_time, 4.f);
  slave->__ScaleSineTween(0.5f);
  const eng::Vec3 s = target->transform().localScale();
  EXPECT_NEAR(s.x, 1.0875f, 1e-5f);
  EXPECT_NEAR(s.y, 0.9125f, 1e-5f);
  EXPECT_FLOAT_EQ(s.z, 1.f);
  Frames(70);
  EXPECT_NEAR(target->transform().localScale().x, 1.f, 1e-5f);
  EXPECT_NEAR(target->transform().localScale().y, 1.f, 1e-5f);
  EXPECT_TRUE(slave->ready_to_serve);
  // The advanced wobble runs from its offset, one axis, around its own base.
  juicer->J_ScaleSineWobbleAdvanced(&target->transform(), {2, 2, 1}, 1.f, 0.5f, 1, 1, false,
                                    eng::Ease::Linear, nullptr, 0.5f, 0.f);
  slave = Last();
  // The end moves with the offset: 2 x 1 + 0.5. At the offset itself nothing has decayed yet, so x
  // is 2 + 0.5 while y keeps its base of 2.
  EXPECT_EQ(slave->_tween_end_time, 2.5f);
  slave->__ScaleSineTween(0.5f);
  EXPECT_EQ(target->transform().localScale(), eng::Vec3(2.5f, 2, 1));
}

TEST_F(JuiceEffectsTest, RockingAndTurningTheirWays) {
  juicer->J_RotateSineWobbleAdvanced(&target->transform(), {0, 0, 30}, 1.f, 10.f, 1, true, false,
                                     eng::Ease::Linear, nullptr, 0.f);
  // Half a unit is the peak of the sine, so the full 10 degrees come off the base of 30.
  Last()->__RotateTween(0.5f);
  EXPECT_NEAR(target->transform().localEulerAngles().z, 20.f, 1e-4f);  // clockwise subtracts
  Frames(70);
  EXPECT_NEAR(target->transform().localEulerAngles().z, 30.f, 1e-4f);  // restored to the rest rotation
  juicer->J_RotateTween(&target->transform(), 90.f, {0, 0, 180}, 0.5f, eng::Ease::Linear, nullptr, true);
  Frames(40);
  EXPECT_NEAR(target->transform().localEulerAngles().z, -90.f, 1e-3f);  // turned clockwise
}

TEST_F(JuiceEffectsTest, StraightTweensEndOnTheirGoals) {
  target->transform().SetPosition({1, 2, 3});
  target->transform().SetLocalScale({3, 3, 3});
  juicer->J_Move(&target->transform(), {5, 6, 7}, 0.5f, eng::Ease::Linear);
  juicer->J_ScaleTween(&target->transform(), {2, 4, 9}, {1, 1, 1}, 0.5f, eng::Ease::Linear, 0.f);
  Frames(1);
  // One frame of thirty brings x to about 1.03; starting from the current scale it would still be
  // close to 3.
  EXPECT_LT(target->transform().localScale().x, 1.1f);  // starts from the given scale, not the current
  Frames(40);
  // The z of a goal is not taken over: the move ends at z 0 instead of 7, and the scale keeps z at
  // 1 instead of 9.
  EXPECT_EQ(target->transform().position(), eng::Vec3(5, 6, 0));
  EXPECT_EQ(target->transform().localScale(), eng::Vec3(2, 4, 1));
  // The displacement jumps out at the call, holds through the delay and comes back.
  eng::Object* g = E().CreateObject("Graphic");
  juicer->J_DisplaceTween(&g->transform(), {0, 1, 0}, 0.5f, eng::Ease::Linear, 0.25f, true);
  // Checked before any frame runs, because the jump belongs to the call itself. The delay of 0.25
  // s is 15 frames, so ten frames later the graphic must still be out; after fifty, the 15 + 30
  // frames of delay and return are over.
  EXPECT_EQ(g->transform().localPosition(), eng::Vec3(0, 1, 0));
  Frames(10);
  EXPECT_EQ(g->transform().localPosition(), eng::Vec3(0, 1, 0));
  Frames(40);
  EXPECT_EQ(g->transform().localPosition(), eng::Vec3(0, 0, 0));
}

TEST_F(JuiceEffectsTest, ColourFlashesAlternateAndEndOnTheRestoreColour) {
  juicer->J_ColorFlash(sprite, false, 0.4f, eng::Ease::Linear, nullptr);
  JuiceSlaveLogic* slave = Last();
  EXPECT_EQ(slave->_wait_frames, 5);
  std::vector<eng::Color> seen;
  while (!slave->ready_to_serve) {
    Frames(1);
    if (seen.empty() || seen.back() != sprite->color()) seen.push_back(sprite->color());
  }
  ASSERT_GE(seen.size(), 4u);
  // The last entry is left out because the restore colour may already have been written there; the
  // sprite's final colour is checked by itself below.
  for (size_t i = 0; i + 1 < seen.size(); ++i)
    EXPECT_EQ(seen[i], i % 2 == 0 ? kRed : eng::Color::White()) << i;
  EXPECT_EQ(sprite->color(), eng::Color::White());
  // A flash whose interval counts no steps fails before it takes the slave over.
  EXPECT_EQ(
      qmtest::MessageOf([&] {
        juicer->J_BCFlashAdvanced(sprite, false, kRed, eng::Color::White(), 1.f, 0, eng::Ease::Linear,
                                  nullptr, true);
      }),
      "A juice effect needs a step count it can count: a flash interval of frames gives none. Culprit: 0");
}

TEST_F(JuiceEffectsTest, ColourLerpsGoBackAndForthAndWriteThePaletteTintInstead) {
  const eng::Color from{0, 0, 1, 1}, to{1, 1, 0, 1};
  juicer->J_ColorLerp(sprite, false, from, to, 1.f, 0.f, eng::Ease::Linear, nullptr, true, 2.f);
  JuiceSlaveLogic* slave = Last();
  // Two round trips put a turning point at every quarter: the even entries are back at the first
  // colour and the odd ones have reached the second.
  const float ts[] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
  const eng::Color expect[] = {from, to, from, to, from};
  for (int i = 0; i < 5; ++i) {
    slave->__AlphaColorLerpTween(ts[i]);
    EXPECT_EQ(sprite->color(), expect[i]) << ts[i];
  }
  EXPECT_EQ(qmtest::MessageOf([&] {
              juicer->J_ColorLerp(sprite, false, from, to, 1.f, 0.f, eng::Ease::Linear, nullptr, true, 0.f);
            }),
            "A juice effect needs a step count it can count: a back-and-forth count gives none. Culprit: 0");

  // No frame has run since the lerp above began, so its slave is still busy and would go on
  // writing colours during the fade.
  juicer->ReclaimAll_JSLs();

  auto* palette = sprite->object()->AddComponent<DPSpritePalette>();
  sprite->SetColor(eng::Color::White());
  // True selects the palette tint here, so the fade ends in the palette's alpha and the sprite's
  // own colour stays white.
  juicer->J_AlphaFade(sprite, true, 0.f, 1.f, 0.5f, 0.f, eng::Ease::Linear, nullptr);
  EXPECT_EQ(Last()->_tween_kind, Kind::ALPHA_COLOR_LERP_TWEEN);
  Frames(40);
  EXPECT_EQ(palette->color, eng::Color(1, 1, 1, 0));
  EXPECT_EQ(sprite->color(), eng::Color::White());
  // Real time: the lerp runs on while the game stands.
  E().time().timeScale = 0;
  // The palette is still attached, yet the colour reaches the sprite, since this call passes false
  // where the fade passed true.
  juicer->J_TimeFree_ColorLerp(sprite, false, from, to, 0.5f, 0.f, eng::Ease::Linear, nullptr);
  EXPECT_EQ(Last()->_tween_kind, Kind::TIME_FREE_COLOR_LERP);
  Frames(40);
  EXPECT_EQ(sprite->color(), to);
}

TEST_F(JuiceEffectsTest, TheRainbowFlashHonoursTheFlashingOptionAndEndsWhite) {
  auto save = std::make_unique<SaveFile>();
  // The hub gets a plain pointer while the test owns the save file. The fixture's TearDown does
  // not reset it, so it must be cleared before the test ends.
  QM2::save_file = save.get();
  save->flashing_disabled = true;
  sprite->SetColor(kRed);
  juicer->J_RainbowFlash(sprite, 1.f);
  // With flashing disabled the call takes no slave, so the sprite keeps its red instead of even
  // getting the final white.
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  Frames(10);
  EXPECT_EQ(sprite->color(), kRed);
  save->flashing_disabled = false;
  juicer->J_RainbowFlash(sprite, 1.f);
  JuiceSlaveLogic* slave = Last();
  EXPECT_EQ(slave->_wait_frames, 50);
  EXPECT_EQ(slave->_dir, -1);
  slave->__RainbowFlashTween(0.9f);
  EXPECT_NEAR(sprite->color().g, 0.5f, 1e-5f);  // half way from red to white
  EXPECT_NEAR(sprite->color().b, 0.5f, 1e-5f);
  EXPECT_EQ(sprite->color().r, 1.f);
  Frames(70);
  EXPECT_EQ(sprite->color(), eng::Color::White());
  QM2::save_file = nullptr;
}

TEST_F(JuiceEffectsTest, LightEffectsBorrowABulbAndHandItBack) {
  juicer->J_SparkLight(eng::Color::White(), {1, 2, 9}, 1.f, 4, 5.f, 3.f, -2.f, eng::Ease::Linear, nullptr,
                       true);
  JuiceSlaveLogic* slave = Last();
  eng::Light2D* light = slave->_my_light.get();
  ASSERT_NE(light, nullptr);
  // The light's z comes from the separate -2 argument; the 9 in the position is dropped.
  EXPECT_EQ(light->transform().position(), eng::Vec3(1, 2, -2));
  EXPECT_EQ(light->type(), eng::LightType::Point);
  slave->__SparkLightTween(1.5f);
  EXPECT_FLOAT_EQ(light->intensity(), -4.875f);
  Frames(70);
  EXPECT_TRUE(slave->ready_to_serve);
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 0);

  // The older burst shrinks its intensity as its range grows.
  juicer->DEPREC_J_BurstLight(eng::Color::White(), {0, 0, 0}, 4.f, 1.f, 2.f, -2.f, 6.f, eng::Ease::Linear,
                              nullptr);
  slave = Last();
  slave->__DEPREC_BurstLightTween(0.25f);
  // The tween value weighs the two against each other: 0.25 x 2 = 0.5 for the intensity and 0.75 x
  // 6 = 4.5 for the range.
  EXPECT_FLOAT_EQ(slave->_my_light->intensity(), 0.5f);
  EXPECT_FLOAT_EQ(slave->_my_light->range(), 4.5f);

  // A room that forbids extra lights skips obedient calls, callback and all.
  bool no_lights = true, called = false;
  // The hub keeps the address of a local variable; JuiceFixture's TearDown removes it by restoring
  // the saved services.
  QM2::services.no_additional_lights = &no_lights;
  // The burst above is still running, so the count is compared with this value and not with zero.
  // The skipped spark would last 0.1 s, or 6 frames, so ten frames are enough for a wrongly
  // started one to call back.
  const int busy = juicer->ActiveSlaves();
  juicer->J_SparkLight(
      eng::Color::White(), {0, 0, 0}, 0.1f, 1, 5, 3, -2, eng::Ease::Linear, [&called] { called = true; },
      true);
  Frames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(juicer->ActiveSlaves(), busy);
}

TEST_F(JuiceEffectsTest, LingeringSmokeEmitsItsCountEvenlyOverItsTime) {
  juicer->J_LingeringSmoke({3, 3, 0}, 2.f, 1.f, 5.f, std::nullopt, false);
  JuiceSlaveLogic* slave = Last();
  EXPECT_EQ(slave->_anim_instruction, "000000");
  EXPECT_EQ(slave->_tween_kind, Kind::LINGERING_SMOKE);
  Frames(61);  // just past 1 s
  // For smoke this field counts emissions, not steps: 5 a second for 2 s makes 5 after the first
  // second and 10 at the end.
  EXPECT_EQ(slave->_wait_frames, 5);
  Frames(70);
  EXPECT_TRUE(slave->ready_to_serve);
  EXPECT_EQ(slave->_wait_frames, 10);
  // The burn's tween counts seconds: one fire particle per interval.
  juicer->DEPREC_J_BurnEffect(&target->transform(), 1.f, {1, 1}, 4.f, std::nullopt);
  slave = Last();
  EXPECT_EQ(slave->_anim_instruction, "ed1c24");
  slave->__BurnEffectTween(0.6f);
  // Here the field holds the time of the latest emission, not an end time. Four a second means one
  // each 0.25 s, and the last multiple not past 0.6 is 0.5.
  EXPECT_FLOAT_EQ(slave->_tween_end_time, 0.5f);
}

}  // namespace
