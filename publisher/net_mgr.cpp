/*
 * Builds flat JSON parameter sets, posts them to the game server, and downloads size-capped files,
 * all through one libcurl multi handle that routines step once a frame. A post starts in SendLogin
 * or SendPost, joins the pending list in its routine, and leaves it through OnResponse, OnError or
 * the time-out scan, which match requests by their number. Whoever takes a request off that list
 * decides whether its callbacks run, so a late result finds nothing to do. Downloads share the
 * handle and the poll but neither the pending list nor the waiting mask. The constructor must run
 * before any transfer, and routines must stop before the multi handle is freed.
 */
#include "publisher/net_mgr.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/evp.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/base64.h"
#include "engine/formats/json.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/manager/web_address.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"

// ---------------------------------------------------------------- MixedTypeDictionary
void MixedTypeDictionary::RefuseKind() { eng::Log::Error("MixedTypeDictionary.Add() Error"); }

void MixedTypeDictionary::Add(const std::string& key, const char* value) {
  // A null pointer is refused here because building a std::string from null is undefined
  // behaviour.
  if (!value) { RefuseKind(); return; }
  _Add(key, std::string(value));
}

void MixedTypeDictionary::_Add(const std::string& key, Value v) {
  // A duplicate key is dropped silently, so adding "a" as 1 and then as 2 keeps 1. This also
  // settles duplicate keys in text read by FromJson.
  if (Has(key)) return;  // the first value stays
  data.emplace_back(key, std::move(v));
}

bool MixedTypeDictionary::Has(const std::string& key) const {
  for (const auto& [k, v] : data) if (k == key) return true;
  return false;
}

int MixedTypeDictionary::GetInt(const std::string& key) const {
  // The stored kind must match exactly: a float 2.0 under this key is not converted, and the
  // result is 0. A missing key gives 0 too, so callers that must tell the two apart need Has.
  for (const auto& [k, v] : data) if (k == key && std::holds_alternative<int>(v)) return std::get<int>(v);
  return 0;
}
float MixedTypeDictionary::GetFloat(const std::string& key) const {
  for (const auto& [k, v] : data) if (k == key && std::holds_alternative<float>(v)) return std::get<float>(v);
  return 0;
}
std::string MixedTypeDictionary::GetString(const std::string& key) const {
  for (const auto& [k, v] : data)
    if (k == key && std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
  return "";
}

std::string MixedTypeDictionary::EscapeJsonString(const std::string& text) {
  // Backslashes must be doubled first. Done after the others, this step would double the
  // backslashes they add, and a quote would come out as two backslashes and a bare quote.
  std::string s = eng::ReplaceAll(text, "\\", "\\\\");
  s = eng::ReplaceAll(s, "\"", "\\\"");
  s = eng::ReplaceAll(s, "\n", "\\n");
  s = eng::ReplaceAll(s, "\r", "\\r");
  return eng::ReplaceAll(s, "\t", "\\t");
}

std::string MixedTypeDictionary::UnescapeJsonString(const std::string& text) {
  std::string out;
  // One pass from left to right, so a backslash produced by one escape is never read as the start
  // of the next. Backslash, backslash, n becomes a backslash and the letter n, not a line break.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char n = text[i + 1];
      // Zero marks an escape not handled here; its backslash is then copied as plain text and the
      // next character is read on its own.
      char r = n == '\\' ? '\\' : n == '"' ? '"' : n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : 0;
      if (r) { out += r; ++i; continue; }
    }
    out += text[i];
  }
  return out;
}

std::string MixedTypeDictionary::ToJson() const {
  std::string s = "{";
  bool first = true;
  for (const auto& [k, v] : data) {
    // The comma goes before each member but the first, so an empty dictionary gives {} and no
    // trailing comma appears.
    if (!first) s += ",";
    first = false;
    s += '"';
    s += EscapeJsonString(k);
    s += "\":";
    if (std::holds_alternative<std::string>(v)) {
      s += '"';
      s += EscapeJsonString(std::get<std::string>(v));
      s += '"';
    } else if (std::holds_alternative<int>(v)) s += std::to_string(std::get<int>(v));
    else s += eng::FormatFloat(std::get<float>(v));
  }
  return s + "}";
}

