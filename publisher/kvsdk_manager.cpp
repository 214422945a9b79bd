/*
 * Turns SDK replies into game state. Initialisation fills the platform record, from which the
 * channel is chosen, and the channel then decides which store and achievement calls are made. A
 * login reply stores the account and starts the server login, whose outcome reaches the registered
 * login handler as a small code. Achievement ids are saved in the preferences before they are
 * reported and removed when the SDK confirms them, so unconfirmed ones can be sent again after the
 * next server login. Callbacks can run inside the call that requests them, so state they read has
 * to be set beforehand.
 */
#include "publisher/kvsdk_manager.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/formats/json.h"
#include "port/manager/mgr7151.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk/kvsdk.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/user_data.h"

namespace {

constexpr const char* kWhere = "KVSDKManager";

void Log(const std::string& text) { eng::Log::Info(text, kWhere); }

std::shared_ptr<KVParam> Empty() { return std::make_shared<KVParam>(); }

std::string Text(const std::optional<std::string>& s) { return s.value_or(""); }

// The reply's data read as a parameter record (empty for a missing or unreadable text).
KVParam DataOf(const std::optional<std::string>& data) {
  KVParam p;
  if (!data || data->empty()) return p;
  try {
    // A parse error is logged and ends here, so an unreadable reply does not throw through the SDK
    // callback that asked for it.
    p.fromJson(data);
  } catch (const std::exception&) {
    eng::Log::Error("SDK reply data unreadable", kWhere);
  }
  return p;
}

// Gives false until a successful initialisation has filled PlatInfo. Platform and id must both
// match: "1490" counts on iOS but not on Android.
bool PlatformIs(bool ios, const char* kvpidraw) {
  const auto& info = KVSDKManager::PlatInfo;
  if (!info) return false;
  const bool platform = ios ? Mgr7151::IsIosDevice() : Mgr7151::IsAndroidDevice();
  return platform && info->kvpidraw && *info->kvpidraw == kvpidraw;
}

void ClosePanels() {
  if (Mgr7151* m = Mgr7151::Instance(); m && m->ViewMgr) m->ViewMgr->CloseAllView();
}

void SendPortEvent(BaseEvent e) { Mgr7151::EventSendMgr_.SendEvent(e); }

void QuitToTitle() {
  if (QM2::services.quit_to_title_screen) QM2::services.quit_to_title_screen();
}

}  // namespace

KVSDKManager::KVSDKManager() {
  // An instance or publisher service already in place keeps its role. The destructor likewise
  // clears only the pointers that still refer to this object, so destroying a spare manager does
  // not unregister the active one.
  if (!_instance) _instance = this;
  if (!QM2::services.publisher) QM2::services.publisher = this;
}

KVSDKManager::~KVSDKManager() {
  if (_instance == this) _instance = nullptr;
  if (QM2::services.publisher == this) QM2::services.publisher = nullptr;
}

KVSDKManager* KVSDKManager::Instance() {
  if (!_instance) {
    eng::Object* obj = eng::engine().CreateObject("KVSDKManager");
    // Adding the component runs the constructor, which sets _instance for the return below.
    obj->AddComponent<KVSDKManager>();
    obj->SetPersistent(true);
  }
  return _instance;
}

// ---------------------------------------------------------------- initialisation
void KVSDKManager::InitCallback(std::function<void()> callback) {
  // Stored before the call because the desktop client replies from inside it; set afterwards, the
  // handler would still be empty when _OnInitReply looks for it.
  _init_callback = std::move(callback);
  KVSDK::invoke("setCallbackInitState", Empty(),
                [](int code, const OptText&, const OptText&) {
                  // Looks the manager up when the reply comes instead of capturing this, since the
                  // manager may have been destroyed by then.
                  if (KVSDKManager* m = Existing()) m->_OnInitReply(code);
                });
}

