/*
 * Sends named calls with JSON parameters to the SDK and routes its replies back to the callbacks
 * that wait for them. A call with a callback gets a fresh id, stored in the invoker's table and
 * written into the parameters. The platform queues reply texts, the holder component takes them on
 * its Update, and the invoker finds the callback by the id in the text. The invoker is built on
 * first use, and KVSDK::invoke installs the holder before its first call goes out.
 */
#include "publisher/kvsdk/kvsdk.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "publisher/kvsdk/kvsdk_client_editor.h"

namespace {
std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which a signed char gives for
  // bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int64_t LocalTicksNow() {
  // 100-ns ticks from 0001-01-01 to 1970-01-01, then the local time since.
  constexpr int64_t kEpochTicks = 621355968000000000LL;
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t offset = local.tm_gmtoff;
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  // Nanoseconds were divided by 100 to get ticks, and the offset is in seconds, so it is scaled by
  // 10,000,000. At UTC+8 that adds 28800 * 10000000 = 288000000000 ticks.
  return kEpochTicks + ticks + offset * 10000000LL;
}
}  // namespace

std::vector<std::string> KVPlatformMessages::Take(const std::string& object, const std::string& method) {
  std::vector<std::string> out;
  std::vector<Message> rest;
  for (auto& m : _queue) {
    if (m.object == object && m.method == method) out.push_back(std::move(m.text));
    else rest.push_back(std::move(m));
  }
  // The queue is settled before any text is handled, so a message posted by a callback waits for a
  // later Take and can't disturb the delivery loop.
  _queue = std::move(rest);
  return out;
}

// ---- Android client ----
void KVSDKClientAndroid::loadClass(const std::string& className) {
  // Dropping the old class first means a failed reload can't leave it in use. Both failures are
  // thrown so that they share one log path; afterwards a null _class makes the other methods
  // answer null or false.
  _class.reset();
  try {
    if (!KVPlatformBridge::load_class) throw std::runtime_error("no platform bridge");
    _class = KVPlatformBridge::load_class(className);
    if (!_class) throw std::runtime_error("class not found");
  } catch (const std::exception& e) {
    _class.reset();
    KVUtil::LogError(std::string("加载SDK安卓类失败，找不到类: ") + className + "\n" + e.what());
  }
}

// A null result can mean no class, a failed call or an SDK answer of null. The log line names the
// API but leaves out its parameters.
OptText KVSDKClientAndroid::invoke(const std::string& apiName, const std::string& jsonStr) {
  if (!_class) return std::nullopt;
  try {
    return _class->CallStaticText("invoke", {apiName, jsonStr});
  } catch (const std::exception& e) {
    KVUtil::LogError("调用SDK失败 invoke(" + apiName + ",...)\n" + e.what());
    return std::nullopt;
  }
}

bool KVSDKClientAndroid::isSupport(const std::string& apiName) {
  if (!_class) return false;
  try {
    return _class->CallStaticBool("isSupport", {apiName});
  } catch (const std::exception& e) {
    KVUtil::LogError("调用SDK失败 isSupport(" + apiName + ")\n" + e.what());
    return false;
  }
}

bool KVSDKClientAndroid::setCallbackDefault(const std::string& callbackFuncName,
                                            const std::string& callbackObjectName) {
  if (!_class) return false;
  try {
    return _class->CallStaticBool("setCallbackDefault", {callbackFuncName, callbackObjectName});
  } catch (const std::exception& e) {
    KVUtil::LogError(std::string("调用SDK失败 setCallbackDefault\n") + e.what());
    return false;
  }
}

// ---- invoker ----
KVInvoker::KVInvoker(std::unique_ptr<KVClient> client)
    : _client(std::move(client)),
      _random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  // The client may keep this raw pointer, so the invoker must stay at one address while the client
  // lives; it owns the client.
  if (_client) _client->setInvoker(this);
}

std::string KVInvoker::CreateCallbackId() {
  int64_t ticks = local_ticks ? local_ticks() : LocalTicksNow();
  std::uniform_int_distribution<int> d(0, 999999);
  // Adding 1000000 keeps the suffix at seven digits: a draw of 42 gives 1000042. Local time can
  // jump back, so the ticks alone wouldn't keep ids apart.
  return std::to_string(ticks) + "_" + std::to_string(d(_random) + 1000000);
}

OptText KVInvoker::invoke(const std::string& apiName, std::shared_ptr<KVParam> param, KVBack callback) {
  // The observer runs before the checks and so can see an empty API name or a null parameter.
  if (ObserveOnInvoke) ObserveOnInvoke(apiName, param.get());
  if (apiName.empty()) return std::nullopt;
  if (!param) param = std::make_shared<KVParam>();
  if (callback) {
    // A "setCallback..." name, in any letter case, or the keep flag marks a callback meant for
    // repeated replies. Earlier entries for the same API are removed, so the new callback replaces
    // them instead of adding to them.
    if (Lower(apiName).rfind("setcallback", 0) == 0 || param->get<bool>(KVParam::KEY_KEEP, false)) {
      // Ids are collected first because erasing an entry while looping over the map would
      // invalidate the loop's iterator.
      std::vector<std::string> ids;
      for (const auto& [id, item] : _backs) ids.push_back(id);
      for (const auto& id : ids) {
        auto it = _backs.find(id);
        if (it != _backs.end() && KVCaseMap<std::string>::Same(it->second.ApiName, apiName)) _backs.erase(it);
      }
    }
    std::string id = CreateCallbackId();
    // The entry must exist before the client is called, since a client that answers by itself
    // could reply during that call.
    _backs[id] = InvokeItem{apiName, std::move(callback)};
    // Writes into the caller's own object, so a parameter set used again has its previous id
    // overwritten.
    param->put(KVParam::KEY_ID, id);
  }
  if (!_client) return std::nullopt;
  return _client->invoke(apiName, param->toJson());
}