namespace {
// Moves two indexes inward, so a text of nothing but white space ends with both equal and gives an
// empty string. The cast matters: isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}
}  // namespace

// Splits the object's inside at top-level commas, then each piece at its first colon outside
// quotes. For {"a":1,"b":"x,y"} the pieces are "a":1 and "b":"x,y", since the second comma is
// quoted. Text not wrapped in braces gives an empty dictionary, not an error.
MixedTypeDictionary MixedTypeDictionary::FromJson(const std::string& raw) {
  MixedTypeDictionary d;
  std::string text = Trim(raw);
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return d;
  std::string inner = text.substr(1, text.size() - 2);
  std::vector<std::string> members;
  std::string cur;
  bool quoted = false;
  int depth = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '"' && (i == 0 || inner[i - 1] != '\\')) quoted = !quoted;
    if (!quoted) {
      // Brackets are counted outside quotes so that commas inside a nested array or object do not
      // split it. The nested value stays in one piece, and is later dropped because it is neither
      // a string nor a number.
      if (c == '[' || c == '{') ++depth;
      else if (c == ']' || c == '}') --depth;
      else if (c == ',' && depth == 0) { members.push_back(cur); cur.clear(); continue; }
    }
    cur += c;
  }
  // The last member has no comma after it and is added here. For an empty object this adds an
  // empty piece, which the colon test below skips.
  members.push_back(cur);
  for (const std::string& m : members) {
    size_t colon = std::string::npos;
    bool q = false;
    for (size_t i = 0; i < m.size(); ++i) {
      if (m[i] == '"' && (i == 0 || m[i - 1] != '\\')) q = !q;
      if (!q && m[i] == ':') { colon = i; break; }
    }
    if (colon == std::string::npos || colon == 0) continue;
    std::string key = UnescapeJsonString(Trim(m.substr(0, colon)));
    std::string val = Trim(m.substr(colon + 1));
    if (key.size() >= 2) key = key.substr(1, key.size() - 2);
    else continue;
    if (val.size() >= 2 && val.front() == '"' && val.back() == '"') {
      // The value's quotes come off before unescaping, so an escaped quote at its end is not taken
      // for the closing one.
      d.Add(key, UnescapeJsonString(val.substr(1, val.size() - 2)));
    } else if (auto i = eng::TryParseInt(val)) {
      // The whole-number reading is tried before the float one, so 3 is stored as an int and
      // GetInt finds it, while GetFloat would give 0.
      d.Add(key, *i);
    } else if (auto f = eng::TryParseFloat(val)) {
      d.Add(key, *f);
    }
  }
  return d;
}

// ---------------------------------------------------------------- BaseRequest
BaseRequest::BaseRequest(bool encryption) : Encryption(encryption), Mid(AutoId++) { Unix = NetMgr::GetTimeUnix(); }

BaseRequest::~BaseRequest() {
  // The post routine's guard frees the handle and nulls this pointer when it ends, so this frees
  // just a handle that is still set.
  if (transfer) curl_easy_cleanup(transfer);
}

// The log gets a filtered copy while the returned body keeps every parameter. Logging uses the
// plain JSON even when the body is then encrypted.
std::string BaseRequest::GetRequestBody(bool logSend) {
  std::string json = Params.ToJson();
  if (logSend) {
    // The SDK's state text and the signature stay out of the log.
    MixedTypeDictionary shown;
    for (const auto& [k, v] : Params.data)
      if (k != "state" && k != "sign") shown.data.emplace_back(k, v);
    eng::Log::Info("SendPost: " + shown.ToJson());
  }
  return Encryption ? EncryptionBody(json) : json;
}