void KVSDKManager::_OnInitReply(int code) {
  Log("初始化成功");
  // A repeated reply stops here, which keeps the handler from running twice. A failed reply leaves
  // the flag false, so a later successful one is still handled.
  if (IsInitSuccess) return;
  if (!KVCode::isSucc(code)) {
    Log("初始化失败");
    return;
  }
  auto info = std::make_shared<PlatformInfo>();
  try {
    // An unreadable record is logged but does not stop initialisation; the flag is still set and
    // the handler still runs.
    info->fromJson(KVSDKApi::invoke("getPlatformInfo"));
  } catch (const std::exception&) {
    eng::Log::Error("the SDK's platform record is unreadable", kWhere);
  }
  // Has to precede SetChannelType, whose tests all read PlatInfo. The flag and the channel are in
  // turn settled before the handler runs, so it can use both.
  PlatInfo = info;
  Log("青隼sdk渠道kvpid：" + Text(info->kvpidraw));
  SetChannelType();
  IsInitSuccess = true;
  if (_init_callback) _init_callback();
}

bool KVSDKManager::ISFe() { return PlatformIs(false, "1314"); }
bool KVSDKManager::ISFeNo() { return PlatformIs(false, "176"); }
bool KVSDKManager::ISRillo() { return PlatformIs(false, "1372"); }
bool KVSDKManager::IsIosFe() { return PlatformIs(true, "1490"); }

void KVSDKManager::SetChannelType() {
  // On Android with kvpidraw "1372" the first two tests fail and the third gives 3. The desktop
  // client's "0" matches none, so the default 1 stays.
  if (ISFe()) channel_type = 1;
  else if (ISFeNo()) channel_type = 2;
  else if (ISRillo()) channel_type = 3;
  else if (IsIosFe()) channel_type = 4;
}

void KVSDKManager::CheckUpdate() {
  KVSDK::invoke("checkUpdate", Empty(), [](int code, const OptText&, const OptText&) {
    if (code == 8) eng::engine().Quit();
  });
}

void KVSDKManager::CheckIOSUpdate(std::function<void(bool)> callback) {
  KVSDK::invoke("FerroxHub_checkUpdate", Empty(), [callback](int code, const OptText&, const OptText& data) {
    // A failed call ends without running the callback, so a caller hears only about successful
    // ones.
    if (!KVCode::isSucc(code)) return;
    const std::string c = Text(DataOf(data).get("code"));
    std::string message;
    if (c == "1102") message = "游戏维护中";
    else if (c == "1005") message = "游戏Id或key异常，请联系运营人员确认相关字段信息是否有误";
    else if (c == "100007") message = "SDK未初始化成功";
    else if (c == "110001") message = "请求超时或异常";
    Log(message);
    if (c != "1102" && !message.empty()) Log(message);
    // True means the maintenance code "1102"; the other listed codes, an unknown one and a missing
    // one all give false.
    if (callback) callback(c == "1102");
  });
}

// ---------------------------------------------------------------- login
void KVSDKManager::Login() {
  ++login_requests;
  // No reply handler is passed: the result arrives through the callback registered by
  // LoginCallback, which therefore has to be set up before this.
  KVSDK::invoke("login", nullptr, nullptr);
}

void KVSDKManager::LoginCallback(std::function<void(int)> callback) {
  _login_callback = std::move(callback);
  // An empty handler just removes the previous one and leaves the SDK registration as it is.
  if (!_login_callback) return;
  // Creates the manager if there is none, because the reply below uses Existing() and would
  // otherwise be discarded.
  Instance();
  KVSDK::invoke("setCallbackLoginState", Empty(), [](int code, const OptText&, const OptText& data) {
    if (KVSDKManager* m = Existing()) m->_OnLoginReply(code, data);
  });
}

