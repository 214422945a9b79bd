// The SDK adapter: initialisation and the store channel, the login-state codes and the server login
// they hand over to, the exit dialog, the achievement retry list, the developer's substitute id,
// and the PC store stub's names.
#include "publisher/kvsdk_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/tv_hud_cloud_scene.h"
#include "port/tv_hud_logic.h"
#include "engine/ui/rich_text.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/steam_manager.h"
#include "publisher/user_data.h"
#include "tests/publisher/sdk_test_client.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

class AdapterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKManager::ResetLogin();
    PublisherSettings::Reset();
    UserDataMgr::Instance().Reset();
    ConstMgr::_PackFor = PackFor::Local;  // the offline server login: its handler runs inside the reply
    ConstMgr::LoginState = LoginState::BeforeLogin;
    sdk = std::make_unique<sdktest::Install>();
    E().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
    log_id = eng::Log::AddListener([this](const eng::LogEntry& e) { logs.push_back(e.message); });
  }
  void TearDown() override {
    eng::Log::RemoveListener(log_id);
    KVSDKManager::ResetLogin();
    sdk.reset();
    ConstMgr::_PackFor = PackFor::Ww;
    ConstMgr::LoginState = LoginState::BeforeLogin;
    PublisherSettings::Reset();
    UserDataMgr::Instance().Reset();
    TestMgr::FakeUid.clear();
    EngineTest::TearDown();
  }
  sdktest::TestClient& Sdk() { return **sdk; }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  // Initialises on a platform with the platform record's kvpidraw.
  KVSDKManager* InitOn(eng::RuntimePlatform platform, const std::string& kvpidraw) {
    E().screen().platform = platform;
    Sdk().kvpidraw = kvpidraw;
    KVSDKManager* m = KVSDKManager::Instance();
    m->InitCallback([] {});
    return m;
  }
  std::unique_ptr<sdktest::Install> sdk;
  std::vector<std::string> logs;
  int log_id = 0;
};

TEST_F(AdapterTest, TheInitCallbackRunsOnceAndAFailedInitKeepsWaiting) {
  KVSDKManager* m = KVSDKManager::Instance();
  Sdk().held.insert("setCallbackInitState");
  int runs = 0;
  m->InitCallback([&runs] { ++runs; });
  Sdk().Reply(Sdk().LastParams("setCallbackInitState").get(KVParam::KEY_ID).value_or(""), 0, {}, true);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(KVSDKManager::IsInitSuccess);
  EXPECT_TRUE(Logged("初始化失败"));
  const std::string id = Sdk().LastParams("setCallbackInitState").get(KVParam::KEY_ID).value_or("");
  Sdk().Reply(id, 1, {}, true);
  Sdk().Reply(id, 1, {}, true);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(KVSDKManager::IsInitSuccess);
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "初始化成功"), 3);  // every reply logs it
}

TEST_F(AdapterTest, TheChannelFollowsThePlatformRecordAndThePlatform) {
  using P = eng::RuntimePlatform;
  const struct {
    P platform;
    const char* kvpidraw;
    int channel;
  } cases[] = {
      {P::Android, "1314", 1}, {P::Android, "176", 2},  {P::Android, "1372", 3}, {P::IPhonePlayer, "1490", 4},
      {P::Android, "1490", 1}, {P::Desktop, "1372", 1}, {P::Android, "999", 1},
  };
  for (const auto& c : cases) {
    KVSDKManager::ResetLogin();
    sdk.reset();  // the old client goes before the new one comes
    sdk = std::make_unique<sdktest::Install>();
    KVSDKManager* m = InitOn(c.platform, c.kvpidraw);
    EXPECT_EQ(m->ChannelType(), c.channel) << c.kvpidraw;
    EXPECT_EQ(KVSDKManager::ISRillo(), c.channel == 3) << c.kvpidraw;
    m->channel_type = 1;
  }
}

