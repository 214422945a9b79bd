// What a library keeps beside the engine goes with it: Engine::Reset runs every forget step once,
// in the order they were added, after the old engine is gone.
#include "engine/core/forget_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}
bool old_engine_gone_when_first_ran = false;
void First() {
  Ran().push_back("first");
  old_engine_gone_when_first_ran = !eng::Engine::Exists();
}
void Second() { Ran().push_back("second"); }

TEST(ForgetHooks, EngineResetRunsEachStepOnceInOrderAfterTheOldEngineIsGone) {
  eng::Engine::Reset();
  EXPECT_TRUE(eng::AddForgetHook(&First));
  EXPECT_TRUE(eng::AddForgetHook(&Second));
  EXPECT_TRUE(eng::AddForgetHook(&First));  // a step added again is not repeated
  EXPECT_TRUE(eng::AddForgetHook(nullptr));
  Ran().clear();
  eng::Engine::Reset();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(old_engine_gone_when_first_ran);
  EXPECT_TRUE(eng::Engine::Exists());
}

}  // namespace