void KVSDKManager::_TakeAccount(const std::optional<std::string>& data, std::string* sdk_uid, std::string* name) {
  eng::Prefs& prefs = eng::engine().prefs();
  // Written on the SDK's login alone, before the server has answered. In this class only the
  // logout reply sets it back to 0.
  prefs.SetInt(kLoginedPrefKey, 1);
  prefs.Save();
  KVParam p = DataOf(data);
  // A missing field becomes empty text, so a reply without data still replaces the previous
  // account's id and ext.
  user_id = Text(p.get("uid"));
  ext = Text(p.get("ext"));
  *sdk_uid = user_id;
  *name = Text(p.get("name"));
}

// Maps SDK codes to the handler's outcomes: 1 starts a login that ends in 1, 3 a switch that ends
// in 4, and either ends in 3 if the server login fails. Code 5 gives 2, and -1 and -2 give 3. Code
// 6 only sends an event, and other codes are ignored.
void KVSDKManager::_OnLoginReply(int code, const std::optional<std::string>& data) {
  auto answer = [](int outcome) {
    // Calls a copy, so a handler that replaces or clears _login_callback does not destroy itself
    // while it is running.
    if (auto cb = _login_callback) cb(outcome);
  };
  std::string sdk_uid, name;
  switch (code) {
    case 1:
      _TakeAccount(data, &sdk_uid, &name);
      Log(std::string("uid:") + (uid().empty() ? "" : "(withheld)"));  // the id is never logged
      Log("sdk登录成功-------------------------------------------------------");
      _SendLogin(sdk_uid, name, false);
      break;
    case 3:
      ClosePanels();
      _TakeAccount(data, &sdk_uid, &name);
      _SendLogin(sdk_uid, name, true);
      break;
    case 5: {
      ClosePanels();
      // Sent before anything is cleared, so listeners still find the login flags and user data of
      // the account that is leaving. LogoutSucceed goes out after the reset, when that state is
      // gone.
      SendPortEvent(BaseEvent::BeforeLogout);
      IsLoginFinish = IsLogining = false;
      eng::Prefs& prefs = eng::engine().prefs();
      prefs.SetInt(kLoginedPrefKey, 0);
      prefs.Save();
      QuitToTitle();
      Log("退出账号成功");
      ConstMgr::LoginState = LoginState::BeforeLogin;
      UserDataMgr::Instance().ResetUserData();
      SendPortEvent(BaseEvent::LogoutSucceed);
      answer(2);
      break;
    }
    case 6:
      SendPortEvent(BaseEvent::LogoutFailed);
      break;
    case -1:
    case -2:
      // The two codes differ only in this log line.
      if (code == -1) Log("登录失败");
      IsLogining = IsLoginFinish = false;
      answer(3);
      ConstMgr::LoginState = LoginState::BeforeLogin;
      break;
    default:
      break;
  }
}

void KVSDKManager::_SendLogin(const std::string& sdk_uid, const std::string& name, bool switching) {
  auto answer = [](int outcome) {
    if (auto cb = _login_callback) cb(outcome);
  };
  // Shared by the missing network manager and a failed server call, so both clear the flags and
  // give outcome 3.
  auto failure = [answer] {
    Log("服务端登录失败");
    IsLogining = IsLoginFinish = false;
    answer(3);
  };
  NetMgr* net = NetMgr::Instance();
  if (!net) {
    eng::Log::Error("the server login has no network manager (no port manager in the scene)", kWhere);
    failure();
    return;
  }
  NetMgr::Done success;
  if (switching) {
    // A switch returns to the title before answering 4. It makes none of the log calls of a plain
    // login and does not resend achievements.
    success = [answer] {
      IsLoginFinish = true;
      IsLogining = false;
      QuitToTitle();
      answer(4);
    };
  } else {
    // The name is captured by value because this can run after _SendLogin has returned and its
    // reference parameter is gone.
    success = [this, name, answer] {
      IsLoginFinish = true;
      IsLogining = false;
      Log("服务端登录成功-------------------------------------------------------");
      FLog::logLoginFinish(uid());
      FLog::logSelectServer("1", name, "1");
      FLog::logCreateRole("1", "1", "1", "1");
      FLog::logEnterGame("1", "1", "1", "1", "1");
      // The retry list is stored under uid(), which _TakeAccount has already updated, so this
      // reads the list of the account that just logged in.
      ResendFaidBadges();
      answer(1);
    };
  }
  // The server login posts the SDK's own account id, never the developer substitute.
  net->SendLogin(sdk_uid, name, ext, std::move(success), failure);
}

