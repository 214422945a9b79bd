// The cloud save slots: four slots packed into one JSON text inside the save files' envelope,
// uploaded as a file through the SDK, fetched back through a download address and copied into the
// local slots.
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/envelope.h"
#include "engine/formats/json.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk/kvsdk.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"

namespace {

constexpr const char* kWhere = "KVSDKManager";
// The first field of a save that still stands at the intro; SetFileData treats such a save as an
// empty slot.
constexpr const char* kIntro = "cutscene_intro";
constexpr const char* kFetchFailed = "云存获取失败，请检查网络后重试";
constexpr const char* kUploadFailed = "上传失败，请检查网络后重试";

void Log(const std::string& text) { eng::Log::Info(text, kWhere); }
void LogError(const std::string& text) { eng::Log::Error(text, kWhere); }

void HideMask() {
  if (QM2::tv_hud) QM2::tv_hud->ShowMask(false, 1);
}

// The text before the first comma: "a,b,c" gives "a". Without a comma, find returns npos and the
// whole text comes back.
std::string FirstField(const std::string& text) { return text.substr(0, text.find(',')); }

// The device's local date, not UTC, as in "2031.05.09": ten characters and the terminator, which
// fit the buffer of 16.
std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y.%m.%d", &local);
  return buf;
}

// The address without its query part (the store's addresses may carry signed tokens there).
std::string Shown(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Without an opening menu there is no screen to show, so only the mask is taken down.
void OpenCloudScreen() {
  if (MenuServices::opening_menu) MenuServices::opening_menu->CloudHandle();
  else HideMask();
}

}  // namespace

// ---------------------------------------------------------------- AllSaveData
std::shared_ptr<FileData>* AllSaveData::_Slot(int i) {
  // Gives the address of the member, so a caller can replace the pointer itself. An index outside
  // 0 to 3 gives null, which callers with an index from outside must test.
  switch (i) {
    case 0: return &file0;
    case 1: return &file1;
    case 2: return &file2;
    case 3: return &file3;
    default: return nullptr;
  }
}

void AllSaveData::SetFileData(int i, const std::string& gameData) {
  std::shared_ptr<FileData>* slot = _Slot(i);
  if (!slot) return;
  // A save still at the intro clears the slot instead of filling it, so the cloud list shows no
  // date for it. Any other text is stamped with today's date.
  if (FirstField(gameData) == kIntro) *slot = nullptr;
  else *slot = std::make_shared<FileData>(Today(), gameData);
}

// The const_cast only lets this const getter share _Slot; nothing is changed through it. The
// returned pointer shares the slot's FileData and is null for an empty slot or a bad index.
std::shared_ptr<FileData> AllSaveData::GetFileData(int i) const {
  return const_cast<AllSaveData*>(this)->_Slot(i) ? *const_cast<AllSaveData*>(this)->_Slot(i) : nullptr;
}

std::string AllSaveData::ToJsonString(bool prettyPrint) const {
  try {
    eng::Json j = eng::Json::object();
    // All four keys are written, an empty slot as two empty strings, because FromJsonString throws
    // when a slot object or one of its strings is absent.
    for (int i = 0; i < 4; ++i) {
      std::shared_ptr<FileData> f = GetFileData(i);
      eng::Json slot = eng::Json::object();
      slot["dateStr"] = f ? f->dateStr : "";
      slot["gameData"] = f ? f->gameData : "";
      j["file" + std::to_string(i)] = std::move(slot);
    }
    return prettyPrint ? eng::DumpJsonPretty(j) : eng::DumpJson(j);
  } catch (const std::exception& e) {
    LogError(std::string("JSON转换失败: ") + e.what());
    return "{}";
  }
}

// Fills a local object and throws std::invalid_argument at the first problem, so a caller that
// assigns the result keeps its old slots on failure. A slot packed as null comes back as a
// FileData with empty strings, so test gameData rather than the pointer to see whether a read slot
// holds a save.
AllSaveData AllSaveData::FromJsonString(const std::string& json) {
  std::optional<eng::Json> j = eng::TryParseJson(json);
  if (!j || !j->is_object()) throw std::invalid_argument("the cloud text is no JSON object");
  AllSaveData out;
  for (int i = 0; i < 4; ++i) {
    const std::string key = "file" + std::to_string(i);
    if (!j->contains(key) || !(*j)[key].is_object()) throw std::invalid_argument("no slot object " + key);
    const eng::Json& s = (*j)[key];
    if (!s.contains("dateStr") || !s["dateStr"].is_string() || !s.contains("gameData") || !s["gameData"].is_string())
      throw std::invalid_argument("slot " + key + " lacks its two strings");
    std::string data = s["gameData"].get<std::string>();
    // Checked by the save model's own reader, so that a slot taken here also loads.
    if (!data.empty())
      if (const std::string problem = SaveFile::SaveTextProblem(data); !problem.empty())
        throw std::invalid_argument("slot " + key + " holds a save text the game cannot read: " + problem);
    *out._Slot(i) = std::make_shared<FileData>(s["dateStr"].get<std::string>(), std::move(data));
  }
  return out;
}

