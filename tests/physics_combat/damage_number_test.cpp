// Floating numbers and symbols: pictures, styles, flashing, fading and following.
#include <gtest/gtest.h>

#include "tests/physics_combat/spawn_hub_fixture.h"

namespace {

using STYLE = DamageNumberLogic::DISPLAY_STYLE;
using qmtest::MessageOf;

// Numbers are made through the hub, then read straight from their own sprite, transform and timer
// fields while Steps moves time on. One step is 0.02 s, so the step counts below are chosen to
// land just before or just after a time limit of the style under test.
class NumberTest : public qmtest::SpawnHubTest {
 protected:
  // The position is fixed at (1, 2, 0). With a transform to follow it acts as an offset from that
  // transform, which the following test relies on.
  DamageNumberLogic* Show(int n, STYLE style = STYLE::HOVER, eng::Transform* follow = nullptr) {
    return hub->DisplayNumber({1, 2, 0}, n, style, follow);
  }
  static std::string Left(DamageNumberLogic* d) { return d->_left_sprite->sprite()->name; }
  static std::string Right(DamageNumberLogic* d) { return d->_right_sprite->sprite()->name; }
};

TEST_F(NumberTest, NumbersPickTheirDigits) {
  struct Case {
    int n;
    const char* left;
    const char* right;  // null: no right digit
    float left_x;
  };
  // The picture index is the digit plus 5: 7 gives hud_12, and 10 gives hud_6 and hud_5. 150 is
  // capped and shows 99, so both sides are hud_14. Zero and negative values share item_0. A lone
  // picture sits at x 0, while a pair sits at -0.25 and 0.25.
  for (const Case& c : {Case{69, "hud_11", "hud_13", -0.25f}, Case{150, "hud_14", "hud_14", -0.25f},
                        Case{10, "hud_6", "hud_5", -0.25f}, Case{7, "hud_12", nullptr, 0.f},
                        Case{0, "item_0", nullptr, 0.f}, Case{-4, "item_0", nullptr, 0.f}}) {
    SCOPED_TRACE(c.n);
    DamageNumberLogic* d = Show(c.n);
    EXPECT_EQ(Left(d), c.left);
    EXPECT_EQ(d->_left_transform->localPosition().x, c.left_x);
    EXPECT_TRUE(d->_left_sprite->enabled());
    EXPECT_EQ(d->_right_sprite->enabled(), c.right != nullptr);
    if (c.right) {
      EXPECT_EQ(Right(d), c.right);
      EXPECT_EQ(d->_right_transform->localPosition().x, 0.25f);
    }
  }
  DamageNumberLogic* s =
      hub->DisplaySymbol({0, 0, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION, STYLE::HOVER, nullptr);
  EXPECT_EQ(Left(s), "hud_26");
  EXPECT_FALSE(s->_right_sprite->enabled());
  // A picture outside the sprite set is an error naming the set and the index.
  EXPECT_EQ(MessageOf([&] {
              hub->DisplaySymbol({0, 0, 0}, DamageNumberLogic::SYMBOL::NUM_250, STYLE::HOVER, nullptr);
            }),
            "(no error)");
  // With 50 pictures left, index 84 lies past the end, so the call that passed just above must now
  // throw.
  sprites->hud_sprites.resize(50);
  EXPECT_EQ(MessageOf([&] {
              hub->DisplaySymbol({0, 0, 0}, DamageNumberLogic::SYMBOL::NUM_250, STYLE::HOVER, nullptr);
            }),
            "Sprite index is outside SpriteLib.hud_sprites. Culprit: 84");
  // The digit 1 needs only hud_6, which is still in the shortened set, so the error can come only
  // from the style.
  EXPECT_EQ(MessageOf([&] { Show(1, static_cast<STYLE>(12)); }), "Unimplemented DISPLAY_STYLE : 12");
}

TEST_F(NumberTest, FlashRedTurnsRedOnEveryEighthStepAndEndsWhite) {
  // A two-digit number, so that both sprites can be checked for the flash.
  DamageNumberLogic* d = Show(25, STYLE::NUM_POPUP_FALL_FLASH_RED);
  const eng::Color red{1, 0, 0, 1}, white = eng::Color::White();
  // Steps forward only, so the calls must ask for rising step numbers. The counter stops at 40,
  // and asking for a later step would loop for ever.
  auto color_after = [&](int step) {
    while (d->_flash_counter < step) Steps(1);
    eng::Color c = d->_left_sprite->color();
    c.a = 1;  // the fade changes only the alpha
    return c;
  };
  EXPECT_EQ(color_after(7), white);
  EXPECT_EQ(color_after(8), red);
  EXPECT_EQ(d->_right_sprite->color(), d->_left_sprite->color());
  EXPECT_EQ(color_after(16), white);
  EXPECT_EQ(color_after(24), red);
  EXPECT_EQ(color_after(32), white);
  // Step 40 is the first eighth step with under 0.6 s left (1.25 − 40 × 0.02 = 0.45): white for good.
  EXPECT_EQ(color_after(40), white);
  // With the colour function cleared nothing advances the counter, which is why it still reads 40
  // five steps later.
  EXPECT_EQ(d->ColorFn, nullptr);
  Steps(5);
  EXPECT_EQ(d->_flash_counter, 40);
  EXPECT_LT(d->_left_sprite->color().a, 1.f);  // fading
  // 75 steps in all make 1.5 s, past the 1.25 s life.
  Steps(30);
  EXPECT_FALSE(d->enabled());
  EXPECT_FALSE(d->_left_sprite->enabled());
}

TEST_F(NumberTest, PopVelocityDrawsR1First) {
  // Drawing two values and seeding again lets the test predict what the number will draw. The
  // first value sets the upward speed, 7 to 14, and the second the sideways speed, -2 to 2.
  // Swapping the draws would break both checks.
  E().random().Seed(77);
  float r1 = E().random().Value();
  float r2 = E().random().Value();
  E().random().Seed(77);
  DamageNumberLogic* d = Show(3, STYLE::NUM_POPUP_N_FALL);
  EXPECT_FLOAT_EQ(d->_velocity.x, 4.f * r2 - 2.f);
  EXPECT_FLOAT_EQ(d->_velocity.y, 7.f + 7.f * r1);
  EXPECT_EQ(d->transform().localScale().x, 0.15f);
  Steps(1);
  EXPECT_FLOAT_EQ(d->_velocity.y, 7.f + 7.f * r1 - 25.f * kStep);  // gravity
  EXPECT_NEAR(d->transform().localScale().x, 0.2f, 1e-6f);         // growth
}

TEST_F(NumberTest, ModifiersChainAndRiseByOneFollowsAtZ0) {
  eng::Object* target = E().CreateObject("Target");
  target->transform().SetPosition({10, 10, 5});
  DamageNumberLogic* d = Show(12, STYLE::VIZU_RECOVER, &target->transform())
                             ->MOD_SetColor(eng::Color{0, 0, 1, 1})
                             ->MOD_AddDuration(0.5f);
  // The added 0.5 s goes on both the full time and the time left, 1.25 + 0.5, so the rise, a share
  // of the full time, slows down to match.
  EXPECT_EQ(d->_max_time, 1.75f);
  EXPECT_EQ(d->_time_left, 1.75f);
  EXPECT_EQ(d->_left_sprite->color(), (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(d->_right_sprite->color(), GL::C_HexToColor("00ff00", 255));  // the left digit only
  target->transform().SetPosition({20, 10, 5});
  Steps(35);  // 0.7 s of 1.75 s: 0.4 of the unit
  // The target moved after the number was shown, so x is 20 + 1. The height is 10 + 2 plus the 0.4
  // risen, and the target's z of 5 is ignored.
  EXPECT_NEAR(d->transform().position().x, 21.f, 1e-4f);
  EXPECT_NEAR(d->transform().position().y, 12.4f, 1e-3f);
  EXPECT_EQ(d->transform().position().z, 0.f);
  // While fading, the right digit takes the left digit's colour.
  Steps(25);  // 1.2 s: 0.55 s left
  ASSERT_TRUE(d->enabled());
  EXPECT_LT(d->_time_left, 0.6f);
  EXPECT_EQ(d->_right_sprite->color(), d->_left_sprite->color());
}

TEST_F(NumberTest, BlinkInPlace2IsSteadyForAQuarterSecond) {
  DamageNumberLogic* d = Show(5, STYLE::BLINK_IN_PLACE2);
  // 12 steps are 0.24 s, just inside the quarter second, and the 13th makes 0.26 s.
  Steps(12);
  EXPECT_TRUE(d->enabled());
  EXPECT_EQ(d->_left_sprite->color(), eng::Color::White());
  EXPECT_EQ(d->transform().position(), (eng::Vec3{1, 2, 0}));
  Steps(1);
  EXPECT_FALSE(d->enabled());
}

}  // namespace