void KVSDKManager::SetOauthData(const std::optional<std::string>& json) {
  if (!json || json->empty()) return;
  auto p = std::make_shared<KVParam>();
  p->put("oauthData", *json);
  KVSDK::invoke("setOauthData", p, nullptr);
}

void KVSDKManager::LoginFinish(const std::string& id, const std::string& name) {
  auto p = std::make_shared<KVParam>();
  p->put("uid", id);
  p->put("userName", name);
  KVSDK::invoke("logLoginFinish", p, nullptr);
}

void KVSDKManager::ResetLogin() {
  // Clearing IsInitSuccess matters together with the PlatInfo reset: if it stayed true,
  // _OnInitReply would return early and the platform record would never be filled again.
  IsLoginFinish = IsLogining = IsInitSuccess = false;
  confirmType = 0;
  PlatInfo.reset();
  login_requests = 0;
  _login_callback = nullptr;
  KVSDKApi::Restart();
  network_reachable = nullptr;
}

namespace {
// A new engine starts logged out: the login under way or finished, the account and the handlers
// were the last engine's.
void ForgetLogin() {
  KVSDKManager::ResetLogin();
  ConstMgr::LoginState = LoginState::BeforeLogin;
  UserDataMgr::Instance().Reset();
}
// The initialiser registers the hook during static initialisation; the constant itself is not
// read.
[[maybe_unused]] const bool kLoginForgotten = eng::AddForgetHook(&ForgetLogin);
}  // namespace

// ---------------------------------------------------------------- notices and store pages
void KVSDKManager::CheckNotice(std::function<void(bool)> callback) {
  const char* api = "FerroxHub_gtsIsBillboardEnable";
  // Without support the callback is never called, and a failed reply below only logs. A caller
  // must not wait for an answer.
  if (!KVSDKApi::isSupport(api)) return;
  KVSDK::invoke(api, Empty(), [callback](int code, const OptText& msg, const OptText& data) {
    Log("code:" + std::to_string(code));
    Log("msg:" + Text(msg));
    Log("dataStr:" + Text(data));
    if (!KVCode::isSucc(code)) {
      Log(Text(msg));
      return;
    }
    const std::string enable = Text(DataOf(data).get("enable"));
    Log("enable:" + enable);
    if (enable == "true") {
      Log("公告已开启");
      if (callback) callback(true);
    } else if (callback) {
      callback(false);
    }
  });
}

// Like CheckNotice, stays silent when the API is unsupported or the call fails; otherwise the
// callback gets whether "unread" is exactly "true".
void KVSDKManager::GetNoticeState(std::function<void(bool)> callback) {
  const char* api = "FerroxHub_gtsGetBillboardMsg";
  if (!KVSDKApi::isSupport(api)) return;
  KVSDK::invoke(api, Empty(), [callback](int code, const OptText& msg, const OptText& data) {
    if (!KVCode::isSucc(code)) {
      Log(Text(msg));
      return;
    }
    if (callback) callback(Text(DataOf(data).get("unread")) == "true");
  });
}

// Unlike the two queries above, a failed reply does reach the callback, as false. Only an
// unsupported API leaves it uncalled.
void KVSDKManager::OpenNoticeResult(std::function<void(bool)> callback) {
  const char* api = "FerroxHub_gtsOpenBillboard";
  if (!KVSDKApi::isSupport(api)) return;
  KVSDK::invoke(api, Empty(), [callback](int code, const OptText& msg, const OptText&) {
    if (KVCode::isSucc(code)) {
      if (callback) callback(true);
      return;
    }
    if (callback) callback(false);
    Log(Text(msg));
  });
}

