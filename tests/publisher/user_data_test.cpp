// The account record's reset: it empties the cloud slots of the SDK manager there is, and makes none
// when there is none.
#include "publisher/user_data.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "publisher/kvsdk_manager.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

using UserDataTest = EngineTest;

TEST_F(UserDataTest, AResetWithoutAnSdkManagerMakesNone) {
  KVSDKManager::SetInstance(nullptr);
  UserDataMgr& m = UserDataMgr::Instance();
  m.GetUserData().uid = "7";
  m.ResetUserData();
  EXPECT_EQ(m.GetUserData().uid, std::nullopt);
  EXPECT_EQ(KVSDKManager::Existing(), nullptr);
  EXPECT_EQ(E().Find("KVSDKManager"), nullptr);  // no persistent object left behind
  m.Reset();
}

}  // namespace
}  // namespace qmtest
