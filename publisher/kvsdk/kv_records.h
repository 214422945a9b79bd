/*
 * Declares the records exchanged with the SDK as JSON, the numbers its replies use, and static
 * helpers that build and send calls. A record's fields are optional text unless declared
 * otherwise, and its Properties list ties them to JSON, so a new field needs both a member and an
 * entry there. The share factory returns filled ShareItem records but sends nothing. The channel
 * helpers funnel into ShowAssiFunc or a named call, and their callbacks receive translated codes.
 */
#pragma once
// The SDK's typed records, its outcome-code sets, the tracking calls, the share factory and the
// functions of one store channel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "publisher/kvsdk/kv_entity.h"
#include "publisher/kvsdk/kvsdk.h"

// Supplies the constructors, factory and type name of a record; KVUser reports "KVSDK.KVUser".
// Parsing runs in the body of the record's own constructor, after its members are initialised,
// where virtual calls already reach that record's overrides; in a base constructor they would not.
// Text that isn't valid JSON can raise eng::FormatError from the constructor and from From.
#define QM_KV_RECORD(Cls)                                              \
  Cls() = default;                                                     \
  explicit Cls(const std::optional<std::string>& jsonStr) { fromJson(jsonStr); } \
  static std::shared_ptr<Cls> From(const std::optional<std::string>& t) { return std::make_shared<Cls>(t); } \
  std::string TypeName() const override { return "KVSDK." #Cls; }

using kvprop::OptStr;

class PlatformInfo : public KVParam {
 public:
  QM_KV_RECORD(PlatformInfo)
  OptStr kvgid, kvpid, kvpidraw, kvptag, kvptagraw, channelKV, channelSY;
  std::vector<KVProperty> Properties() const override;
};

class DeviceInfo : public KVParam {
 public:
  QM_KV_RECORD(DeviceInfo)
  OptStr deviceId, deviceName, deviceType, appVersion, sdkVersion, osVersion, networkName, operatorName, packageName;
  std::vector<KVProperty> Properties() const override;
};

class KVUser : public KVParam {
 public:
  QM_KV_RECORD(KVUser)
  OptStr uid, name;
  // Only uid decides: a user with a name but a null or empty uid isn't available.
  bool IsAvail() const { return uid && !uid->empty(); }
  std::vector<KVProperty> Properties() const override;
};

class OauthInfo : public KVParam {
 public:
  QM_KV_RECORD(OauthInfo)
  int code = 0;
  OptStr msg;
  // Null until a user record is set, so check it before use.
  std::shared_ptr<KVUser> content;
  // The order of the tests guards the null pointer. Code 1 with no content gives false, and so
  // does code 1 with a user whose uid is empty.
  bool isOauthSucc() const { return code == 1 && content && content->IsAvail(); }
  std::vector<KVProperty> Properties() const override;
};

// FLog fills this for role creation and game entry.
class KVRole : public KVParam {
 public:
  QM_KV_RECORD(KVRole)
  OptStr roleId, roleName, roleLevel, serverId, serverName;
  std::vector<KVProperty> Properties() const override;
};

class ShareData : public KVParam {
 public:
  QM_KV_RECORD(ShareData)
  OptStr url, qrdata, qrcode, fullurl, iconurl, title, desc;
  std::vector<KVProperty> Properties() const override;
};

// ShareFactory sets the fields its share type needs and leaves the rest null, among them imageUrl,
// uid and the role and server fields.
class ShareItem : public KVParam {
 public:
  QM_KV_RECORD(ShareItem)
  OptStr shareType, title, desc, link, imagePath, imageUrl, thumbPath, uid, roleId, roleName, serverId;
  std::vector<KVProperty> Properties() const override;
};

// Distance and coordinates are kept as text, so code that calculates with them has to parse them
// and cope with null.
class TencentLocationPOI : public KVParam {
 public:
  QM_KV_RECORD(TencentLocationPOI)
  OptStr name, address, catalog, distance, latitude, longitude, uid, direction;
  std::vector<KVProperty> Properties() const override;
};

class TencentLocationData : public KVParam {
 public:
  QM_KV_RECORD(TencentLocationData)
  OptStr latitude, longitude, altitude, accuracy, name, address, nation, province, city, district, town,
      village, street, streetNo;
  // A default-constructed record holds a null pointer here, which differs from an empty list; test
  // it before iterating.
  std::shared_ptr<std::vector<std::shared_ptr<TencentLocationPOI>>> poiList;
  std::vector<KVProperty> Properties() const override;
};
#undef QM_KV_RECORD

// ---- outcome codes ----
struct LoginStateCode {
  static constexpr int LOGIN_SUCC = 1, LOGIN_FAIL = -1, LOGIN_CANCEL = -2, SWITCH_SUCC = 3, SWITCH_FAIL = 4,
                       LOGOUT_SUCC = 5, LOGOUT_FAIL = 6;
};
// From 3 to 8 the values run in pairs, normal then forced: 3 and 4 show, 5 and 6 start, 7 and 8
// cancel.
struct UpdateStateCode {
  static constexpr int NO_UPDATE = 1, UPDATE_FAIL = -1, SHOW_NORMAL_UPDATE = 3, SHOW_FORCE_UPDATE = 4,
                       START_NORMAL_UPDATE = 5, START_FORCE_UPDATE = 6, CANCEL_NORMAL_UPDATE = 7,
                       CANCEL_FORCE_UPDATE = 8, DOWNLOAD_FAIL = -6, DOWNLOAD_RETRY = 9, DOWNLOAD_SUCC = 10,
                       DOWNLOAD_SUCC_BUT_VERIFY_FAIL = -7;
};
// A plain success test covers EXIT_APP alone; 2 is a separate outcome, not an error.
struct ExitDialogCode {
  static constexpr int EXIT_APP = 1, CANCEL_EXIT = -2, SHOW_CUSTOM_EXIT_DIALOG = 2;
};
// Values 2 to 5 concern the share dialog, not the share itself, and 3 is a failure despite being
// positive. SHARE_SUCC alone reports a completed share.
struct ShareStateCode {
  static constexpr int SHARE_SUCC = 1, SHARE_FAIL = -1, SHARE_CANCEL = -2, SHARE_DIALOG_ON_SHOW_SUCC = 2,
                       SHARE_DIALOG_ON_SHOW_FAIL = 3, SHARE_DIALOG_ON_CANCEL_SHARE = 4,
                       SHARE_DIALOG_ON_CLICK_SHARE_TO = 5;
};
// Zero means not checked, so a plain truth test would mix CHECK_PASS with the negative results.
// Here -2 is a parameter error, whereas the login, exit and share sets use it for cancel.
struct ImageStateCode {
  static constexpr int CHECK_PASS = 1, NOT_CHECK = 0, CHECK_NOT_PASS = -1, PARAM_ERROR = -2, TIMEOUT = -3;
};
struct ShareType {
  static constexpr const char* text = "text";
  static constexpr const char* link = "link";
  static constexpr const char* image = "image";
  // The text stored in shareType is "imageWithText", which differs from the constant's name.
  static constexpr const char* image_with_text = "imageWithText";
};
class Handshank {};
class Login3rd {};

// ---- tracking calls ----
class FLog {
 public:
  static void logLoginFinish(const OptStr& uid);
  static void logSelectServer(const OptStr& roleLevel, const OptStr& userName, const OptStr& serverId);
  static void logCreateRole(const OptStr& roleId, const OptStr& roleName, const OptStr& serverId, const OptStr& serverName);
  static void logEnterGame(const OptStr& roleId, const OptStr& roleName, const OptStr& roleLevel, const OptStr& serverId,
                           const OptStr& serverName);
  static void logRoleLevel(const OptStr& roleLevel, const OptStr& serverId);
};
class TLog {
 public:
  // Sends an empty value; nullptr becomes an empty callback, which the longer overload tolerates.
  static void SendLog(int code) { SendLog(code, "", nullptr); }
  static void SendLog(int code, const std::string& value, KVBack back);
  static void SetDebug(bool isDebug);
};

// ---- share items ----
class ShareFactory {
 public:
  static std::shared_ptr<ShareItem> createText(const OptStr& text);
  static std::shared_ptr<ShareItem> createLink(const OptStr& title, const OptStr& desc, const OptStr& link,
                                               const OptStr& thumbPath);
  static std::shared_ptr<ShareItem> createImage(const OptStr& imagePath);
  static std::shared_ptr<ShareItem> createImageWithText(const OptStr& imagePath, const OptStr& text);
};

// ---- channel functions ----
class SpecialApiUtil {
 public:
  // One copy shared by the whole program; empty means the id isn't known yet.
  static inline std::string _kvpidraw;
  static bool IsKVPidRaw(const std::string& kvpid);
  static int GetRawSpecialCode(int code);
};

class SpecialApi7151vt {
 public:
  // getNameById has a case for each of these ids. Add one with a new id, or its name will be the
  // placeholder.
  struct AssiFunc {
    static constexpr int SHARE_GAME = 1001, SHARE_IMG = 1002, NOTICE = 2001, SHOW_PIC = 2002, SHOW_OCS = 2003,
                         WEB_USER = 3001, WEB_BBS = 3002, WEB_CHARGE = 3003, WEB_HOME = 3004, WEB_ACTIVITY = 3005,
                         WEB_GIFT = 3006, MENU_HIDE = 4001, SHOW_SOCIETY = 5001;
    static std::string getNameById(int id);
  };
  // The first call may query the SDK, because the cached id is filled on demand.
  static bool Is7151vt() { return SpecialApiUtil::IsKVPidRaw("274"); }
  static void ShowAssiFunc(int assiFunc, KVBack callback);
  // Like the shortcuts below, fixes the function id and hands over its callback. Ids without a
  // shortcut, such as WEB_CHARGE, go through ShowAssiFunc directly.
  static void ShowOCS(KVBack cb) { ShowAssiFunc(AssiFunc::SHOW_OCS, std::move(cb)); }
  static void ShowWebUser(KVBack cb) { ShowAssiFunc(AssiFunc::WEB_USER, std::move(cb)); }
  static void ShowWebBBS(KVBack cb) { ShowAssiFunc(AssiFunc::WEB_BBS, std::move(cb)); }
  static void ShowWebHome(KVBack cb) { ShowAssiFunc(AssiFunc::WEB_HOME, std::move(cb)); }
  static void ShowWebGift(KVBack cb) { ShowAssiFunc(AssiFunc::WEB_GIFT, std::move(cb)); }
  static void ShowSociety(KVBack cb) { ShowAssiFunc(AssiFunc::SHOW_SOCIETY, std::move(cb)); }
  static void ShowAccountSetting(KVBack callback);
  static void GetBindInfo(KVBack callback);

 private:
  static KVBack Converting(KVBack callback);
};
