#pragma once
// The game's single adapter to the publisher SDK: initialisation and the store channel, the login
// with its reply codes, the server login it hands over to, notices and store pages, the exit dialog,
// achievements with their retry list and the cloud save slots (publisher/cloud_save.*). It talks
// to the SDK only through the bridge (KVSDK / KVSDKApi); on the desktop the bridge's substitute
// client answers.
//
// The login flags and the confirm kind are static, as the SDK's state is; the account lives on the
// one instance. Neither the manager nor its callers ever log a login name, a token or any other
// secret of the account.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save_services.h"
#include "engine/core/object.h"
#include "port/test_mgr.h"
#include "publisher/kvsdk/kv_records.h"

// One cloud save slot: the upload's local date ("yyyy.MM.dd") and the slot's save text.
struct FileData {
  std::string dateStr, gameData;
  FileData() = default;
  FileData(std::string date, std::string data) : dateStr(std::move(date)), gameData(std::move(data)) {}
};

// The four cloud save slots (null = empty).
struct AllSaveData {
  std::shared_ptr<FileData> file0, file1, file2, file3;

  // A text whose first field is "cutscene_intro" empties slot i; any other text fills it with
  // today's local date. An index outside 0..3 changes nothing.
  void SetFileData(int i, const std::string& gameData);
  // Slot i for 0..3, null otherwise.
  std::shared_ptr<FileData> GetFileData(int i) const;
  // The cloud JSON: "file0".."file3", each {"dateStr", "gameData"}; a null slot is written with two
  // empty strings. A failure logs "JSON转换失败: " + message and gives "{}".
  std::string ToJsonString(bool prettyPrint) const;
  // Reads the cloud JSON strictly: an object with the four slot objects holding the two strings,
  // and every slot text empty or one the save model would read. Anything else throws
  // std::invalid_argument naming the fault.
  static AllSaveData FromJsonString(const std::string& json);

 private:
  std::shared_ptr<FileData>* _Slot(int i);
};

class KVSDKManager : public eng::Component, public IPublisherAccount {
 public:
  KVSDKManager();
  ~KVSDKManager() override;

  // The instance; when there is none, a scene object "KVSDKManager" with the component is made and
  // kept across scene changes.
  static KVSDKManager* Instance();
  // The live instance or null (never creates one).
  static KVSDKManager* Existing() { return _instance; }
  // Makes `m` the instance (tests and tools that keep their own manager); null forgets it.
  static void SetInstance(KVSDKManager* m) { _instance = m; }

  // ---- fields ----
  AllSaveData allSaveData;
  int channel_type = 1;  // ChannelType
  std::string user_id;   // the SDK's account id (read through uid())
  std::string ext;       // the SDK's login state text, passed on as "state"
  static inline std::shared_ptr<PlatformInfo> PlatInfo;
  static inline bool IsLoginFinish = false;  // the SDK login and the server login both succeeded
  static inline bool IsInitSuccess = false;  // a successful initialisation reply was handled
  static inline bool IsLogining = false;     // a login is under way
  // The kind of the master HUD's open confirm dialog (1 quit, 2 log out, 3 delete the account,
  // 4 upload, 5 download).
  static inline int confirmType = 0;

  // Preference keys written here.
  static constexpr const char* kLoginedPrefKey = "isLogined";
  static constexpr const char* kFailBadgesSuffix = "failBadges";