// Triple-DES needs exactly 24 key bytes: a longer secret is cut and a shorter one is filled up
// with zeros. The live manager's secret comes first, the settings' one serves when there is no
// manager.
std::string BaseRequest::EncryptionBody(const std::string& json) const {
  std::vector<uint8_t> key(24, 0);
  const std::string secret = NetMgr::Instance() ? NetMgr::Instance()->APP_SECRET : PublisherSettings::Get().app_secret;
  for (size_t i = 0; i < 24 && i < secret.size(); ++i) key[i] = static_cast<uint8_t>(secret[i]);
  std::vector<uint8_t> iv(8);
  // Writes the request's time as eight bytes, highest first. A time of 258, which is 1 * 256 + 2,
  // gives six zeros, then 1, then 2. The vector therefore depends on Unix and changes with it.
  for (int i = 0; i < 8; ++i) iv[i] = static_cast<uint8_t>(static_cast<uint64_t>(Unix) >> (56 - 8 * i));
  return EncryptStringToBase64(json, key, iv);
}

std::string BaseRequest::EncryptStringToBase64(const std::string& text, const std::vector<uint8_t>& key,
                                               const std::vector<uint8_t>& iv) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // CBC with the default padding adds 1 to 8 bytes, so 5 bytes of text become 8 and 8 become 16.
  // Sixteen spare bytes cover that for any length.
  std::vector<uint8_t> out(text.size() + 16);
  int n1 = 0, n2 = 0;
  // The checks run left to right and stop at the first failure, so OpenSSL never reads a key or
  // vector of the wrong length. The context is freed before the throw, which keeps the failure
  // path from leaking it.
  bool ok = ctx && key.size() == 24 && iv.size() == 8 &&
            EVP_EncryptInit_ex(ctx, EVP_des_ede3_cbc(), nullptr, key.data(), iv.data()) == 1 &&
            EVP_EncryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const uint8_t*>(text.data()),
                              static_cast<int>(text.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) throw std::runtime_error("EncryptStringToBase64: Triple-DES encryption failed");
  out.resize(static_cast<size_t>(n1 + n2));
  return eng::Base64Encode(out);
}

void BaseRequest::ShowErrorAlert(const std::string& l2Id, const std::vector<std::string>& param) {
  // The specific message is shown just for a reply the server really gave; a network error or an
  // empty id falls back to the general "busy, try again" text.
  if (!IsNetError && !l2Id.empty()) Mgr7151::ShowAlert(l2Id, param);
  else Mgr7151::ShowAlert("网络繁忙请重试");
}

void BaseRequest::HandleTimeout() {
  eng::Log::Info("RequestTimeout");
  // With no resends left, the resend step that follows the abort can at most show failAlert.
  // Nothing is cancelled here: the flag is all the post routine needs.
  ReSendNum = 0;
  IsTimingOut = true;
  IsNetError = true;
  // The post routine sees the flag at its next poll, aborts the transfer in flight and reports an
  // error, which finds nothing pending.
}

// ---------------------------------------------------------------- NetMgr
namespace {
// What every transfer of ours sets: the time-out, no signals, verified TLS, http(s) only and
// no proxy (the server is reached directly), and the settings' own CA file where one is named.
// The settings reader refuses a time-out out of range; one set otherwise gets the default.
long TimeoutMsOf(const PublisherSettings& s) {
  // The default is worked out on each call, since value_or evaluates its argument first, and is
  // dereferenced unchecked. A default time-out in the settings type must therefore stay within the
  // accepted range.
  return PublisherSettings::TransferTimeoutMs(s.transfer_timeout)
      .value_or(*PublisherSettings::TransferTimeoutMs(PublisherSettings{}.transfer_timeout));
}

void ApplyTransportSettings(CURL* h, const PublisherSettings& s) {
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, TimeoutMsOf(s));
  // Keeps libcurl from using signals for its time-outs, which could disturb the rest of the
  // process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // An empty string, unlike leaving the option unset, also overrides proxy environment variables.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  if (!s.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, s.ca_file.c_str());
}

size_t Collect(char* data, size_t size, size_t n, void* out) {
  // libcurl hands the body over in pieces, so each is appended. Returning any other count than the
  // one received would make it fail the transfer.
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

void Send(BaseEvent e) { Mgr7151::EventSendMgr_.SendEvent(e); }

// Only a numeric 127.0.0.0/8 address, "localhost" or the IPv6 loopback address [::1].
bool IsLoopbackHost(const std::string& host) {
  std::string lower = host;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  // An IPv6 host is expected in the square brackets of a web address, which are cut off because
  // inet_pton does not take them.
  return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
         inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}
}  // namespace

