#pragma once
// The port's web client: the signed server login, the pending requests with their time-out scan and
// the input-blocking mask while requests wait. Posts are routines that poll a libcurl multi handle
// once a frame, so no frame ever blocks on the network.
//
// Safety: the application secret is a setting and is never logged; the login's state text and
// signature are left out of every log line; a server choice without a secret fails the login at
// once; an http base address is taken only for a loopback host (or in a developer build); TLS
// peer and host checks stay on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "port/manager/event_send_mgr.h"
#include "port/manager/mgr7151.h"
#include "publisher/user_data.h"

typedef void CURLM;
typedef void CURL;

// A flat JSON object of strings, ints and floats in insertion order.
class MixedTypeDictionary {
 public:
  using Value = std::variant<std::string, int, float>;
  std::vector<std::pair<std::string, Value>> data;

  void Add(const std::string& key, const std::string& value) { _Add(key, value); }
  void Add(const std::string& key, const char* value);
  void Add(const std::string& key, int value) { _Add(key, value); }
  void Add(const std::string& key, float value) { _Add(key, value); }
  // Any other kind is refused with the error "MixedTypeDictionary.Add() Error".
  template <class T>
  void Add(const std::string&, const T&) { RefuseKind(); }
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  bool Has(const std::string& key) const;
  std::string ToJson() const;
  static std::string EscapeJsonString(const std::string& text);
  static std::string UnescapeJsonString(const std::string& text);
  static MixedTypeDictionary FromJson(const std::string& text);

 private:
  void _Add(const std::string& key, Value v);
  static void RefuseKind();
};

// Reply records.
struct RespDataBase {
  int errCode = 0;
  std::string errMsg;
};
struct RespLogin {
  std::string originJson, token, game_uid;
};
template <class T>
struct RespDataT : RespDataBase {
  std::optional<T> data;
};
struct RespGameSaveData {
  std::string save_id, uid, file_url, client_type;
};

class BaseRequest {
 public:
  static inline int AutoId = 0;
  explicit BaseRequest(bool encryption);
  ~BaseRequest();
  BaseRequest(const BaseRequest&) = delete;
  BaseRequest& operator=(const BaseRequest&) = delete;

  int64_t Unix = 0;
  std::string PostUrl;
  int ReSendNum = -1;
  std::string failAlert;
  bool IsNetError = false;
  std::optional<std::string> RespJson;
  float ReSentTime = 1.0f;
  bool Encryption = false;
  bool IsTimingOut = false;
  CURL* transfer = nullptr;
  MixedTypeDictionary Params;
  int Mid = 0;
  std::function<void(const std::string&)> ResponseFunc;
  std::function<void()> FailFunc;

  void SetReSendNum(int num, float reSendTime) { ReSendNum = num; ReSentTime = reSendTime; }
  void AddParam(const std::string& key, int v) { Params.Add(key, v); }
  void AddParam(const std::string& key, float v) { Params.Add(key, v); }
  // Only a value that is neither null nor empty is added.
  void AddParam(const std::string& key, const std::optional<std::string>& v) {
    if (v && !v->empty()) Params.Add(key, *v);
  }
  std::string GetRequestBody(bool logSend);
  std::string EncryptionBody(const std::string& json) const;
  static std::string EncryptStringToBase64(const std::string& text, const std::vector<uint8_t>& key,
                                           const std::vector<uint8_t>& iv);
  void CallResponseFunc(const std::string& s) { if (ResponseFunc) ResponseFunc(s); }
  void CallFailFunc() { if (FailFunc) FailFunc(); }
  void ShowErrorAlert(const std::string& l2Id, const std::vector<std::string>& param = {});
  void HandleTimeout();
};

// It lives on the port manager's object "NetMgrObj", kept across scene changes; the port manager
// calls its time-out scan once a second.
class NetMgr : public eng::Component, public INetMgr {
 public:
  // The port events the login raises.
  static constexpr BaseEvent HideLoginBtn = BaseEvent::HideLoginBtn;
  static constexpr BaseEvent LoginSucceed = BaseEvent::LoginSucceed;
  static constexpr BaseEvent LoginFailed = BaseEvent::LoginFailed;
  static constexpr const char* kMaskPanel = "MaskPanel";