  // ---- IPublisherAccount ----
  int ChannelType() const override { return channel_type; }
  // The developer switches' substitute id when set, otherwise the SDK's account id.
  std::string uid() const override {
    std::string fake = TestMgr::SubstituteUid();  // always empty in a release build
    return fake.empty() ? user_id : fake;
  }
  void ReportAchievement(int badgesId) override;
  void ShowExitDialog() override;
  // Prepares the completion handler of a store review, holding the check key, and returns: no
  // request reaches the SDK and the handler is not called.
  void OenIosReview(const std::string& checkKey) override {
    review_completion = [checkKey]() { return checkKey; };
  }
  // The handler the last review prepared (it answers its check key); empty before any.
  std::function<std::string()> review_completion;
  void CheckNotice(std::function<void(bool)> callback) override;
  void GetNoticeState(std::function<void(bool)> callback) override;
  // The notice board; the callback gets whether it opened (the HUD's interface runs only on success).
  void OpenNotice(std::function<void()> on_success) override;
  void OpenNoticeResult(std::function<void(bool)> callback);
  void OpenJump(const std::string& i) override;
  void JoinQQGroup() override;
  void OpenService() override;
  int ConfirmType() const override { return confirmType; }
  void SetConfirmType(int type) override { confirmType = type; }
  std::optional<CloudSlot> GetCloudSlot(int index) const override;
  void UploadSaveData(int localIndex, int cloudIndex) override;
  void DownloadSaveData(int localIndex, int cloudIndex) override;
  void DeleteSave() override;
  bool IsSupport(const std::string& apiName) const override;
  void InvokeApi(const std::string& apiName) override;
  bool IsNetworkReachable() const override { return network_reachable ? network_reachable() : true; }
  // The device's network reachability (the desktop counts as reachable; tests replace it).
  static inline std::function<bool()> network_reachable;

  // ---- initialisation ----
  // Registers the SDK's initialisation callback; `callback` runs once, on the first successful reply.
  void InitCallback(std::function<void()> callback);
  // Picks ChannelType from PlatInfo and the platform; none matching keeps it.
  void SetChannelType();
  static bool ISFe();     // Android, "1314": the publisher's store app
  static bool ISFeNo();   // Android, "176": the publisher's second Android channel
  static bool ISRillo();  // Android, "1372": the second store
  static bool IsIosFe();  // iOS, "1490"
  // The SDK's update check: a reply with code 8 quits the game.
  void CheckUpdate();
  void CheckIOSUpdate(std::function<void(bool)> callback);

  // ---- login ----
  static void Login();
  static inline int login_requests = 0;  // Login calls since the last ResetLogin
  // Registers the SDK's login-state callback; `callback` gets the caller's outcome: 1 logged in,
  // 2 logged out, 3 failed, 4 logged in to another account.
  static void LoginCallback(std::function<void(int)> callback);
  static void SetOauthData(const std::optional<std::string>& json);
  void LoginFinish(const std::string& uid, const std::string& name);
  // Forgets the login state, the channel decision and the handlers (a fresh engine).
  static void ResetLogin();

  // ---- achievements ----
  // channel + uid + "failBadges"
  std::string FailBadgesKey() const;
  std::vector<int> ReadFailBadges() const;
  void ResendFaidBadges();
  static void JumpAchievement();

  // ---- cloud saves (publisher/cloud_save.cpp) ----
  // The bundle's file name in the persistent data folder: channel + "_" + file-safe uid + "_save.dat".
  std::string BundlePath() const;
  void SaveGameData();
  // Fetches the cloud save and opens the cloud screen (the title's cloud state).
  static void GetGameData();
  void ClearAllSaveData() { allSaveData = AllSaveData{}; }
  // The address search of the fetch reply; nullopt when there is none.
  static std::optional<std::string> ExtractFileUrlFromJson(const std::string& json);
  // Reads the downloaded bundle back and opens the cloud screen; false (and the failure path)
  // when it cannot be read.
  bool ReadDownloadedFile(const std::string& path);

 private:
  void _OnInitReply(int code);
  void _OnLoginReply(int code, const std::optional<std::string>& data);
  void _TakeAccount(const std::optional<std::string>& data, std::string* sdk_uid, std::string* name);
  void _SendLogin(const std::string& sdk_uid, const std::string& name, bool switching);
  void _WriteFailBadges(const std::vector<int>& list);
  void _RemoveFailBadge(int badgesId);
  void _StartDownload(const std::string& url);
  void _DownloadFailed(const std::string& reason);

  std::function<void()> _init_callback;
  static inline KVSDKManager* _instance = nullptr;
  static inline std::function<void(int)> _login_callback;
};