void KVSDKManager::OpenNotice(std::function<void()> on_success) {
  OpenNoticeResult([on_success](bool ok) {
    if (ok && on_success) on_success();
  });
}

namespace {
// A store call whose reply only logs.
void LoggedCall(const char* api, std::shared_ptr<KVParam> p, const char* success, bool ask_support = true) {
  if (ask_support && !KVSDKApi::isSupport(api)) return;
  // The reply may come after this function has returned, so it holds its own copy of the text.
  std::string done = success;
  KVSDK::invoke(api, std::move(p), [done](int code, const OptText& msg, const OptText&) {
    Log(KVCode::isSucc(code) ? done : Text(msg));
  });
}
}  // namespace

void KVSDKManager::JoinQQGroup() { LoggedCall("FerroxHub_joinQQGroup", Empty(), "加入qq群成功"); }

void KVSDKManager::OpenJump(const std::string& i) {
  // The second store opens the address from the settings and ignores i. It also passes false for
  // ask_support, so the call is made without asking isSupport first.
  if (ISRillo()) {
    auto p = std::make_shared<KVParam>();
    p->put("url", PublisherSettings::Get().second_store_url);
    LoggedCall("rillo_openRepUrl", p, "打开REP链接成功", false);
    return;
  }
  auto p = std::make_shared<KVParam>();
  p->put("biz", i);
  LoggedCall("FerroxHub_openPageDetail", p, "页面跳转成功");
}

void KVSDKManager::OpenService() { LoggedCall("FerroxHub_openSupport", Empty(), "打开客服成功"); }

// ---------------------------------------------------------------- exit dialog
void KVSDKManager::ShowExitDialog() {
  KVSDK::invoke("showExitDialog", Empty(), [](int code, const OptText&, const OptText&) {
    // Code -2 means the player cancelled, 2 that the SDK has no dialog and the HUD shows its own
    // with kind 1 (quit), and 1 leads to quitting. Other codes do nothing.
    if (code == -2) {
      Log("取消退出游戏");
    } else if (code == 2) {
      Log("无第三方退出对话框");
      if (QM2::tv_hud) QM2::tv_hud->ShowConfirmDialog(1);
    } else if (code == 1) {
      Log("显示第三方退出对话框");
      // The engine quits from the reply to "release", so the SDK has answered that call before the
      // game ends.
      KVSDK::invoke("release", Empty(), [](int, const OptText&, const OptText&) { eng::engine().Quit(); });
    }
  });
}

// ---------------------------------------------------------------- achievements
std::string KVSDKManager::FailBadgesKey() const {
  // Channel 1 with uid "42" gives "142failBadges". The key follows the current channel and
  // account, so each pair has its own list, and a change of either switches to another one.
  return std::to_string(channel_type) + uid() + kFailBadgesSuffix;
}

// Missing, unparsable or wrongly shaped text gives an empty list instead of an error.
std::vector<int> KVSDKManager::ReadFailBadges() const {
  const std::string text = eng::engine().prefs().GetString(FailBadgesKey());
  std::vector<int> list;
  if (text.empty()) return list;
  std::optional<eng::Json> j = eng::TryParseJson(text);
  if (!j || !j->is_object() || !j->contains("Value") || !(*j)["Value"].is_array()) return list;
  // Entries that are not integers, or do not fit an int, are skipped one by one:
  // {"Value":[3,"x",7]} gives 3 and 7.
  for (const auto& v : (*j)["Value"])
    if (v.is_number_integer())
      if (std::optional<int> id = eng::TryTruncate<int>(v.get<double>())) list.push_back(*id);
  return list;
}