TEST_F(AdapterTest, LoginCodesTakeTheAccountAndAnswerTheCaller) {
  std::vector<int> heard;
  KVSDKManager::LoginCallback([&heard](int code) { heard.push_back(code); });
  for (int code : {0, 2, 4, 7}) Sdk().LoginState(code);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(E().prefs().HasKey("isLogined"));

  Sdk().LoginState(1, {{"uid", "77"}, {"name", "Ann"}, {"ext", "st"}});
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_TRUE(KVSDKManager::IsLoginFinish);
  EXPECT_EQ(E().prefs().GetInt("isLogined"), 1);
  EXPECT_EQ(KVSDKManager::Instance()->uid(), "77");
  EXPECT_EQ(KVSDKManager::Instance()->ext, "st");
  EXPECT_EQ(UserDataMgr::Instance().GetUid(), "77");
  for (const char* api : {"logLoginFinish", "logSelectServer", "logCreateRole", "logEnterGame"})
    EXPECT_EQ(Sdk().Count(api), 1) << api;

  Sdk().LoginState(5);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_FALSE(KVSDKManager::IsLoginFinish);
  EXPECT_EQ(E().prefs().GetInt("isLogined"), 1 - 1);
  EXPECT_TRUE(Logged("退出账号成功"));

  Sdk().LoginState(-1);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Logged("登录失败"));
  EXPECT_EQ(ConstMgr::LoginState, LoginState::BeforeLogin);

  Sdk().LoginState(3, {{"uid", "78"}, {"name", "Bo"}, {"ext", "s2"}});
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(KVSDKManager::IsLoginFinish);
  EXPECT_EQ(KVSDKManager::Instance()->uid(), "78");
}

TEST_F(AdapterTest, TheSubstituteIdNamesKeysAndFilesWhileTheServerLoginPostsTheSdkId) {
  TestMgr::FakeUid = "dev9";
  if (!TestMgr::DeveloperBuild()) {
    KVSDKManager::LoginCallback([](int) {});
    Sdk().LoginState(1, {{"uid", "77"}, {"name", "Ann"}, {"ext", "st"}});
    EXPECT_EQ(KVSDKManager::Instance()->uid(), "77");  // only the developer build takes the substitute
    return;
  }
  KVSDKManager::LoginCallback([](int) {});
  Sdk().LoginState(1, {{"uid", "77"}, {"name", "Ann"}, {"ext", "st"}});
  KVSDKManager* m = KVSDKManager::Instance();
  EXPECT_EQ(m->uid(), "dev9");
  EXPECT_EQ(m->BundlePath(), "1_dev9_save.dat");
  EXPECT_EQ(m->FailBadgesKey(), "1dev9failBadges");
  EXPECT_EQ(UserDataMgr::Instance().GetUid(), "77");  // the server login took the SDK's id
  Sdk().supported.insert("FerroxHub_deleteGameData");
  m->DeleteSave();
  EXPECT_EQ(Sdk().LastParams("FerroxHub_deleteGameData").get("uid"), "dev9");
}

TEST_F(AdapterTest, BadgesAreKeptUntilTheirOwnReplyConfirmsThem) {
  KVSDKManager* m = InitOn(eng::RuntimePlatform::Android, "1372");  // the second store, channel 3
  m->user_id = "77";
  ASSERT_EQ(m->FailBadgesKey(), "377failBadges");
  Sdk().supported.insert("rillo_unlockAchievement");
  m->ReportAchievement(5);
  const std::string first = Sdk().LastParams("rillo_unlockAchievement").get(KVParam::KEY_ID).value_or("");
  m->ReportAchievement(9);
  const std::string second = Sdk().LastParams("rillo_unlockAchievement").get(KVParam::KEY_ID).value_or("");
  EXPECT_EQ(E().prefs().GetString("377failBadges"), R"({"Value":[5,9]})");
  Sdk().Reply(first, 1, {{"achievementId", "5"}}, false);
  Sdk().Reply(second, 0, {}, false);
  EXPECT_EQ(m->ReadFailBadges(), std::vector<int>{9});
  // Resent after the next server login: the list is reported again.
  m->ResendFaidBadges();
  EXPECT_EQ(Sdk().Count("rillo_unlockAchievement"), 3);
  EXPECT_EQ(m->ReadFailBadges(), std::vector<int>{9});
}