// ---------------------------------------------------------------- KVSDKManager's cloud calls
std::string KVSDKManager::BundlePath() const {
  // FileNameUid refuses (throws) an id that would leave the folder.
  return std::to_string(channel_type) + "_" + SaveDataHandler::FileNameUid(uid()) + "_save.dat";
}

// Puts one local save into the bundle and sends the whole bundle: the other three slots travel as
// allSaveData holds them at that moment. The file must be written before SaveGameData, which hands
// the SDK only its path.
void KVSDKManager::UploadSaveData(int localIndex, int cloudIndex) {
  allSaveData.SetFileData(cloudIndex, SaveFile::getFileStringData(localIndex));
  std::string path;
  try {
    // Inside the try because BundlePath throws on a refused uid; that ends in the same message as
    // a failed write.
    path = BundlePath();
    eng::engine().files().WriteBytes(path, eng::WriteEnvelope(allSaveData.ToJsonString(true)));
  } catch (const std::exception& e) {
    LogError(std::string("文件保存失败: ") + e.what());
    ToastUtils::showToast(kUploadFailed);
    if (QM2::tv_hud) QM2::tv_hud->UploadSaveFaild();
    return;
  }
  SaveGameData();
}

// Uploads the bundle already on disk; it does not look at allSaveData. The result arrives in the
// callback, which tells the HUD either way so that the waiting state ends.
void KVSDKManager::SaveGameData() {
  const char* api = "FerroxHub_saveGameData";
  if (!KVSDKApi::isSupport(api)) {
    // Without the store's upload the mask would stay up for ever: the upload fails at once.
    ToastUtils::showToast(kUploadFailed);
    if (QM2::tv_hud) QM2::tv_hud->UploadSaveFaild();
    return;
  }
  auto p = std::make_shared<KVParam>();
  p->put("uid", uid());
  p->put("roleId", "1");
  p->put("filePath", eng::engine().files().FullPath(BundlePath()));
  p->put("fileFormat", "dat");
  p->put("customName", "");
  p->put("customData", "");
  p->put("state", ext);
  KVSDK::invoke(api, p, [](int code, const OptText&, const OptText& data) {
    if (KVCode::isSucc(code)) {
      KVParam d;
      // The code alone decides success. The reply's data only supplies the saveId for the log, so
      // a text that does not parse is ignored.
      try {
        if (data) d.fromJson(data);
      } catch (const std::exception&) {
      }
      ToastUtils::showToast("存档上传成功");
      if (QM2::tv_hud) QM2::tv_hud->UploadSaveFinish();
      Log("saveId:" + d.get("saveId").value_or(""));
    } else {
      ToastUtils::showToast(kUploadFailed);
      if (QM2::tv_hud) QM2::tv_hud->UploadSaveFaild();
    }
  });
}

// First step of the fetch: the reply gives a file address, _StartDownload fetches and checks the
// file, and ReadDownloadedFile fills allSaveData and opens the cloud screen. The mask has to come
// down on each branch that stops early, or the player stays behind it.
void KVSDKManager::GetGameData() {
  const char* api = "FerroxHub_getGameData";
  KVSDKManager* m = Instance();
  if (!KVSDKApi::isSupport(api)) {
    HideMask();
    Log("FerroxHub_getGameData isSupport: false");
    return;
  }
  auto p = std::make_shared<KVParam>();
  p->put("uid", m->uid());
  p->put("roleId", "1");
  p->put("saveId", "");
  p->put("state", m->ext);
  KVSDK::invoke(api, p, [](int code, const OptText&, const OptText& data) {
    // The manager is looked up when the reply arrives instead of being captured, since it may be
    // gone by then; the reply is then dropped.
    KVSDKManager* mgr = Existing();
    if (!mgr) return;
    if (!KVCode::isSucc(code)) {
      HideMask();
      ToastUtils::showToast(kFetchFailed);
      return;
    }
    KVParam d;
    try {
      if (data) d.fromJson(data);
    } catch (const std::exception&) {
    }
    // If the data did not parse or has no such member, the result is an empty text and the missing
    // address below ends the fetch. A nested record comes back from get as compact JSON, which the
    // search for fileUrl needs.
    const std::string result = d.get("result").value_or("");
    Log("获取存档数据：" + Shown(result));
    // An empty record names no file, so there is nothing to download and the screen opens with the
    // slots allSaveData already has.
    if (result == "{}") {
      OpenCloudScreen();
      return;
    }
    Log("开始解析JSON数据...");
    std::optional<std::string> url = ExtractFileUrlFromJson(result);
    if (!url || url->empty()) {
      HideMask();
      LogError("无法从JSON中提取fileUrl");
      return;
    }
    Log("成功提取fileUrl: " + Shown(*url));
    mgr->_StartDownload(*url);
  });
}

