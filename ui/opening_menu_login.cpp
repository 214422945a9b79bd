// The opening menu's login: the title's login displays, the login button with its gates, the
// publisher manager's replies, reading the account's four slots, the login time-out and the
// cloud-save detour. Nothing here logs a login name, a token or any other account secret.
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "port/privacy_policy_check_button.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk_manager.h"
#include "script/director_logic.h"
#include "ui/opening_menu_logic.h"

namespace {
constexpr const char* kWhere = "OpeningMenuLogic";
constexpr int kLoginTimeoutSeconds = 10;
}  // namespace

void OpeningMenuLogic::_TitleLoginDisplay() {
  eng::Prefs& prefs = eng::engine().prefs();
  if (KVSDKManager::IsLoginFinish) {
    if (info_text) info_text->SetAlpha(1);
    _ShowLoginButton(false);
  } else if (prefs.GetInt(KVSDKManager::kLoginedPrefKey, 0) == 1) {
    // A login remembered from an earlier run starts at once; its consent counts.
    prefs.SetInt(PrivacyPolicyCheckButton::kPrefKey, 1);
    prefs.Save();
    if (info_text) info_text->SetAlpha(1);
    _ShowLoginButton(false);
    KVSDKManager::IsLogining = true;
    DelayLoginTimeout();
    KVSDKManager::Login();
  } else {
    if (info_text) info_text->SetAlpha(0);
    _ShowLoginButton(true);
  }
}

void OpeningMenuLogic::DoLogin() {
  if (showingAgeTip) return;
  if (privacyPolicyCheckButton && !privacyPolicyCheckButton->IsChecked()) return;
  if (loginButton) loginButton->SetActive(false);
  KVSDKManager::IsLogining = true;
  DelayLoginTimeout();
  KVSDKManager::Login();
}

void OpeningMenuLogic::OnLoginReply(int code) {
  eng::Log::Info("登录返回", kWhere);
  CancelDelayLoginTimeOut();
  switch (code) {
    case 1:
      if (QM2::save_data_handler) QM2::save_data_handler->CopyExistFile();
      HandleUserSave();
      eng::Log::Info("登录成功", kWhere);
      break;
    case 2:
      eng::Log::Info("退出登录", kWhere);
      if (info_text) info_text->SetAlpha(0);
      _ShowLoginButton(true);
      if (KVSDKManager::confirmType == 3) eng::engine().Quit();
      break;
    case 3:
      eng::Log::Info("登录失败", kWhere);
      if (info_text) info_text->SetAlpha(0);
      _ShowLoginButton(true);
      break;
    case 4:
      eng::Log::Info("切换账号登录", kWhere);
      HandleUserSave();
      break;
    default:
      break;
  }
}

void OpeningMenuLogic::HandleUserSave() {
  std::array<std::string, 4> texts;
  for (int i = 0; i < 4; ++i) {
    std::optional<std::string>& cache = SlotCache(i);
    if ((!cache || cache->empty()) && QM2::save_file)
      cache = QM2::save_file->_NS_LoadData("file_" + std::to_string(i), false);
    texts[static_cast<size_t>(i)] = cache.value_or("");
  }
  std::shared_ptr<eng::FontAsset> font = QM2::director ? QM2::director->RetrieveFontAsset(false) : nullptr;
  if (info_text && font) info_text->SetFont(font);
  _EnsureBoxes(&texts, font);
  // Filling the boxes shows them: those the screen now open does not offer (all of them on the title,
  // where the login answers) go again, or the title would look like file select.
  _DisappearUnavailableMenuChoices(true);
}

// ---- the login time-out ----

eng::Routine OpeningMenuLogic::_LoginTimeoutRoutine(std::shared_ptr<eng::CancellationSource> token) {
  // The count is a lambda's routine: a routine is a member function or a lambda, never a static or
  // free function (see cmake/fuzz.cmake). It holds no menu, only its own copy of the token.
  auto count = [](std::shared_ptr<eng::CancellationSource> t) -> eng::Routine {
    int counter = kLoginTimeoutSeconds;
    while (counter > 0) {
      eng::WaitSeconds second{1.f, t->Token()};
      co_await second;
      if (t->IsCancellationRequested()) co_return;
      if (IsFocus) --counter;
    }
    if (!t->IsCancellationRequested()) ToastUtils::showToast(kLoginTimedOut);
  };
  return count(std::move(token));
}

void OpeningMenuLogic::DelayLoginTimeout() {
  if (LoginCancelToken) LoginCancelToken->Cancel();
  LoginCancelToken = std::make_shared<eng::CancellationSource>();
  eng::engine().routines().Start(_LoginTimeoutRoutine(LoginCancelToken), nullptr,
                                 "OpeningMenuLogic.DelayLoginTimeout");
}

void OpeningMenuLogic::CancelDelayLoginTimeOut() {
  if (LoginCancelToken) LoginCancelToken->Cancel();
  LoginCancelToken.reset();
}

// ---- the cloud detour ----

void OpeningMenuLogic::CloudHandle() {
  ToastUtils::showToast(kCloudRead);
  if (QM2::tv_hud) QM2::tv_hud->ShowMask(false, 1);
  _hidden_for_cloud = true;
  object()->SetActive(false);
  if (QM2::tv_hud) QM2::tv_hud->ShowCloudHandle();
}

void OpeningMenuLogic::CloseCloud() {
  // Awake again first, so that the boxes' label routines can start.
  object()->SetActive(true);
  _hidden_for_cloud = false;
  HandleUserSave();
}