NetMgr::NetMgr() {
  // A function-local static runs libcurl's global set-up once per process, however many managers
  // are made, and before the first multi handle.
  static bool curl_ready = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
  (void)curl_ready;
  _multi = curl_multi_init();
  const PublisherSettings& s = PublisherSettings::Get();
  GID = s.gid;
  APP_SECRET = s.app_secret;
  Server_Version = s.server_version;
  requests.reserve(4);
  tmprequests.reserve(4);
}

NetMgr::~NetMgr() {
  // Clearing the pointer just when it is this object leaves a newer manager in place.
  if (_instance == this) _instance = nullptr;
  if (_multi) curl_multi_cleanup(_multi);
}

void NetMgr::Awake() {
  _instance = this;
  // Persistence is set on a root object alone; one with a parent is left as it is.
  if (!transform().parent()) object()->SetPersistent(true);
}

void NetMgr::OnDestroy() {
  StopAllRoutines();  // their transfers leave the multi handle before it goes
  if (_instance == this) _instance = nullptr;
}

int64_t NetMgr::GetTimeUnix() { return clock ? clock() : Mgr7151::GetTimeUnix(); }

int64_t NetMgr::TransferClockMs() {
  if (transfer_clock_ms) return transfer_clock_ms();
  // A steady clock does not jump when the system time is changed, so a deadline neither fires
  // early nor hangs.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string NetMgr::GetTimeShowStr1(int64_t unix) {
  // Shifts by 28800 seconds, eight hours, and then formats as UTC, so the result is UTC+8 whatever
  // the device's time zone. Time 0 gives 1970-01-01 08:00.
  std::time_t t = static_cast<std::time_t>(unix + 28800);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

std::string NetMgr::MD5Hash(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // The high half of each byte comes first and small bytes keep their leading zero: 10 gives 0a.
    // The text is thus 32 lower-case digits for MD5's 16 bytes.
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

// The time signed here must be the one sent as timeStamp in the address; SendLogin takes both from
// the request's Unix.
std::string NetMgr::GetSign(int64_t unix) const { return MD5Hash(GID + APP_SECRET + std::to_string(unix)); }

void NetMgr::SetMask(bool open) {
  // Recorded before the view manager is looked for, so the wanted state is kept even when there is
  // no view to open or close.
  MaskShown = open;
  Mgr7151* m = Mgr7151::Instance();
  if (!m || !m->ViewMgr) return;
  if (open) m->ViewMgr->OpenView(kMaskPanel);
  else m->ViewMgr->CloseView(kMaskPanel);
}

void NetMgr::AddWaitingNum(const std::string& log) {
  ++WaitingNum;
  if (WaitingNum > 0) SetMask(true);
  if (!log.empty()) eng::Log::Info("AddWaitingNum:" + log);
}

void NetMgr::SubWaitingNum(const std::string& log) {
  --WaitingNum;
  // Clamped at zero because ClearWaitingNum may run while transfers are still out. Their later
  // decrements would otherwise drive the count negative, and the next wait would not raise the
  // mask.
  if (WaitingNum <= 0) {
    WaitingNum = 0;
    SetMask(false);
  }
  if (!log.empty()) eng::Log::Info("SubWaitingNum:" + log);
}

void NetMgr::ClearWaitingNum(const std::string& log) {
  WaitingNum = 0;
  SetMask(false);
  if (!log.empty()) eng::Log::Info("ClearWating:" + log);
}

void NetMgr::HandleWaitingSecons(float seconds, std::function<void()> callback) {
  StartRoutine(WaitRoutine(seconds, std::move(callback)));
}

eng::Routine NetMgr::WaitRoutine(float seconds, std::function<void()> callback) {
  AddWaitingNum();
  co_await eng::WaitSeconds{seconds};
  // The callback runs while the wait still counts, so a new wait begun inside it keeps the mask up
  // without a gap.
  if (callback) callback();
  SubWaitingNum();
}

// A record without errCode is still accepted and keeps the code 0, which OnResponse treats as a
// failure. An errCode that is not a number refuses the whole record, while a wrong errMsg is just
// left out.
std::optional<RespDataBase> NetMgr::ReadRespBase(const std::string& text) {
  auto j = eng::TryParseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  RespDataBase r;
  if (j->contains("errCode")) {
    const eng::Json& c = (*j)["errCode"];
    if (!c.is_number()) return std::nullopt;
    // Cut toward zero; a code no int holds makes the text no reply record, refused with one line.
    std::optional<int> code = eng::TryTruncate<int>(c.get<double>());
    if (!code) {
      eng::Log::Warning("Reply refused: its errCode is out of range for a whole number. Culprit: " +
                        eng::FormatDouble(c.get<double>()));
      return std::nullopt;
    }
    r.errCode = *code;
  }
  if (j->contains("errMsg") && (*j)["errMsg"].is_string()) r.errMsg = (*j)["errMsg"].get<std::string>();
  return r;
}

RespDataT<RespLogin> NetMgr::CountLoginResponse(const std::string& text) {
  RespDataT<RespLogin> r;
  // An unreadable header leaves the default code and message. The data part is read separately,
  // and r.data stays empty unless the reply has an object there.
  if (auto b = ReadRespBase(text)) static_cast<RespDataBase&>(r) = *b;
  auto j = eng::TryParseJson(text);
  if (!j || !j->is_object() || !j->contains("data") || !(*j)["data"].is_object()) return r;
  const eng::Json& d = (*j)["data"];
  RespLogin l;
  auto str = [&](const char* k, std::string& out) {
    if (d.contains(k) && d[k].is_string()) out = d[k].get<std::string>();
  };
  str("originJson", l.originJson);
  str("token", l.token);
  str("game_uid", l.game_uid);
  r.data = l;
  return r;
}

// Local gives an empty address and leaves error as it was, so the caller has to test error rather
// than the address.
std::string NetMgr::BaseAddress(std::string& error) const {
  const PublisherSettings& s = PublisherSettings::Get();
  const char* choice = "";
  std::string base;
  switch (ConstMgr::_PackFor) {
    case PackFor::Nw: base = s.base_nw; choice = "Nw"; break;
    case PackFor::Cs: base = s.base_cs; choice = "Cs"; break;
    case PackFor::Ww: base = s.base_ww; choice = "Ww"; break;
    case PackFor::Local: return "";
  }
  if (base.empty()) {
    error = std::string("服务器登录失败: no base address is set for the server choice. Culprit: ") + choice;
    return "";
  }
  const std::optional<WebAddress> a = ParseAddress(base);
  if (!a || (a->scheme != "https" && a->scheme != "http")) {
    error = "服务器登录失败: the base address is neither http nor https. Culprit: " + base;
    return "";
  }
  // The request's path and query are added to the base: a query or fragment of its own would take
  // them in.
  if (a->query_or_fragment) {
    error = "服务器登录失败: the base address holds a query or fragment. Culprit: " + base;
    return "";
  }
  // A developer build may use plain http to any host; other builds need https unless the host is
  // this machine.
  if (!TestMgr::DeveloperBuild() && a->scheme == "http" && !IsLoopbackHost(a->host)) {
    error = "服务器登录失败: a plain-http base address is taken only for a loopback host. Culprit: " + base;
    return "";
  }
  std::string checked = a->url;
  while (!checked.empty() && checked.back() == '/') checked.pop_back();
  return checked;
}

void NetMgr::SendLogin(const std::optional<std::string>& uid, const std::optional<std::string>& name,
                       const std::optional<std::string>& ext, Done success, Done failure) {
  // Without a server to ask, the login completes at once from the caller's values, in the same
  // order as a real one: user data, state, callback, then the event.
  if (!ConstMgr::NeedSendPost()) {
    UserData& d = UserDataMgr::Instance().ResetUserData();
    d.uid = uid;
    d.name = name;
    d.ext = ext;
    Send(HideLoginBtn);
    ConstMgr::LoginState = LoginState::AfterLogin;
    if (success) success();
    Send(LoginSucceed);
    return;
  }
  Send(HideLoginBtn);
  auto req = std::make_shared<BaseRequest>(false);
  req->AddParam("uid", uid);
  req->AddParam("name", name);
  req->AddParam("state", ext);
  // The callbacks capture copies because they run after SendLogin has returned. They do not
  // capture the request itself, which would then own itself and never be freed.
  req->FailFunc = [failure] {
    ConstMgr::LoginState = LoginState::BeforeLogin;
    Send(LoginFailed);
    if (failure) failure();
  };
  std::string error;
  std::string base = BaseAddress(error);
  // Checked before signing and before the watchdog starts, so a configuration error fails at once
  // through the same FailFunc and contacts nothing.
  if (error.empty() && APP_SECRET.empty())
    error = "服务器登录失败: the application secret is not set (setting \"app_secret\" or QM_APP_SECRET)";
  if (!error.empty()) {
    eng::Log::Error(error);
    req->CallFailFunc();
    return;
  }
  req->AddParam("sign", std::optional<std::string>(GetSign(req->Unix)));
  if (start_login_timeout) start_login_timeout();
  req->ResponseFunc = [uid, name, ext, success](const std::string& text) {
    if (cancel_login_timeout) cancel_login_timeout();
    UserData& d = UserDataMgr::Instance().ResetUserData();
    d.uid = uid;
    d.name = name;
    d.ext = ext;
    RespDataT<RespLogin> r = CountLoginResponse(text);
    if (r.data) {
      KVSDKManager::SetOauthData(r.data->originJson);
      d.token = r.data->token;
      d.game_uid = r.data->game_uid;
    }
    // Set before the callback because ResendRoutine does nothing unless the state is AfterLogin;
    // posts made from success can thus be retried.
    ConstMgr::LoginState = LoginState::AfterLogin;
    // (No crash reporter runs on this platform to take the user id.)
    if (success) success();
    Send(LoginSucceed);
  };
  std::string url = base + "/open/login/auth?gid=" + GID + "&timeStamp=" + std::to_string(req->Unix) +
                    "&v=" + Server_Version;
  SendPost(url, req);
}

void NetMgr::SendPost(const std::string& url, std::shared_ptr<BaseRequest> request) {
  StartRoutine(PostRoutine(url, std::move(request)));
}

namespace {
// Frees a transfer and ends the wait however the post routine ends.
struct TransferGuard {
  NetMgr* mgr;
  CURLM* multi;
  BaseRequest* req;
  curl_slist* headers = nullptr;
  bool waiting = false;
  ~TransferGuard() {
    // The handle leaves the multi handle before it is freed, as libcurl requires. Nulling the
    // pointer keeps the request's destructor from freeing it twice.
    if (req->transfer) {
      curl_multi_remove_handle(multi, req->transfer);
      curl_easy_cleanup(req->transfer);
      req->transfer = nullptr;
    }
    if (headers) curl_slist_free_all(headers);
    // A routine may be torn down when its manager is no longer the live one; the wait count is
    // then left alone.
    if (waiting && NetMgr::Instance() == mgr) mgr->SubWaitingNum();
  }
};
}  // namespace

std::optional<int> NetMgr::_PollTransfer(CURL* h) {
  int running = 0;
  curl_multi_perform(_multi, &running);
  // The shared handle reports every transfer that finished; each routine takes its own.
  int queued = 0;
  // Reading a message takes it off libcurl's queue, whichever transfer it belongs to. Results are
  // parked by handle, since dropping another routine's result would leave that routine waiting.
  while (CURLMsg* m = curl_multi_info_read(_multi, &queued))
    if (m->msg == CURLMSG_DONE) _done[m->easy_handle] = static_cast<int>(m->data.result);
  auto it = _done.find(h);
  if (it == _done.end()) return std::nullopt;
  const int result = it->second;
  // Erased once taken, because libcurl may later give a new transfer the same handle address,
  // which would then seem finished at once.
  _done.erase(it);
  return result;
}

// Address and request are taken by value so that they live in the routine across frames, along
// with the response and error buffers libcurl writes to. An empty address ends it before the
// request is pending, so neither callback runs.
eng::Routine NetMgr::PostRoutine(std::string url, std::shared_ptr<BaseRequest> req) {
  if (url.empty()) co_return;
  req->IsNetError = false;
  const std::string body = req->GetRequestBody(true);
  req->PostUrl = url;
  TransferGuard guard{this, _multi, req.get()};
  CURL* h = curl_easy_init();
  if (!h) throw std::runtime_error("SendPost: no transfer could be made");
  req->transfer = h;
  std::string response;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const PublisherSettings& s = PublisherSettings::Get();
  guard.headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // The size must be set before COPYPOSTFIELDS, which copies at that moment and would otherwise
  // measure the text itself.
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, guard.headers);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  ApplyTransportSettings(h, s);
  requests.push_back(req);
  // The number is kept to find the request in the pending list later; if the time-out scan has
  // removed it, the lookup gives null.
  const int mid = req->Mid;
  AddWaitingNum();
  // Set right after the count goes up, so that the guard takes back exactly one wait on any exit,
  // an exception or a stopped routine included.
  guard.waiting = true;
  curl_multi_add_handle(_multi, h);
  ++transfers_started;

  CURLcode result = CURLE_OK;
  bool aborted = false;
  for (;;) {
    if (std::optional<int> finished = _PollTransfer(h)) {
      result = static_cast<CURLcode>(*finished);
      break;
    }
    if (req->IsTimingOut) {
      aborted = true;
      break;
    }
    co_await eng::NextFrame{};
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // HTTP errors need their own test: libcurl reports a 404 as a completed transfer.
  if (aborted || result != CURLE_OK || status >= 400) {
    req->IsNetError = true;
    std::string error = aborted ? "aborted by the time-out"
                        : result != CURLE_OK ? std::string(errbuf[0] ? errbuf : curl_easy_strerror(result))
                                             : "HTTP " + std::to_string(status);
    // The failure callback comes before the resend decision and can change it: the login's one
    // sets BeforeLogin, so a failed login is not resent.
    OnError(mid, error);
    StartRoutine(ResendRoutine(req));
  } else {
    OnResponse(mid, response);
  }
}

eng::Routine NetMgr::ResendRoutine(std::shared_ptr<BaseRequest> req) {
  if (ConstMgr::LoginState != LoginState::AfterLogin) co_return;
  if (req->ReSendNum > 0) {
    // With ReSendNum at 2, a post that keeps failing is sent three times, and the alert comes
    // after the third. The same request object is used again, so FailFunc runs after each failed
    // try. The initial -1 means no resend.
    --req->ReSendNum;
    co_await eng::WaitSeconds{req->ReSentTime};
    SendPost(req->PostUrl, req);
  } else if (!req->failAlert.empty()) {
    Mgr7151::ShowAlert(req->failAlert);
  }
}

std::shared_ptr<BaseRequest> NetMgr::RemoveRequest(int mid) {
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if ((*it)->Mid == mid) {
      // The copy keeps the request alive past the erase. Since it leaves the list before any
      // callback runs, a callback may start new posts without disturbing this search.
      auto r = *it;
      requests.erase(it);
      return r;
    }
  }
  return nullptr;
}

void NetMgr::OnResponse(int mid, const std::string& text) {
  std::shared_ptr<BaseRequest> req = RemoveRequest(mid);
  if (!req) return;
  // The reply's data (token, OAuth data) stays out of the log.
  std::string shown = "(not JSON)";
  if (auto j = eng::TryParseJson(text); j && j->is_object()) {
    j->erase("data");
    shown = eng::DumpJson(*j);
  }
  eng::Log::Info("Response: " + shown);
  req->RespJson = text;
  std::optional<RespDataBase> r = ReadRespBase(text);
  // Success needs a readable record with a positive code; 0, a negative code or unreadable text
  // all go to the failure callback.
  if (r && r->errCode > 0) req->CallResponseFunc(text);
  else req->CallFailFunc();
}

void NetMgr::OnError(int mid, const std::string& error) {
  std::shared_ptr<BaseRequest> req = RemoveRequest(mid);
  if (!req) return;
  eng::Log::Info("SendPostError: " + error);
  req->CallFailFunc();
}

void NetMgr::OnTimingOne() {
  if (requests.empty()) return;
  const int64_t now = GetTimeUnix();
  tmprequests.clear();
  for (const auto& r : requests) {
    // Age counts from the request's construction. At time 1000 a request made at 984 is timed out,
    // and one made at 985 stays until the next second. Those timed out leave the list here, so
    // OnError will not run their FailFunc.
    if (r->Unix < now - 15) r->HandleTimeout();
    else tmprequests.push_back(r);
  }
  requests = tmprequests;
  tmprequests.clear();
}

// ---------------------------------------------------------------- file downloads
namespace {
struct CappedBody {
  std::string body;
  size_t cap = 0;
  bool over = false;
};
size_t CollectCapped(char* data, size_t size, size_t n, void* out) {
  auto* b = static_cast<CappedBody*>(out);
  // Tested before appending, so memory never holds more than the cap. With a cap of 100 and 90
  // bytes held, 10 more fit and 11 end the transfer.
  if (b->body.size() + size * n > b->cap) {
    b->over = true;
    return 0;  // ends the transfer
  }
  b->body.append(data, size * n);
  return size * n;
}
}  // namespace

std::string NetMgr::RefusedAddress(const std::string& url, std::string* checked) {
  const std::optional<WebAddress> a = ParseAddress(url);
  if (!a) return "the address cannot be read";
  if (a->scheme != "https" && a->scheme != "http") return "the address is neither https nor http";
  // Unlike the login's base address, a download gets no exception for developer builds.
  if (a->scheme == "http" && !IsLoopbackHost(a->host))
    return "a plain-http address is taken only for a loopback host";
  if (checked) *checked = a->url;
  return "";
}

void NetMgr::SendGet(const std::string& url, size_t max_bytes, GetDone done) {
  StartRoutine(GetRoutine(url, max_bytes, std::move(done)));
}

eng::Routine NetMgr::GetRoutine(std::string address, size_t max_bytes, GetDone done) {
  std::string url;  // the address as it was checked
  // The fetch uses the parser's rewritten address, so the host that was checked is the host
  // contacted. The done callback is called without a test and must not be empty.
  if (std::string refused = RefusedAddress(address, &url); !refused.empty()) {
    done(std::nullopt, refused);
    co_return;
  }
  CURL* h = curl_easy_init();
  if (!h) {
    done(std::nullopt, "no transfer could be made");
    co_return;
  }
  struct Guard {
    CURLM* multi;
    CURL* h;
    ~Guard() {
      curl_multi_remove_handle(multi, h);
      curl_easy_cleanup(h);
    }
  } guard{_multi, h};
  CappedBody body;
  body.cap = max_bytes;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const PublisherSettings& s = PublisherSettings::Get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectCapped);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  // Stops a file whose announced length is too large before its body arrives; CollectCapped covers
  // replies that announce no length.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
  ApplyTransportSettings(h, s);
  const long timeout_ms = TimeoutMsOf(s);
  // Downloads are not in the pending list, so the once-a-second scan cannot end them and this
  // deadline does. A clock of 20000 and a time-out of 5000 give up at 25000.
  const int64_t deadline = TransferClockMs() + timeout_ms;
  curl_multi_add_handle(_multi, h);
  ++transfers_started;
  CURLcode result = CURLE_OK;
  bool timed_out = false;
  for (;;) {
    // Polled before the deadline is tested, so a transfer that finishes in the last frame still
    // counts.
    if (std::optional<int> finished = _PollTransfer(h)) {
      result = static_cast<CURLcode>(*finished);
      break;
    }
    if (TransferClockMs() >= deadline) {
      timed_out = true;  // the guard takes the transfer off the shared handle
      break;
    }
    co_await eng::NextFrame{};
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // The order matters: after a time-out the result still reads CURLE_OK, and a body cut at the cap
  // shows up as a write error, so both must be tested before the general result.
  if (timed_out) {
    done(std::nullopt, "the transfer took longer than " + std::to_string(timeout_ms) + " ms");
  } else if (body.over || result == CURLE_FILESIZE_EXCEEDED) {
    done(std::nullopt, "the file is larger than " + std::to_string(max_bytes) + " bytes");
  } else if (result != CURLE_OK) {
    done(std::nullopt, errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(result)));
  } else if (status >= 400) {
    done(std::nullopt, "HTTP " + std::to_string(status));
  } else {
    // An empty file is a success: the optional then holds an empty string, which differs from the
    // empty optional of a failure.
    done(std::move(body.body), "");
  }
}
