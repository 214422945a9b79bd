// The crank lamp in the first demo room: a lamp lit and never cranked burns, fades and goes out;
// switching it off again sounds without the spark; cranks stop at full brightness.
#include "effects/light_engine.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "level/level_build_logic.h"
#include "tests/player/tools_fixture.h"

namespace qmtest {
namespace {

constexpr int kLamp = 32, kPinkLamp = 43;

class LampTest : public ToolsTest {
 protected:
  bool Lit() const { return hero->_lamp_parent_transform->object()->activeSelf(); }
  int SparkLights() { return E().pools().CountLive(LightEngine::light_unit_template); }
  // Plays of the switch sound at the pitch.
  size_t Switches(float pitch) {
    size_t n = 0;
    for (const auto& p : Plays(159, 1)) n += p.pitch == pitch;
    return n;
  }
};

TEST_F(LampTest, ALampNeverCrankedShinesASecondThenFadesOverThreeAndAHalf) {
  ASSERT_NE(hero->_lamp_parent_transform, nullptr);
  Equip(kLamp);
  hero->_EnableLampLight(true, false);
  EXPECT_EQ(Switches(1.2f), 1u);
  EXPECT_TRUE(Lit());
  EXPECT_FLOAT_EQ(hero->_lamp_brightness, 0.5f);
  Step(15);  // the switch-on tween is over
  EXPECT_NEAR(hero->_lamp_bulblight->range(), 0.5f * LevelBuildLogic::gales_max_light_intensity, 1e-4f);
  Step(42);  // 0.95 s
  EXPECT_FLOAT_EQ(hero->_lamp_brightness, 0.5f);
  Step(60);                                             // 1.95 s
  EXPECT_NEAR(hero->_lamp_brightness, 0.405f, 0.003f);  // 0.95 s of fading
  const int lights_before = SparkLights();
  // Out after 1 + 3.5 s.
  Step(150);  // 4.45 s
  EXPECT_TRUE(Lit());
  Step(6);  // 4.55 s
  EXPECT_FALSE(Lit());
  EXPECT_FLOAT_EQ(hero->_lamp_brightness, 0.f);
  EXPECT_EQ(Switches(0.8f), 1u);
  EXPECT_EQ(SparkLights(), lights_before + 1);  // the bulb's last spark

  // Off again: the switch sounds, no spark.
  Step(30);
  const int lights = SparkLights();
  hero->_EnableLampLight(false, false);
  EXPECT_EQ(Switches(0.8f), 2u);
  EXPECT_EQ(SparkLights(), lights);
  hero->_EnableLampLight(false, true);
  EXPECT_EQ(Switches(0.8f), 2u);  // silenced
}

TEST_F(LampTest, CranksBrightenUpToFullAndThePinkLampBurnsAnHour) {
  Enter(VS::LAMP_CRANK, kPinkLamp);
  hero->_EnableLampLight(true, true);
  for (int i = 0; i < 6; ++i) hero->_CrankLamp();
  EXPECT_FLOAT_EQ(hero->_lamp_brightness, 1.f);
  EXPECT_FLOAT_EQ(hero->_anim->speed(), 2.f);
  EXPECT_FLOAT_EQ(hero->_lamp_timer, 3600.f);
  EXPECT_EQ(hero->_color2, GL::C_HexToColor("ffcdff", 255));
  EXPECT_NEAR(hero->_lamp_sprite_transform->localScale().x, 2.f, 1e-5f);
  Step(20);
  EXPECT_EQ(hero->_lamp_bulblight->color(), GL::C_HexToColor("ffcdff", 255));
}

}  // namespace
}  // namespace qmtest