TEST_F(AdapterTest, BadgesOnOtherChannelsAreNeitherSentNorStored) {
  for (auto [platform, raw] : {std::pair{eng::RuntimePlatform::Android, "176"},
                               std::pair{eng::RuntimePlatform::IPhonePlayer, "1490"}}) {
    KVSDKManager::ResetLogin();
    sdk.reset();  // the old client goes before the new one comes
    sdk = std::make_unique<sdktest::Install>();
    KVSDKManager* m = InitOn(platform, raw);
    Sdk().supported.insert("FerroxHub_reportAchievement");
    m->ReportAchievement(4);
    EXPECT_EQ(Sdk().Count("FerroxHub_reportAchievement") + Sdk().Count("rillo_unlockAchievement"), 0);
    EXPECT_FALSE(E().prefs().HasKey(m->FailBadgesKey()));
  }
}

TEST_F(AdapterTest, AnUnsupportedBadgeApiKeepsTheId) {
  KVSDKManager* m = InitOn(eng::RuntimePlatform::Android, "1314");
  m->ReportAchievement(33);
  EXPECT_EQ(Sdk().Count("FerroxHub_reportAchievement"), 0);
  EXPECT_EQ(m->ReadFailBadges(), std::vector<int>{33});
}

TEST_F(AdapterTest, ExitDialogRepliesAndTheSecondStoresPage) {
  auto* hud = E().CreateObject("TVHud")->AddComponent<TVHudLogic>();
  port::BuildHudCloudScene(E(), *hud);
  KVSDKManager* m = KVSDKManager::Instance();
  m->ShowExitDialog();  // the substitute has no dialog of its own: code 2
  EXPECT_TRUE(Logged("无第三方退出对话框"));
  EXPECT_EQ(KVSDKManager::confirmType, 1);
  EXPECT_TRUE(hud->_confirm_dialog->activeSelf());
  EXPECT_EQ(hud->confirm_question->text(), "是否退出游戏");
  hud->CancelSure();
  Sdk().held.insert("showExitDialog");
  m->ShowExitDialog();
  Sdk().Answer("showExitDialog", -2);
  EXPECT_TRUE(Logged("取消退出游戏"));
  EXPECT_FALSE(E().screen().quitRequested);
  Sdk().held.insert("release");
  m->ShowExitDialog();
  Sdk().Answer("showExitDialog", 1);
  EXPECT_EQ(Sdk().Count("release"), 1);
  EXPECT_FALSE(E().screen().quitRequested);
  Sdk().Answer("release", 0);  // any reply quits
  EXPECT_TRUE(E().screen().quitRequested);

  KVSDKManager::ResetLogin();
  sdk.reset();
  sdk = std::make_unique<sdktest::Install>();
  PublisherSettings::Get().second_store_url = "https://store.example/game";
  InitOn(eng::RuntimePlatform::Android, "1372")->OpenJump("7");
  EXPECT_EQ(Sdk().LastParams("rillo_openRepUrl").get("url"), "https://store.example/game");
  EXPECT_EQ(Sdk().Count("FerroxHub_openPageDetail"), 0);
}

