#pragma once
// The game's adapter to the publisher SDK: the account (channel and user id), the login with its
// reply codes, the cloud fetch, achievements. It keeps a static instance of its own; the login
// state is static, as the SDK's is.
//
// A build without the publisher SDK logs in locally: Login marks the login done and reports code 1
// through the registered callback at once. Neither the manager nor its callers ever log a login
// name, a token or any other secret of the account.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save_services.h"
#include "port/test_mgr.h"

// One cloud save slot: its date text and save text.
struct FileData {
  std::string dateStr, gameData;
};
// The four cloud save slots (null = empty).
struct AllSaveData {
  std::shared_ptr<FileData> file0, file1, file2, file3;
};

class KVSDKManager : public IPublisherAccount {
 public:
  // The live manager, or null before the publisher services start.
  static KVSDKManager* Instance() { return _instance; }
  static void SetInstance(KVSDKManager* m) { _instance = m; }

  int channel_type = 0;
  std::string user_id;

  // ---- IPublisherAccount ----
  // The publisher account's channel number.
  int ChannelType() const override { return channel_type; }
  // The user id, or the developer switches' substitute id when that is set.
  std::string uid() const override {
    std::string fake = TestMgr::SubstituteUid();  // always empty in a release build
    return fake.empty() ? user_id : fake;
  }
  // Reports an earned achievement to the publisher SDK (the SDK bridge is added with the publisher
  // services).
  void ReportAchievement(int badgesId) override { (void)badgesId; }
  // Asks the publisher SDK to show its exit dialog (the SDK bridge is added with the publisher
  // services); counted.
  void ShowExitDialog() override { ++exit_dialogs_asked; }
  int exit_dialogs_asked = 0;
  // Prepares the completion handler of a store review, holding the check key, and returns: no
  // request reaches the SDK and the handler is not called.
  void OenIosReview(const std::string& checkKey) override {
    review_completion = [checkKey]() { return checkKey; };
  }
  // The handler the last review prepared (it answers its check key); empty before any.
  std::function<std::string()> review_completion;
  // The store's pages and boards (the SDK bridge is added with the publisher services): each
  // request is recorded and never answered.
  void CheckNotice(std::function<void(bool)>) override { store_requests.push_back("CheckNotice"); }
  void GetNoticeState(std::function<void(bool)>) override { store_requests.push_back("GetNoticeState"); }
  void OpenNotice(std::function<void()>) override { store_requests.push_back("OpenNotice"); }
  void OpenJump(const std::string& page) override { store_requests.push_back("OpenJump " + page); }
  void JoinQQGroup() override { store_requests.push_back("JoinQQGroup"); }
  void OpenService() override { store_requests.push_back("OpenService"); }
  std::vector<std::string> store_requests;

  // ---- login (static, as the SDK's state) ----
  // Reply codes: 1 logged in, 2 logged out, 3 failed, 4 logged in to another account.
  static inline bool IsLoginFinish = false;  // the SDK and server login is done
  static inline bool IsLogining = false;     // a login is under way
  // The kind of the master HUD's last confirmation dialog (1 quit, 2 log out, 3 account deletion,
  // 4 upload, 5 download).
  static inline int confirmType = 0;
  // Preference written by the manager: 1 from the SDK's first report of a login until a logout.
  static constexpr const char* kLoginedPrefKey = "isLogined";
  // Whether Login answers by itself (a build without the SDK); false keeps the request open until
  // ReportLogin delivers the reply.
  static inline bool answer_login_locally = true;
  static inline int login_requests = 0;
  // Registers the handler of the login replies (one at a time; the latest wins).
  static void LoginCallback(std::function<void(int)> callback) { _login_callback = std::move(callback); }
  // Asks the SDK to log in; the reply comes through the callback.
  static void Login();
  // The SDK's reply: sets IsLoginFinish, IsLogining and the "isLogined" preference for the code,
  // then calls the handler.
  static void ReportLogin(int code);
  // Asks for the account's cloud save. Without the SDK's cloud fetch the master HUD's mask is
  // hidden and nothing else happens.
  static void GetGameData();
  // Hands the server's OAuth data to the SDK ("setOauthData"); nothing for an empty text.
  static void SetOauthData(const std::optional<std::string>& json);
  // The cloud slots as last fetched or edited.
  AllSaveData allSaveData;
  // Empties the four cloud slots.
  void ClearAllSaveData() { allSaveData = AllSaveData{}; }
  // Forgets the login state and the handler (a fresh engine).
  static void ResetLogin() {
    IsLoginFinish = IsLogining = false;
    confirmType = 0;
    answer_login_locally = true;
    login_requests = 0;
    _login_callback = nullptr;
  }

  // ---- store channels (the pause menu's badges page) ----
  // The build runs on the publisher's store channel, or on the second store's; set by the build.
  static inline bool on_store_channel = false;
  static inline bool on_second_store_channel = false;
  static bool ISFe() { return on_store_channel; }
  static bool ISRillo() { return on_second_store_channel; }
  // Opens the store's achievement panel (the SDK bridge is added with the publisher services);
  // counted.
  static void JumpAchievement() { ++achievement_panels_opened; }
  static inline int achievement_panels_opened = 0;

 private:
  static inline KVSDKManager* _instance = nullptr;
  static inline std::function<void(int)> _login_callback;
};