// Searches the text instead of parsing it, so the first "fileUrl" is found at whatever depth it
// stands. In {"fileUrl":"a\/b"} the key is at 1, the value's opening quote at 11 and its closing
// quote at 16, and the result is a/b.
std::optional<std::string> KVSDKManager::ExtractFileUrlFromJson(const std::string& json) {
  try {
    const std::string key = "\"fileUrl\"";
    const size_t at = json.find(key);
    // Inside an object at least the brace comes before a key, so a match at 0 is no member.
    if (at == std::string::npos || at == 0) return std::nullopt;
    // The key with its quotes is 9 characters long; the tenth skipped is the colon. Spaces after
    // the colon do no harm, as the search runs on to the next quote.
    const size_t open = json.find('"', at + 10);
    if (open == std::string::npos) return std::nullopt;
    const size_t start = open + 1;
    const size_t end = json.find('"', start);
    if (end == std::string::npos || start >= end) return std::nullopt;
    // "\\/" is an escaped "/".
    std::string url;
    url.reserve(end - start);
    for (size_t i = start; i < end; ++i) {
      // Only the backslash is skipped; the slash is added on the next turn.
      if (json[i] == '\\' && i + 1 < end && json[i + 1] == '/') continue;
      url += json[i];
    }
    return url;
  } catch (const std::exception& e) {
    LogError(std::string("提取fileUrl失败: ") + e.what());
    return std::nullopt;
  }
}

// Shared ending for a download that brought no body: the player sees the general message and the
// reason goes to the log.
void KVSDKManager::_DownloadFailed(const std::string& reason) {
  HideMask();
  ToastUtils::showToast(kFetchFailed);
  LogError("下载失败: " + reason);
}

// Asks for the file with the settings' size cap. A missing body means failure, with the reason in
// error.
void KVSDKManager::_StartDownload(const std::string& url) {
  NetMgr* net = NetMgr::Instance();
  if (!net) {
    _DownloadFailed("no network manager");
    return;
  }
  net->SendGet(url, PublisherSettings::Get().cloud_download_cap,
               [](std::optional<std::string> body, const std::string& error) {
                 KVSDKManager* m = Existing();
                 if (!m) return;
                 if (!body) {
                   m->_DownloadFailed(error);
                   return;
                 }
                 std::string path;
                 // The bytes are checked before they replace the bundle on disk.
                 try {
                   path = m->BundlePath();
                   Log("保存路径: " + path);
                   Log("文件大小: " + std::to_string(body->size()) + " 字节");
                   std::vector<uint8_t> bytes(body->begin(), body->end());
                   std::optional<std::string> text = eng::ReadEnvelope(bytes);
                   // The returned slots are dropped: the call is made for its throw, so a body it
                   // refuses leaves the old bundle in place. allSaveData is filled later, when
                   // ReadDownloadedFile reads the file back.
                   AllSaveData::FromJsonString(text.value_or(""));
                   eng::engine().files().WriteBytes(path, bytes);
                 } catch (const std::exception& e) {
                   LogError(std::string("文件保存失败: ") + e.what());
                   HideMask();
                   ToastUtils::showToast(kFetchFailed);
                   return;
                 }
                 Log("文件下载成功! 保存路径: " + path);
                 m->ReadDownloadedFile(path);
               });
}

// True only when allSaveData was replaced and the cloud screen was asked for. On each false return
// the mask is already down.
bool KVSDKManager::ReadDownloadedFile(const std::string& path) {
  const eng::Files& files = eng::engine().files();
  if (!files.Exists(path)) {
    HideMask();
    Log("文件不存在");
    return false;
  }
  Log("读取路径：" + path);
  try {
    std::optional<std::vector<uint8_t>> bytes = files.ReadBytes(path);
    if (!bytes) throw std::runtime_error("the file cannot be read");
    std::optional<std::string> text = eng::ReadEnvelope(*bytes);
    if (!text) throw std::runtime_error("the envelope holds no text");
    Log("读取的内容为：" + std::to_string(text->size()) + " 字节");
    // The assignment happens only after the whole text has passed, so a throw keeps the earlier
    // slots.
    allSaveData = AllSaveData::FromJsonString(*text);
  } catch (const std::exception& e) {
    LogError(std::string("文件保存失败: ") + e.what());
    HideMask();
    ToastUtils::showToast(kFetchFailed);
    return false;
  }
  OpenCloudScreen();
  return true;
}

// Works on memory alone: allSaveData must have been filled by a fetch first. An empty cloud slot
// or an index outside 0 to 3 writes an empty text over the local slot.
void KVSDKManager::DownloadSaveData(int localIndex, int cloudIndex) {
  std::shared_ptr<FileData> f = allSaveData.GetFileData(cloudIndex);
  SaveFile::setFileStringData(localIndex, f ? f->gameData : "");
}

// Asks the store to delete the save named in the settings. allSaveData and the bundle on disk stay
// as they are, and the player gets no message; only success is logged.
void KVSDKManager::DeleteSave() {
  const char* api = "FerroxHub_deleteGameData";
  if (!KVSDKApi::isSupport(api)) return;
  auto p = std::make_shared<KVParam>();
  p->put("uid", uid());
  p->put("roleId", "1");
  p->put("saveId", PublisherSettings::Get().delete_save_id);
  p->put("state", ext);
  KVSDK::invoke(api, p, [](int code, const OptText&, const OptText&) {
    if (KVCode::isSucc(code)) Log("删除数据成功");
  });
}
