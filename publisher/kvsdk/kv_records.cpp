/*
 * Lists the JSON fields of the SDK records and turns the tracking, share and channel helpers into
 * named SDK calls. Small calls build their parameters from key and value pairs, while the role
 * calls fill a KVRole and copy it into a plain parameter set by way of JSON text. Calls that take
 * a callback wrap it first, so a caller may pass an empty one. The channel calls also translate
 * the reply code on its way back. The raw channel id is kept in a static cache once it has been
 * read.
 */
#include "publisher/kvsdk/kv_records.h"

using kvprop::Str;

// The field name is the member's own spelling: S(KVUser, uid) pairs "uid" with KVUser::uid.
// Renaming a member therefore renames the field exchanged with the SDK.
#define S(Cls, f) Str(#f, &Cls::f)

std::vector<KVProperty> PlatformInfo::Properties() const {
  return {S(PlatformInfo, kvgid), S(PlatformInfo, kvpid), S(PlatformInfo, kvpidraw), S(PlatformInfo, kvptag),
          S(PlatformInfo, kvptagraw), S(PlatformInfo, channelKV), S(PlatformInfo, channelSY)};
}
std::vector<KVProperty> DeviceInfo::Properties() const {
  return {S(DeviceInfo, deviceId), S(DeviceInfo, deviceName), S(DeviceInfo, deviceType),
          S(DeviceInfo, appVersion), S(DeviceInfo, sdkVersion), S(DeviceInfo, osVersion),
          S(DeviceInfo, networkName), S(DeviceInfo, operatorName), S(DeviceInfo, packageName)};
}
std::vector<KVProperty> KVUser::Properties() const { return {S(KVUser, uid), S(KVUser, name)}; }
std::vector<KVProperty> OauthInfo::Properties() const {
  // S binds optional text, so the integer code and the nested KVUser in content need their own
  // binders.
  return {kvprop::Num("code", &OauthInfo::code, "System.Int32"), S(OauthInfo, msg),
          kvprop::Rec("content", &OauthInfo::content)};
}
std::vector<KVProperty> KVRole::Properties() const {
  return {S(KVRole, roleId), S(KVRole, roleName), S(KVRole, roleLevel), S(KVRole, serverId), S(KVRole, serverName)};
}
std::vector<KVProperty> ShareData::Properties() const {
  return {S(ShareData, url), S(ShareData, qrdata), S(ShareData, qrcode), S(ShareData, fullurl),
          S(ShareData, iconurl), S(ShareData, title), S(ShareData, desc)};
}
std::vector<KVProperty> ShareItem::Properties() const {
  return {S(ShareItem, shareType), S(ShareItem, title), S(ShareItem, desc), S(ShareItem, link),
          S(ShareItem, imagePath), S(ShareItem, imageUrl), S(ShareItem, thumbPath), S(ShareItem, uid),
          S(ShareItem, roleId), S(ShareItem, roleName), S(ShareItem, serverId)};
}
std::vector<KVProperty> TencentLocationPOI::Properties() const {
  return {S(TencentLocationPOI, name), S(TencentLocationPOI, address), S(TencentLocationPOI, catalog),
          S(TencentLocationPOI, distance), S(TencentLocationPOI, latitude), S(TencentLocationPOI, longitude),
          S(TencentLocationPOI, uid), S(TencentLocationPOI, direction)};
}
std::vector<KVProperty> TencentLocationData::Properties() const {
  // The last entry uses RecList because poiList holds a list of TencentLocationPOI records, not
  // text.
  return {S(TencentLocationData, latitude), S(TencentLocationData, longitude), S(TencentLocationData, altitude),
          S(TencentLocationData, accuracy), S(TencentLocationData, name), S(TencentLocationData, address),
          S(TencentLocationData, nation), S(TencentLocationData, province), S(TencentLocationData, city),
          S(TencentLocationData, district), S(TencentLocationData, town), S(TencentLocationData, village),
          S(TencentLocationData, street), S(TencentLocationData, streetNo),
          kvprop::RecList("poiList", &TencentLocationData::poiList)};
}
#undef S

