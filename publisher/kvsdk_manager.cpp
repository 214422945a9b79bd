#include "publisher/kvsdk_manager.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk/kvsdk.h"

void KVSDKManager::Login() {
  ++login_requests;
  if (answer_login_locally) ReportLogin(1);
}

void KVSDKManager::ReportLogin(int code) {
  eng::Prefs& prefs = eng::engine().prefs();
  switch (code) {
    case 1:
    case 4:
      prefs.SetInt(kLoginedPrefKey, 1);
      IsLoginFinish = true;
      IsLogining = false;
      break;
    case 2:
      prefs.SetInt(kLoginedPrefKey, 0);
      IsLoginFinish = IsLogining = false;
      break;
    default:
      IsLoginFinish = IsLogining = false;
      break;
  }
  prefs.Save();
  if (_login_callback) _login_callback(code);
}

void KVSDKManager::GetGameData() {
  if (QM2::tv_hud) QM2::tv_hud->ShowMask(false, 1);
}

void KVSDKManager::SetOauthData(const std::optional<std::string>& json) {
  if (!json || json->empty()) return;
  auto p = std::make_shared<KVParam>();
  p->put("oauthData", *json);
  KVSDK::invoke("setOauthData", p, nullptr);
}
