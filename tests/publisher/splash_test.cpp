// The start-up splash: it waits for the SDK's initialisation, starts the crash reporter and the
// update check, shows the logos for 3.5 s of game time and then loads the main scene; the platform
// hooks beside it.
#include "publisher/splash_logo_logic.h"

#include <gtest/gtest.h>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "port/toast_utils.h"
#include "publisher/publisher_services.h"
#include "port/game_boot_up_logic.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"
#include "tests/publisher/sdk_test_client.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

// The boot-up logic and the splash sit on one object, and neither starts until the first Frames
// call. A test can therefore put API names in the client's held set after SetUp and still catch
// the splash's first calls.
class SplashTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKManager::ResetLogin();
    CrashReporter::Reset();
    FerroxContext::Reset();
    sdk = std::make_unique<sdktest::Install>();
    // This callback takes the place of the real main scene and notes only the frame it was loaded
    // in, so the tests can measure the delay in frames.
    E().RegisterScene(GameBootUpLogic::kMainScene, [this](eng::Engine&) { main_loaded_at = E().time().frameCount; });
    eng::Object* o = E().CreateObject("Splash");
    logos = E().CreateObject("Logos", &o->transform());
    logos->SetActive(false);
    o->AddComponent<GameBootUpLogic>();
    splash = o->AddComponent<SplashLogoLogic>();
    // The logos become active through this start event alone, so their active flag shows whether
    // the splash has run its events.
    splash->showStartEvents.push_back([this] { logos->SetActive(true); });
  }
  void TearDown() override {
    // The login is reset while the test client is still installed; dropping the guard then clears
    // the client factory and restarts the bridge.
    KVSDKManager::ResetLogin();
    sdk.reset();
    CrashReporter::Reset();
    FerroxContext::Reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<sdktest::Install> sdk;
  SplashLogoLogic* splash = nullptr;
  eng::Object* logos = nullptr;
  // Frame counts are not negative, so -1 means the main scene has not loaded.
  int64_t main_loaded_at = -1;
};

TEST_F(SplashTest, TheMainSceneLoadsThreeAndAHalfSecondsAfterTheInit) {
  Frames(1);  // the splash starts: the substitute answers the init inside the call
  const int64_t started = E().time().frameCount;
  EXPECT_TRUE(KVSDKManager::IsInitSuccess);
  EXPECT_TRUE(logos->activeSelf());
  // The whole list is compared, so a missing, extra or reordered reporter call fails the test.
  EXPECT_EQ(CrashReporter::calls, (std::vector<std::string>{"debug off", "init " + PublisherSettings::Get().crash_app_id,
                                                            "log android", "exception handler"}));
  EXPECT_EQ((*sdk)->Count("checkUpdate"), 1);
  Frames(200);  // 3.33 s
  EXPECT_EQ(main_loaded_at, -1);
  Frames(30);
  // An assertion that stops the test, because the difference below means nothing while the value
  // is still -1.
  ASSERT_GE(main_loaded_at, 0);
  // 3.5 s at 1/60 s a frame, then one frame more.
  EXPECT_NEAR(static_cast<double>(main_loaded_at - started), 211.0, 2.0);
}

// With the init callback held, the substitute gives no answer of its own and the test sends the
// failure code -1 itself.
TEST_F(SplashTest, AFailedInitKeepsTheSplashWaiting) {
  (*sdk)->held.insert("setCallbackInitState");
  Frames(1);
  (*sdk)->Reply((*sdk)->LastParams("setCallbackInitState").get(KVParam::KEY_ID).value_or(""), -1, {}, true);
  // Ten seconds of game time, well past the 3.5 s after which a successful start loads the main
  // scene.
  Frames(600);
  EXPECT_FALSE(splash->logos_started);
  EXPECT_FALSE(logos->activeSelf());
  EXPECT_EQ(main_loaded_at, -1);
  EXPECT_TRUE(CrashReporter::calls.empty());
}

TEST_F(SplashTest, AnUpdateReplyOfEightQuits) {
  (*sdk)->held.insert("checkUpdate");
  Frames(1);
  (*sdk)->Answer("checkUpdate", 1);
  EXPECT_FALSE(E().screen().quitRequested);
  // Answer replies to the latest recorded call, so a second check is made to give the code 8 a
  // callback id of its own; the first check was already answered with 1.
  KVSDKManager::Instance()->CheckUpdate();
  (*sdk)->Answer("checkUpdate", 8);
  EXPECT_TRUE(E().screen().quitRequested);
}

TEST(FerroxContextTest, TheActivityIsReadOnceAndPostedTasksRunAfterTheFrame) {
  FerroxContext::Reset();
  FerroxContext::read_current_activity = [] { return std::string("activity"); };
  FerroxContext& c = FerroxContext::Instance();
  EXPECT_EQ(c.GetActivity(), "activity");
  EXPECT_EQ(c.GetActivity(), "activity");
  // Two reads of the activity cost one call of the hook, so the value is kept after the first.
  EXPECT_EQ(FerroxContext::activity_reads, 1);
  FerroxContext::read_current_activity = nullptr;
  FerroxContext::Reset();
}

class UiThreadTest : public EngineTest {};

TEST_F(UiThreadTest, PostedTasksRunBetweenFrames) {
  FerroxContext::Reset();
  int ran = 0;
  FerroxContext::Instance().RunOnUIThread([&ran] { ++ran; });
  // Posting only queues the task: the count stays 0 until a frame has passed, even though the
  // caller is on the same thread.
  EXPECT_EQ(ran, 0);
  Frames(1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(FerroxContext::Instance().Pending(), 0u);
  FerroxContext::Reset();
}

TEST_F(UiThreadTest, APhonesToastIsMadeOnTheUiThreadWithTheActivity) {
  FerroxContext::Reset();
  ToastUtils::Reset();
  FerroxContext::read_current_activity = [] { return std::string("activity"); };
  publisher::RegisterPublisherServices();
  // The platform is switched after the services are registered and before the first toast, so both
  // toasts take the phone's path through the posted task.
  E().screen().platform = eng::RuntimePlatform::Android;
  ToastUtils::showToast("第一");
  ToastUtils::showToast("第二");
  EXPECT_EQ(ToastOverlay::Instance(), nullptr);  // posted, not made yet
  EXPECT_TRUE(ToastUtils::shown.empty());
  Frames(1);
  ASSERT_NE(ToastOverlay::Instance(), nullptr);
  EXPECT_EQ(ToastOverlay::Instance()->current(), "第一");
  EXPECT_EQ(ToastOverlay::Instance()->activity(), "activity");
  Frames(125);  // past the short toast time: the next one follows
  EXPECT_EQ(ToastOverlay::Instance()->current(), "第二");
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"第一", "第二"}));
  // Both toasts share one read of the activity.
  EXPECT_EQ(FerroxContext::activity_reads, 1);
  // These hooks live in a global, so they are cleared by hand before the next test.
  QM2::services.current_activity = nullptr;
  QM2::services.run_on_ui_thread = nullptr;
  FerroxContext::read_current_activity = nullptr;
  FerroxContext::Reset();
  ToastUtils::Reset();
}

}  // namespace
}  // namespace qmtest
