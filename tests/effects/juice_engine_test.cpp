// The juice service: burst lights from the light pool, wobbles that restore their transform, and
// the reclaim that force-quits every slave.
#include "effects/juice_engine.h"

#include <gtest/gtest.h>

#include "core/qm2.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "tests/support/engine_fixture.h"

namespace {

class JuiceTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    lights = E().CreateObject("LightEngine")->AddComponent<LightEngine>();
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
  }
  void TearDown() override {
    QM2::services = saved_;
    QM2::juicer = nullptr;
    QM2::light_eng = nullptr;
    EngineTest::TearDown();
  }
  int LiveLights() const { return eng::engine().pools().CountLive(LightEngine::light_unit_template); }

  CoreServices saved_{};
  LightEngine* lights = nullptr;
  JuiceEngine* juicer = nullptr;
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
  // The reclaim hands the light back at once.
  juicer->ReclaimAll_JSLs();
  EXPECT_EQ(LiveLights(), 0);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

TEST_F(JuiceTest, WobblesRestoreScaleAndRotation) {
  eng::Object* o = E().CreateObject("sprite");
  o->transform().SetLocalScale({-1, 1, 1});
  o->transform().SetLocalEulerAngles({0, 0, 10});
  juicer->J_ScaleSineWobble(&o->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
  juicer->J_RotateSineWobble(&o->transform(), 0.25f, 5, 1, false, eng::Ease::Linear, nullptr, 0);
  Frames(4);
  EXPECT_NE(o->transform().localScale().y, 1.f);
  EXPECT_NE(o->transform().localEulerAngles().z, 10.f);
  EXPECT_LT(o->transform().localScale().x, 0.f);  // a mirrored sprite stays mirrored
  Frames(14);
  EXPECT_EQ(o->transform().localScale(), eng::Vec3(-1, 1, 1));
  EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 10.f);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

}  // namespace
