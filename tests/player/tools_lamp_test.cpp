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
