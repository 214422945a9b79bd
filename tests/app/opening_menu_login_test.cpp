// The opening menu's login (the remembered login, the consent and age-notice gates, the replies,
// the focus-aware time-out), the cloud-save detour, touches on the boxes and the network check.
#include "engine/ui/rich_text.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/publisher/sdk_test_client.h"

namespace openingtest {
namespace {

constexpr const char* kTimedOut = "网络异常，请检查网络情况再登录";

bool Toasted(const std::string& text) {
  return std::find(ToastUtils::shown.begin(), ToastUtils::shown.end(), text) != ToastUtils::shown.end();
}

// The SDK's login data of the local account.
const std::map<std::string, std::string> kAccount = {{"uid", "local_user"}, {"name", "Player"}, {"ext", "local"}};

class RememberedLoginTest : public OpeningMenuTest {
 protected:
  void BeforeScene() override {
    E().prefs().SetInt("isLogined", 1);
    sdk = std::make_unique<sdktest::Install>();
    (*sdk)->held.insert("login");  // the SDK keeps the request open
  }
  void TearDown() override {
    OpeningMenuTest::TearDown();
    sdk.reset();
  }
  std::unique_ptr<sdktest::Install> sdk;
};

TEST_F(RememberedLoginTest, ARememberedLoginStartsAtOnceAndBlinksWhileUnderWay) {
  EXPECT_EQ(KVSDKManager::login_requests, 1);
  EXPECT_TRUE(KVSDKManager::IsLogining);
  EXPECT_FALSE(menu->loginButton->activeSelf());
  EXPECT_FALSE(menu->privacyPolicyCheckButton->checkButton->activeSelf());
  EXPECT_EQ(E().prefs().GetInt("PrivacyPolicyCheckButton"), 1);  // the earlier consent counts
  // The line blinks: "登录中..." half a second, nothing half a second.
  Frames(40);  // past the title's own line
  int shown = 0, hidden = 0;
  for (int f = 0; f < 80; ++f) {
    Frames(1);
    if (menu->info_text->alpha() > 0.5f) {
      ++shown;
      EXPECT_EQ(menu->info_text->text(), DB::_Translate(OpeningMenuLogic::kLoggingIn));
    } else {
      ++hidden;
    }
  }
  EXPECT_GT(shown, 20);
  EXPECT_GT(hidden, 20);
  Confirm();  // not logged in yet
  EXPECT_EQ(menu->state, STATE::GAME_TITLE_START);
  // A failed login brings the button and the consent box back; a later success reads the slots.
  (*sdk)->LoginState(-2);  // cancelled: the caller hears 3
  EXPECT_TRUE(menu->loginButton->activeSelf());
  EXPECT_TRUE(menu->privacyPolicyCheckButton->textPrivacy->activeSelf());
  EXPECT_FLOAT_EQ(menu->info_text->alpha(), 0.f);
  WriteSlot(2, MoneyAndGemsText());
  (*sdk)->LoginState(1, kAccount);
  EXPECT_EQ(OpeningMenuLogic::SlotCache(2), MoneyAndGemsText());
  EXPECT_EQ(OpeningMenuLogic::SlotCache(0), QM2::save_file->_NS_CreateEmptySaveString(false));
  EXPECT_NE(Label(2).find(DB::_Translate("q1_forest_path_02")), std::string::npos);
  Frames(40);
  EXPECT_FALSE(menu->loginButton->activeSelf());
  Confirm();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
}

TEST_F(RememberedLoginTest, TheTimeOutCountsOnlyFocusedSeconds) {
  // The remembered login's time-out started with the scene; start it again as the button would.
  OpeningMenuLogic::DelayLoginTimeout();
  Frames(5 * 60);
  OpeningMenuLogic::IsFocus = false;
  Frames(20 * 60);
  OpeningMenuLogic::IsFocus = true;
  Frames(4 * 60 + 30);
  EXPECT_FALSE(Toasted(kTimedOut));
  Frames(60);
  EXPECT_TRUE(Toasted(kTimedOut));
  EXPECT_TRUE(KVSDKManager::IsLogining);  // the login stays under way
  // A reply cancels a running time-out.
  ToastUtils::Reset();
  OpeningMenuLogic::DelayLoginTimeout();
  Frames(3 * 60);
  (*sdk)->LoginState(1, kAccount);
  Frames(12 * 60);
  EXPECT_FALSE(Toasted(kTimedOut));
}

TEST_F(OpeningMenuTest, TheConsentBoxAndTheAgeNoticeGateTheLoginAndTheTitle) {
  EXPECT_TRUE(menu->loginButton->activeSelf());
  EXPECT_FLOAT_EQ(menu->info_text->alpha(), 0.f);
  menu->DoLogin();  // unchecked: nothing but the box's hint
  EXPECT_EQ(KVSDKManager::login_requests, 0);
  EXPECT_TRUE(menu->privacyPolicyCheckButton->AnimationsRunning());
  EXPECT_TRUE(menu->loginButton->activeSelf());
  CheckConsent();
  menu->ShowAgeRequirementDialog();
  menu->DoLogin();
  EXPECT_EQ(KVSDKManager::login_requests, 0);
  menu->CloseAgeRequirement();
  menu->DoLogin();
  EXPECT_EQ(KVSDKManager::login_requests, 1);
  EXPECT_TRUE(KVSDKManager::IsLoginFinish);
  Frames(40);
  menu->ShowAgeRequirementDialog();
  Confirm();
  EXPECT_EQ(menu->state, STATE::GAME_TITLE_START);
  menu->CloseAgeRequirement();
  Confirm();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_FALSE(menu->ageRequirement->activeSelf());
}

TEST_F(OpeningMenuTest, NoNetworkOnTheTitleAsksToQuit) {
  E().screen().networkReachable = false;
  Frames(2);
  DialogManager& box = DialogManager::Instance();
  ASSERT_TRUE(box.IsOpened());
  EXPECT_EQ(box.mainText->text(), OpeningMenuLogic::kNoNetwork);
  EXPECT_EQ(box.type2buttonTexts.at(0)->text(), DB::_Translate("OP_MENU_CONFIRM"));
  box.Press(0);
  EXPECT_TRUE(E().screen().quitRequested);
}

TEST_F(OpeningMenuTest, TouchesLightTheBoxBeforeTheScreenChangesAndDropWhileBusy) {
  menu->UseMode = OpeningMenuLogic::SelectMode::Click;
  ToFileSelect();
  ASSERT_EQ(menu->menuChoiceIndex, 0);
  Box(0)->HighlightSet(true);
  qmtest::ClearSfxPlays();
  Touch(2);
  EXPECT_EQ(CommonPlays(124), 1);
  Frames(1);
  Touch(3);  // during the animation: dropped
  Frames(4);
  EXPECT_EQ(CommonPlays(124), 1);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_GT(Box(2)->_alpha, 0.25f);
  EXPECT_LT(Box(0)->_alpha, 1.f);
  Frames(6);
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  EXPECT_EQ(SaveFile::save_file_index, 2);
  EXPECT_FLOAT_EQ(Box(0)->_alpha, 0.25f);
  // Back on file select, the copy icon lights without dimming the box under the cursor.
  Touch(7);
  Frames(12);
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 2);
  Box(2)->HighlightSet(true);
  Touch(4);
  Frames(12);
  EXPECT_EQ(menu->state, STATE::COPY_1);
  EXPECT_FLOAT_EQ(Box(2)->_alpha, 1.f);
  // A box outside the screen takes no touch; the mask blocks every touch.
  menu->IsCanClick = false;
  Touch(0);
  Frames(12);
  EXPECT_EQ(menu->state, STATE::COPY_1);
}

TEST_F(OpeningMenuTest, TheCloudDetourHidesTheMenuAndShowsDownloadedSlots) {
  menu->UseMode = OpeningMenuLogic::SelectMode::Click;
  ToFileSelect();
  Touch(20);
  EXPECT_EQ(menu->state, STATE::CLOUD_HANDLE);
  EXPECT_EQ(OpeningMenuLogic::RoutineName(menu->StateFn), "_STATE_FileSelect");
  // Without the SDK's cloud fetch the mask goes again at once.
  EXPECT_FALSE(QM2::tv_hud->mask_visible);
  EXPECT_TRUE(menu->IsCanClick);
  QM2::tv_hud->ShowMask(true, 2);
  EXPECT_FALSE(menu->IsCanClick);
  EXPECT_EQ(QM2::tv_hud->mask_text, TVHudLogic::kMaskFetching);
  // The publisher manager read the cloud: the menu hides behind the cloud screen.
  menu->CloudHandle();
  EXPECT_TRUE(Toasted(OpeningMenuLogic::kCloudRead));
  EXPECT_TRUE(menu->IsCanClick);
  EXPECT_FALSE(menu->object()->activeSelf());
  EXPECT_TRUE(QM2::tv_hud->cloud_screen_open);
  // A download into slot 2, then the screen closes.
  OpeningMenuLogic::SlotCache(2) = ClearedGameText();
  QM2::tv_hud->HideCloudHande();
  EXPECT_TRUE(menu->object()->activeSelf());
  EXPECT_EQ(menu->state, STATE::CLOUD_HANDLE);
  EXPECT_EQ(Label(2), DB::_Translate("q1_panselo_village_01") + "\n<#7bb4c8>" +
                          MenuChoiceLogic::ParseTimePlayed(3725, false) + "</color>");
  EXPECT_EQ(BoxSprite(2), HudSprite(72));
}

TEST_F(OpeningMenuTest, LoginRepliesLogNoSecretAndALogoutShowsTheButton) {
  std::vector<std::string> logs;
  // Every line but the save store's, which names the account's files.
  const int id = eng::Log::AddListener([&logs](const eng::LogEntry& e) {
    if (e.where != "SaveDataHandler") logs.push_back(e.message);
  });
  sdktest::Install sdk;
  KVSDKManager::LoginCallback([this](int code) { menu->OnLoginReply(code); });
  sdk->held.insert("login");
  CheckConsent();
  menu->DoLogin();
  sdk->LoginState(1, {{"uid", "secret-user-7781"}, {"name", "Player"}, {"ext", "local"}});
  ASSERT_TRUE(KVSDKManager::IsLoginFinish);
  sdk->LoginState(3, {{"uid", "secret-user-7781"}, {"name", "Player"}, {"ext", "local"}});  // switched: 4
  sdk->LoginState(5);  // logged out: 2
  eng::Log::RemoveListener(id);
  EXPECT_TRUE(menu->loginButton->activeSelf());
  EXPECT_EQ(E().prefs().GetInt("isLogined"), 0);
  for (const char* line : {"登录返回", "登录成功", "切换账号登录", "退出登录"})
    EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
  for (const std::string& l : logs) EXPECT_EQ(l.find("secret-user-7781"), std::string::npos) << l;
  // A logout after the account deletion dialog quits the app.
  EXPECT_FALSE(E().screen().quitRequested);
  KVSDKManager::confirmType = 3;
  sdk->LoginState(5);
  EXPECT_TRUE(E().screen().quitRequested);
}

}  // namespace
}  // namespace openingtest