  NetMgr();
  ~NetMgr() override;
  // The live network manager, or null.
  static NetMgr* Instance() { return _instance; }

  // ---- fields, in declaration order ----
  std::string GID;
  std::string APP_SECRET;  // never logged
  std::string Server_Version;
  std::vector<std::shared_ptr<BaseRequest>> requests;
  std::vector<std::shared_ptr<BaseRequest>> tmprequests;
  int WaitingNum = 0;
  bool MaskShown = false;  // whether "MaskPanel" was last opened rather than closed

  // The opening menu's login watchdog (lent when it registers; the menus sit above).
  static inline void (*start_login_timeout)() = nullptr;
  static inline void (*cancel_login_timeout)() = nullptr;
  // The Unix clock of requests and of the time-out scan (the port manager's, replaceable in tests).
  static inline std::function<int64_t()> clock;
  // The milliseconds of a steady clock a download's own deadline is read on (replaceable in tests).
  static inline std::function<int64_t()> transfer_clock_ms;
  static int64_t TransferClockMs();
  // Transfers started since the start of the run (a check that nothing is contacted).
  static inline int transfers_started = 0;

  using Done = std::function<void()>;
  void SendLogin(const std::optional<std::string>& uid, const std::optional<std::string>& name,
                 const std::optional<std::string>& ext, Done success, Done failure);
  void OnTimingOne() override;
  // The port manager's creator of "NetMgrObj"'s component.
  static INetMgr* Create(eng::Object* obj) { return obj->AddComponent<NetMgr>(); }
  void SendPost(const std::string& url, std::shared_ptr<BaseRequest> request);
  // A GET of a file on the same per-frame poll as the posts: only https (plain http for a loopback
  // host), the transfer time-out of the settings and at most `max_bytes` of body. The routine keeps
  // the time-out itself as well: past it, it ends the transfer whatever the transfer library does.
  // `done` gets the body, or an empty optional and the reason.
  using GetDone = std::function<void(std::optional<std::string> body, const std::string& error)>;
  void SendGet(const std::string& url, size_t max_bytes, GetDone done);
  // Why an address may not be fetched (empty when it may), read with libcurl's URL parser: https,
  // or plain http to a loopback host (a numeric 127.0.0.0/8 address, "localhost" or [::1]).
  // `checked`, when given, gets the address as the parser wrote it back.
  static std::string RefusedAddress(const std::string& url, std::string* checked = nullptr);
  void OnResponse(int mid, const std::string& text);
  void OnError(int mid, const std::string& error);
  std::shared_ptr<BaseRequest> RemoveRequest(int mid);
  void ClearRequests() { requests.clear(); }
  static std::string MD5Hash(const std::string& text);
  std::string GetSign(int64_t unix) const;
  static int64_t GetTimeUnix();
  static std::string GetTimeShowStr1(int64_t unix);
  void AddWaitingNum(const std::string& log = "");
  void SubWaitingNum(const std::string& log = "");
  void ClearWaitingNum(const std::string& log = "");
  void HandleWaitingSecons(float seconds, std::function<void()> callback);
  static int GetClientType() { return 0; }
  static RespDataT<RespLogin> CountLoginResponse(const std::string& text);
  // Reads the reply's errCode and errMsg; nullopt for a text that is no such record.
  static std::optional<RespDataBase> ReadRespBase(const std::string& text);
  // The base address of the chosen server, or an error text when it may not be used.
  std::string BaseAddress(std::string& error) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Routine PostRoutine(std::string url, std::shared_ptr<BaseRequest> request);
  eng::Routine GetRoutine(std::string url, size_t max_bytes, GetDone done);
  eng::Routine ResendRoutine(std::shared_ptr<BaseRequest> request);
  eng::Routine WaitRoutine(float seconds, std::function<void()> callback);
  void SetMask(bool open);
  // One step of the shared transfers; the result of transfer h once it has finished.
  std::optional<int> _PollTransfer(CURL* h);  // a CURLcode
  CURLM* _multi = nullptr;
  std::map<CURL*, int> _done;  // finished transfers' results, read by their own routines
  static inline NetMgr* _instance = nullptr;
};

// An empty scene component.
class NetworkBridge : public eng::Component {};
