// The juice service: burst lights from the light pool, wobbles that restore their transform, and
// the reclaim that force-quits every slave.
#include "effects/juice_engine.h"

#include <gtest/gtest.h>

#include "core/qm2.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "tests/effects/juice_fixture.h"

namespace {

class JuiceTest : public qmtest::JuiceFixture {
 protected:
  int LiveLights() const { return eng::engine().pools().CountLive(LightEngine::light_unit_template); }
};

TEST_F(JuiceTest, ABurstLightRisesFallsAndGoesBackToItsPool) {
  EXPECT_EQ(QM2::juicer, juicer);
  bool done = false;
  juicer->J_BurstLight2(
      eng::Color::White(), {3, 4, 0}, 0.5f, 0, 6, -2, 4, eng::Ease::Linear, [&done] { done = true; }, true);
  ASSERT_EQ(LiveLights(), 1);
  eng::Object* unit = eng::engine().pools().Live(LightEngine::light_unit_template)[0];
  auto* light = unit->GetComponent<eng::Light2D>();
  EXPECT_EQ(unit->transform().position(), eng::Vec3(3, 4, -2));
  EXPECT_FLOAT_EQ(light->range(), 4.f);
  Frames(15);  // half way: at its brightest
  EXPECT_NEAR(light->intensity(), 6.f, 0.5f);
  Frames(16);
  EXPECT_TRUE(done);
  EXPECT_EQ(LiveLights(), 0);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

TEST_F(JuiceTest, ARoomWithoutExtraLightsSkipsObedientBurstsOnly) {
  bool no_lights = true;
  QM2::services.no_additional_lights = &no_lights;
  juicer->J_BurstLight2(eng::Color::White(), {0, 0, 0}, 0.5f, 0, 6, -2, 4, eng::Ease::Linear, nullptr, true);
  EXPECT_EQ(LiveLights(), 0);
  juicer->J_BurstLight2(eng::Color::White(), {0, 0, 0}, 0.5f, 0, 6, -2, 4, eng::Ease::Linear, nullptr, false);
  EXPECT_EQ(LiveLights(), 1);
  // The reclaim frees the slave; the light goes back with the room load's recycling of all lights.
  juicer->ReclaimAll_JSLs();
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  EXPECT_EQ(LiveLights(), 1);
  lights->RecycleAllLights();
  EXPECT_EQ(LiveLights(), 0);
}

TEST_F(JuiceTest, WobblesEndAtTheirBaseScaleAndRestRotation) {
  // The plain wobbles work around the scale (1, 1, 1) and the rotation (0, 0, 0), whatever the
  // graphic had before.
  eng::Object* o = E().CreateObject("sprite");
  o->transform().SetLocalEulerAngles({0, 0, 10});
  juicer->J_ScaleSineWobble(&o->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
  juicer->J_RotateSineWobble(&o->transform(), 0.25f, 5, 1, false, eng::Ease::Linear, nullptr, 0);
  Frames(4);
  EXPECT_NE(o->transform().localScale().y, 1.f);
  EXPECT_GT(o->transform().localEulerAngles().z, 0.f);
  Frames(14);
  EXPECT_NEAR(o->transform().localScale().x, 1.f, 1e-5f);
  EXPECT_NEAR(o->transform().localScale().y, 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 0.f);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

}  // namespace
