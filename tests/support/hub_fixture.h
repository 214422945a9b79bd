#pragma once
// A fresh engine on an empty hub, emptied again when the test ends.
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {

class HubTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
  }
  void TearDown() override {
    ResetHub();
    EngineTest::TearDown();
  }
};

}  // namespace qmtest
