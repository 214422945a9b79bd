#pragma once
// A fresh engine and hub with the HUD pieces under test created as the scene creates them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/hub_fixture.h"

namespace uitest {

class NoticesTest : public qmtest::HubTest {
 protected:
  template <class C>
  C* Make(const char* name) {
    return E().CreateObject(name)->AddComponent<C>();
  }
  // Frames of 1/60 s for that many seconds.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

}  // namespace uitest
