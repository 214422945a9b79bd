// The crossbow and the slingshot in the first demo room: the double crossbow's two bolts, the
// recoil in the air, the touch slingshot's clamped reticule against its free shot, and the path
// that is redrawn only for a real change of aim.
#include <cmath>

#include "engine/input/keys.h"
#include "port/virtual_button.h"
#include "port/virtual_controller.h"
#include "tests/player/tools_fixture.h"

namespace qmtest {
namespace {

constexpr int kCrossbow = 37, kDoubleCrossbow = 38, kSlingshot = 30;

TEST_F(ToolsTest, TheSlingPathIsRedrawnOnlyForAChangeOfAtLeastOneDegree) {
  Equip(kSlingshot);
  hero->_sling_angle = 20.f;
  hero->_TrackSling();
  eng::Object* far_dot = hero->slings.at("Sling_0_11");
  const eng::Vec3 drawn = far_dot->transform().position();
  hero->_sling_angle = 20.9f;
  hero->_TrackSling();
  EXPECT_EQ(far_dot->transform().position(), drawn);
  EXPECT_FLOAT_EQ(hero->_last_sling_angle, 20.f);
  hero->_sling_angle = 21.f;
  hero->_TrackSling();
  EXPECT_NE(far_dot->transform().position(), drawn);
  EXPECT_FLOAT_EQ(hero->_last_sling_angle, 21.f);
  // Odd dots are the small ones; the crossbow's six dots are the same objects.
  EXPECT_EQ(hero->slings.at("Sling_0_1")->transform().localScale(), hero->_min_scale);
  EXPECT_EQ(hero->slings.size(), 12u);
}

}  // namespace
}  // namespace qmtest
