// The fishing lure: cast into the air it flies as a body, a spin within a second of the last is
// refused, and a fade leaves it inactive.
#include <gtest/gtest.h>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "town/fish_lure_logic.h"

namespace qmtest {
namespace {

using LS = FishLureLogic::LURE_STATE;

class FishLureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    town::RegisterFishLureContent(E());
    lure_ = E().templates().Instantiate(FishLureLogic::kTemplate)->GetComponent<FishLureLogic>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  FishLureLogic* lure_ = nullptr;
};

TEST_F(FishLureTest, ACastLureFliesSpinsOncePerSecondAndFadesOut) {
  EXPECT_FALSE(lure_->enabled());
  EXPECT_TRUE(lure_->_rb->isKinematic());
  lure_->GoToState(LS::IN_AIR);
  EXPECT_TRUE(lure_->enabled());
  EXPECT_FALSE(lure_->_rb->isKinematic());
  EXPECT_TRUE(lure_->_cc->enabled());
  EXPECT_TRUE(lure_->bFishing);
  EXPECT_FALSE(lure_->LureIsFree());  // in the air, not in water
  Steps(60);
  EXPECT_TRUE(lure_->SpinLure());
  Steps(40);
  EXPECT_FALSE(lure_->SpinLure());  // 0.8 s later
  Steps(10);
  EXPECT_TRUE(lure_->SpinLure());

  lure_->GoToState(LS::FADE_TO_INACTIVE);
  EXPECT_FALSE(lure_->bFishing);
  Steps(24);
  EXPECT_EQ(lure_->_curr_state, LS::FADE_TO_INACTIVE);
  Steps(2);
  EXPECT_EQ(lure_->_curr_state, LS::INACTIVE);
  EXPECT_FALSE(lure_->enabled());
}

}  // namespace
}  // namespace qmtest