bool KVInvoker::isSupport(const std::string& apiName) {
  if (apiName.empty() || !_client) return false;
  return _client->isSupport(apiName);
}

bool KVInvoker::setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) {
  if (callbackFuncName.empty() || callbackObjectName.empty() || !_client) return false;
  return _client->setCallbackDefault(callbackFuncName, callbackObjectName);
}

void KVInvoker::onCallbackDefault(const OptText& jsonStr) {
  if (!jsonStr || jsonStr->empty()) return;
  KVResult r(jsonStr);
  OptText id = r.get(KVParam::KEY_ID);
  if (!id) return;
  KVBack callback;
  // Copied, because RemoveBack below destroys the stored one, and the callback may itself change
  // the table while it runs.
  if (auto it = _backs.find(*id); it != _backs.end()) callback = it->second.Callback;
  OptText keep = r.get(KVParam::KEY_KEEP);
  // Without a keep value of "true" in any letter case, an entry serves one reply; a second reply
  // with that id finds no callback and is dropped.
  if (!keep || Lower(*keep) != "true") RemoveBack(*id);
  if (!callback) return;
  OptText data = r.data ? OptText(r.data->toJson()) : std::nullopt;
  if (ObserveOnCallback) ObserveOnCallback(r.get(KVParam::KEY_API), r.code, r.msg, data);
  callback(r.code, r.msg, data);
}

// ---- static entry ----
KVInvoker& KVSDKApi::Invoker() {
  // A custom factory wins over the platform bridge, and the editor client is the last resort. Set
  // either hook before the first use or before the use that follows Restart; an existing invoker
  // keeps its client.
  if (!_invoker) {
    std::unique_ptr<KVClient> client;
    if (make_client) client = make_client();
    else if (KVPlatformBridge::load_class) client = std::make_unique<KVSDKClient>();
    else client = std::make_unique<KVSDKClientEditor>();
    _invoker = std::make_unique<KVInvoker>(std::move(client));
  }
  return *_invoker;
}

void KVSDKApi::Restart() {
  _invoker.reset();
  KVSDK::hasInit = false;
  // Only the pointer is cleared. If the old holder is destroyed later, its OnDestroy compares
  // itself with Instance and leaves a newer holder in place.
  KVSDK::KVCallbackHolder::Instance = nullptr;
  KVPlatformMessages::Clear();
}

// ---- facade ----
OptText KVSDK::invoke(const std::string& apiName, std::shared_ptr<KVParam> param, KVBack callback) {
  // Set-up comes first so that the reply has a receiver. Init registers through KVSDKApi, which
  // doesn't pass through here, so there is no recursion.
  if (!hasInit) {
    KVCallbackHolder::Init(KVSDKClient::FullName);
    hasInit = true;
  }
  return KVSDKApi::invoke(apiName, std::move(param), std::move(callback));
}

void KVSDK::KVCallbackHolder::Init(const std::string& clientClassName) {
  if (Instance) return;
  eng::Object* obj = eng::Engine::Get().CreateObject("KVBackObj:" + clientClassName);
  KVCallbackHolder* holder = obj->AddComponent<KVCallbackHolder>();
  obj->SetPersistent(true);
  // The SDK addresses replies by this object name and method, and Update takes messages by the
  // same pair; renaming the object would strand them.
  KVSDKApi::setCallbackDefault(kMethod, obj->name());
  Instance = holder;
}

void KVSDK::KVCallbackHolder::OnCallbackKV(const std::string& str) {
  try {
    KVSDKApi::onCallbackDefault(str);
  } catch (const eng::FormatError& e) {
    // The reply may carry account data: only the fault is named.
    (void)e;
    eng::Log::Error(std::string(KVUtil::kTag) + "SDK reply dropped: its JSON text is malformed");
  }
}

void KVSDK::KVCallbackHolder::Update() {
  for (const std::string& text : KVPlatformMessages::Take(object()->name(), kMethod)) OnCallbackKV(text);
}

// ---- helpers ----
void KVUtil::Toast(const OptText& msg) {
  auto p = std::make_shared<KVParam>();
  // A null message is sent as empty text, so "content" is given a value either way.
  p->put("content", msg.value_or(""));
  KVSDKApi::invoke("toast", p);
}
void KVUtil::Log(const std::string& msg) { eng::Log::Info(std::string(kTag) + msg); }
void KVUtil::LogError(const std::string& msg) { eng::Log::Error(std::string(kTag) + msg); }