namespace {
// A parameter record with the members whose value is not null.
std::shared_ptr<KVParam> Members(std::initializer_list<std::pair<const char*, OptStr>> members) {
  auto p = std::make_shared<KVParam>();
  for (const auto& [k, v] : members) p->put(k, v);
  return p;
}
std::shared_ptr<KVParam> AsParam(const KVEntity& e) {
  auto p = std::make_shared<KVParam>();
  // The result is a separate object, so an id or flag put on it later doesn't end up in the source
  // record.
  p->fromJson(e.toJson());
  return p;
}
}  // namespace

void FLog::logLoginFinish(const OptStr& uid) { KVSDKApi::invoke("logLoginFinish", Members({{"uid", uid}})); }
void FLog::logSelectServer(const OptStr& roleLevel, const OptStr& userName, const OptStr& serverId) {
  // userName travels under the key "name", unlike the other two arguments, whose keys match their
  // parameter names.
  KVSDKApi::invoke("logSelectServer", Members({{"roleLevel", roleLevel}, {"name", userName}, {"serverId", serverId}}));
}
void FLog::logCreateRole(const OptStr& roleId, const OptStr& roleName, const OptStr& serverId, const OptStr& serverName) {
  KVRole r;
  r.roleId = roleId;
  r.roleName = roleName;
  // The caller supplies no level; a newly created role is reported with the text "0".
  r.roleLevel = "0";
  r.serverId = serverId;
  r.serverName = serverName;
  KVSDKApi::invoke("logCreateRole", AsParam(r));
}
void FLog::logEnterGame(const OptStr& roleId, const OptStr& roleName, const OptStr& roleLevel, const OptStr& serverId,
                        const OptStr& serverName) {
  KVRole r;
  r.roleId = roleId;
  r.roleName = roleName;
  r.roleLevel = roleLevel;
  r.serverId = serverId;
  r.serverName = serverName;
  KVSDKApi::invoke("logEnterGame", AsParam(r));
}
void FLog::logRoleLevel(const OptStr& roleLevel, const OptStr& serverId) {
  KVSDKApi::invoke("logRoleLevel", Members({{"roleLevel", roleLevel}, {"serverId", serverId}}));
}

void TLog::SendLog(int code, const std::string& value, KVBack back) {
  // The lambda is a non-empty callback even when back is empty, so the call still gets an id and a
  // table entry. The test inside matters because calling an empty std::function throws
  // std::bad_function_call.
  KVSDK::invoke("tlog", Members({{"code", std::to_string(code)}, {"value", value}}),
                [back](int c, const OptStr& msg, const OptStr& data) {
                  if (back) back(c, msg, data);
                });
}
void TLog::SetDebug(bool isDebug) {
  // KVSDK::invoke hides the shorter overloads of KVSDKApi and needs all three arguments, hence a
  // callback that ignores the reply.
  KVSDK::invoke("tlogSetDebug", Members({{"debug", kvjson::BoolText(isDebug)}}),
                [](int, const OptStr&, const OptStr&) {});
}

namespace {
// Shared start of the factory methods: it sets shareType and leaves the other fields null for the
// caller to fill.
std::shared_ptr<ShareItem> Item(const char* type) {
  auto i = std::make_shared<ShareItem>();
  i->shareType = type;
  return i;
}
}  // namespace
std::shared_ptr<ShareItem> ShareFactory::createText(const OptStr& text) {
  auto i = Item(ShareType::text);
  // The body of a text share goes into desc, not title; createImageWithText puts its text there
  // too.
  i->desc = text;
  return i;
}
std::shared_ptr<ShareItem> ShareFactory::createLink(const OptStr& title, const OptStr& desc, const OptStr& link,
                                                    const OptStr& thumbPath) {
  auto i = Item(ShareType::link);
  i->title = title;
  i->desc = desc;
  i->link = link;
  i->thumbPath = thumbPath;
  return i;
}
std::shared_ptr<ShareItem> ShareFactory::createImage(const OptStr& imagePath) {
  auto i = Item(ShareType::image);
  i->imagePath = imagePath;
  return i;
}
std::shared_ptr<ShareItem> ShareFactory::createImageWithText(const OptStr& imagePath, const OptStr& text) {
  auto i = Item(ShareType::image_with_text);
  i->imagePath = imagePath;
  i->desc = text;
  return i;
}

