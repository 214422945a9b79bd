#pragma once
// An engine with the light engine and the juice engine, the hub's services restored afterwards.
#include <gtest/gtest.h>

#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

class JuiceFixture : public EngineTest {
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

  CoreServices saved_{};
  LightEngine* lights = nullptr;
  JuiceEngine* juicer = nullptr;
};

}  // namespace qmtest