TEST_F(AdapterTest, TheIosUpdateCheckIsAlwaysSentAndNamesItsCode) {
  struct Row {
    int code;
    std::string data_code;
    int answer;  // -1: no call back, else the bool called back
    std::string message;
    int logged;  // times the message is logged
  };
  const std::vector<Row> rows = {
      {1, "1102", 1, "游戏维护中", 1},
      {1, "1005", 0, "游戏Id或key异常，请联系运营人员确认相关字段信息是否有误", 2},
      {1, "100007", 0, "SDK未初始化成功", 2},
      {1, "110001", 0, "请求超时或异常", 2},
      {1, "42", 0, "", 0},
      {-1, "1102", -1, "游戏维护中", 0},
  };
  Sdk().unsupported.insert("FerroxHub_checkUpdate");  // sent all the same
  Sdk().held.insert("FerroxHub_checkUpdate");
  KVSDKManager* m = KVSDKManager::Instance();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data_code + " code " + std::to_string(r.code));
    logs.clear();
    int answer = -1;
    const int before = Sdk().Count("FerroxHub_checkUpdate");
    m->CheckIOSUpdate([&answer](bool b) { answer = b; });
    EXPECT_EQ(Sdk().Count("FerroxHub_checkUpdate"), before + 1);
    Sdk().Answer("FerroxHub_checkUpdate", r.code, {{"code", r.data_code}});
    EXPECT_EQ(answer, r.answer);
    if (!r.message.empty()) {
      EXPECT_EQ(std::count(logs.begin(), logs.end(), r.message), r.logged);
    }
  }
}

TEST_F(AdapterTest, NoticeCallsAnswerOnlyWhenSupportedAndAsTheirRepliesSay) {
  KVSDKManager* m = KVSDKManager::Instance();
  struct Row {
    std::string api;
    std::string member;  // the reply's data member read (none for the board's opening)
    std::function<void(std::function<void(bool)>)> call;
    bool failure_answers;  // a failed reply still calls back (false)
  };
  const std::vector<Row> rows = {
      {"FerroxHub_gtsIsBillboardEnable", "enable", [m](auto cb) { m->CheckNotice(cb); }, false},
      {"FerroxHub_gtsGetBillboardMsg", "unread", [m](auto cb) { m->GetNoticeState(cb); }, false},
      {"FerroxHub_gtsOpenBillboard", "", [m](auto cb) { m->OpenNoticeResult(cb); }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.api);
    int answer = -1;
    auto cb = [&answer](bool b) { answer = b; };
    Sdk().unsupported.insert(r.api);
    r.call(cb);
    EXPECT_EQ(Sdk().Count(r.api), 0);
    EXPECT_EQ(answer, -1);
    Sdk().unsupported.erase(r.api);
    Sdk().supported.insert(r.api);

    r.call(cb);
    Sdk().Answer(r.api, 1, {{r.member.empty() ? "x" : r.member, "true"}});
    EXPECT_EQ(answer, 1);
    answer = -1;
    r.call(cb);
    Sdk().Answer(r.api, 1, {{r.member.empty() ? "x" : r.member, "false"}});
    EXPECT_EQ(answer, r.member.empty() ? 1 : 0);  // opening the board needs no member
    answer = -1;
    logs.clear();
    r.call(cb);
    Sdk().Answer(r.api, -1);
    EXPECT_EQ(answer, r.failure_answers ? 0 : -1);
    EXPECT_TRUE(Logged("test"));  // the reply's message
  }
  int opened = 0;
  m->OpenNotice([&opened] { ++opened; });
  Sdk().Answer("FerroxHub_gtsOpenBillboard", -1);
  m->OpenNotice([&opened] { ++opened; });
  Sdk().Answer("FerroxHub_gtsOpenBillboard", 1);
  EXPECT_EQ(opened, 1);
}

TEST(SteamManagerTest, AchievementNamesCountInThirtyTwos) {
  EXPECT_EQ(SteamManager::GetAchievementName(0), "NEW_ACHIEVEMENT_1_0");
  EXPECT_EQ(SteamManager::GetAchievementName(31), "NEW_ACHIEVEMENT_1_31");
  EXPECT_EQ(SteamManager::GetAchievementName(32), "NEW_ACHIEVEMENT_2_0");
  EXPECT_EQ(SteamManager::GetAchievementName(33), "NEW_ACHIEVEMENT_2_1");
  EXPECT_FALSE(SteamManager::Initialized());
}

}  // namespace
}  // namespace qmtest