// Asks the SDK while the cache is empty and compares text exactly. If the fetch yields no usable
// id, the cache stays empty, so a non-empty kvpid gives false and the next call asks again.
bool SpecialApiUtil::IsKVPidRaw(const std::string& kvpid) {
  if (_kvpidraw.empty()) {
    OptStr text = KVSDKApi::invoke("getPlatformInfo");
    PlatformInfo info;
    try {
      info.fromJson(text);
    } catch (const eng::FormatError&) {
      KVUtil::LogError("getPlatformInfo: the platform record is malformed JSON");
    }
    if (info.kvpidraw && !info.kvpidraw->empty()) _kvpidraw = *info.kvpidraw;
  }
  return _kvpidraw == kvpid;
}

// Maps -2 to 2, -1 to 1, and both 0 and 1 to 0; other codes pass unchanged. The mapping can't be
// reversed, since 2 and -2 both give 2. Don't test a mapped code with KVCode::isSucc: a raw -1
// arrives as 1, which it accepts, while a raw 1 arrives as 0.
int SpecialApiUtil::GetRawSpecialCode(int code) {
  switch (code) {
    case -2: return 2;
    case -1: return 1;
    case 0:
    case 1: return 0;
    default: return code;
  }
}

std::string SpecialApi7151vt::AssiFunc::getNameById(int id) {
  switch (id) {
    case SHARE_GAME: return "分享游戏";
    case SHARE_IMG: return "分享图片";
    case NOTICE: return "通知";
    case SHOW_PIC: return "图片";
    case SHOW_OCS: return "客服";
    case WEB_USER: return "个人中心";
    case WEB_BBS: return "论坛";
    case WEB_CHARGE: return "充值";
    case WEB_HOME: return "官网";
    case WEB_ACTIVITY: return "活动";
    case WEB_GIFT: return "礼包";
    case MENU_HIDE: return "隐藏";
    case SHOW_SOCIETY: return "圈子";
    // An id without a case gets this placeholder label instead of an empty string.
    default: return "新东西?";
  }
}

// Holds its own copy of the callback, so the reply may arrive long after the caller has returned.
// Only the code is changed; msg and data pass through as they came.
KVBack SpecialApi7151vt::Converting(KVBack callback) {
  return [callback](int code, const OptStr& msg, const OptStr& data) {
    if (callback) callback(SpecialApiUtil::GetRawSpecialCode(code), msg, data);
  };
}
void SpecialApi7151vt::ShowAssiFunc(int assiFunc, KVBack callback) {
  // The function id is sent as decimal text: SHOW_OCS goes out as "2003".
  KVSDK::invoke("7151AssiSupportFunc", Members({{"7151_api_assi_funcs", std::to_string(assiFunc)}}),
                Converting(std::move(callback)));
}
void SpecialApi7151vt::ShowAccountSetting(KVBack callback) {
  // A KVBack as second argument selects the overload without parameters. This route skips the
  // set-up in KVSDK::invoke, so it doesn't install the receiver that hands platform replies to the
  // invoker; an earlier KVSDK::invoke does.
  KVSDKApi::invoke("7151SenselessAccountSetFunc", Converting(std::move(callback)));
}
void SpecialApi7151vt::GetBindInfo(KVBack callback) {
  KVSDKApi::invoke("7151SenselessGetBindInfo", Converting(std::move(callback)));
}