void KVSDKManager::_WriteFailBadges(const std::vector<int>& list) {
  eng::Json j = eng::Json::object();
  j["Value"] = eng::Json::array();
  for (int id : list) j["Value"].push_back(id);
  eng::Prefs& prefs = eng::engine().prefs();
  prefs.SetString(FailBadgesKey(), eng::DumpJson(j));
  prefs.Save();
}

// A reply re-reads the stored list: ids reported while it was outstanding stay listed.
void KVSDKManager::_RemoveFailBadge(int badgesId) {
  std::vector<int> list = ReadFailBadges();
  // Removes only the first match, because each report adds its own entry: with 5, 7, 5 stored, one
  // confirmation of 5 leaves 7, 5 and the other report stays listed.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == badgesId) {
      list.erase(it);
      break;
    }
  _WriteFailBadges(list);
}

// Does nothing on channels other than the two that have an achievement call.
void KVSDKManager::ReportAchievement(int badgesId) {
  const bool fe = ISFe(), rillo = ISRillo();
  if (!fe && !rillo) return;
  std::vector<int> list = ReadFailBadges();
  list.push_back(badgesId);
  // Saved before the support check and the call, so an id whose report is unsupported, fails or
  // gets no reply remains for ResendFaidBadges. It must also precede the call because a reply
  // arriving inside it removes the entry.
  _WriteFailBadges(list);
  const char* api = fe ? "FerroxHub_reportAchievement" : "rillo_unlockAchievement";
  if (!KVSDKApi::isSupport(api)) return;
  auto p = std::make_shared<KVParam>();
  p->put("achievementId", std::to_string(badgesId));
  if (fe) p->put("step", "1");
  KVSDK::invoke(api, p, [fe, badgesId](int code, const OptText& msg, const OptText& data) {
    KVSDKManager* m = Existing();
    // If the manager is gone the id simply stays in the preferences and is sent again later.
    if (!m) return;
    if (!KVCode::isSucc(code)) {
      if (fe) Log("上报成就失败" + Text(msg));
      return;
    }
    if (fe) Log("上报成就成功" + Text(DataOf(data).get("achievementId")));
    m->_RemoveFailBadge(badgesId);
  });
}

void KVSDKManager::ResendFaidBadges() {
  eng::Prefs& prefs = eng::engine().prefs();
  if (prefs.GetString(FailBadgesKey()).empty()) return;
  std::vector<int> list = ReadFailBadges();
  if (list.empty()) return;
  // Deleted before the loop because ReportAchievement appends each id again. With 3 and 7 stored
  // and no reply yet, the list would otherwise grow to 3, 7, 3, 7. The loop runs over the copy
  // read above.
  prefs.DeleteKey(FailBadgesKey());
  prefs.Save();
  for (int id : list) ReportAchievement(id);
}

void KVSDKManager::JumpAchievement() {
  if (ISFe()) {
    if (KVSDKApi::isSupport("FerroxHub_openAchievementPanel"))
      KVSDK::invoke("FerroxHub_openAchievementPanel", Empty(), [](int, const OptText&, const OptText&) {});
  } else if (ISRillo()) {
    if (KVSDKApi::isSupport("rillo_showAchievements"))
      KVSDK::invoke("rillo_showAchievements", Empty(), [](int, const OptText&, const OptText&) {});
  }
}

// ---------------------------------------------------------------- the HUD's questions
bool KVSDKManager::IsSupport(const std::string& apiName) const { return KVSDKApi::isSupport(apiName); }

void KVSDKManager::InvokeApi(const std::string& apiName) { KVSDK::invoke(apiName, nullptr, nullptr); }

std::optional<IPublisherAccount::CloudSlot> KVSDKManager::GetCloudSlot(int index) const {
  // An empty slot and an index outside 0..3 both come back as null and give nullopt.
  std::shared_ptr<FileData> f = allSaveData.GetFileData(index);
  if (!f) return std::nullopt;
  return CloudSlot{f->dateStr, f->gameData};
}
