#pragma once
// The bridge to the publisher SDK: one generic call (an API name and a parameter record sent as JSON
// text) whose asynchronous replies come back as platform messages and are routed by the id each call
// carries to the callback the caller handed in.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "publisher/kvsdk/kv_entity.h"

// A reply callback: (code, msg, dataStr); msg and dataStr may be null.
using KVBack = std::function<void(int, const std::optional<std::string>&, const std::optional<std::string>&)>;
using OptText = std::optional<std::string>;

class KVCode {
 public:
  static bool isSucc(int code) { return code == 1; }
};

class KVInvoker;

// The platform client: three operations the SDK's bridge class offers.
class KVClient {
 public:
  virtual ~KVClient() = default;
  virtual OptText invoke(const std::string& apiName, const std::string& jsonStr) = 0;
  virtual bool isSupport(const std::string& apiName) = 0;
  virtual bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) = 0;
  // Clients that answer by themselves take the invoker; the others ignore it.
  virtual void setInvoker(KVInvoker* invoker) { (void)invoker; }
};

// The platform's handle on an application class with static text operations (the seam the engine's
// platform layer fills on Android; there is none on the desktop).
class KVPlatformClass {
 public:
  virtual ~KVPlatformClass() = default;
  // Each throws std::runtime_error when the call into the platform fails.
  virtual OptText CallStaticText(const std::string& method, const std::vector<std::string>& args) = 0;
  virtual bool CallStaticBool(const std::string& method, const std::vector<std::string>& args) = 0;
};
class KVPlatformBridge {
 public:
  // Loads a class by its fully qualified name; throws std::runtime_error when it is not found.
  static inline std::function<std::unique_ptr<KVPlatformClass>(const std::string&)> load_class;
};

// Platform messages (object name, method, text) queued by the platform for the main thread.
class KVPlatformMessages {
 public:
  struct Message { std::string object, method, text; };
  static void Post(std::string object, std::string method, std::string text) {
    _queue.push_back({std::move(object), std::move(method), std::move(text)});
  }
  // Takes the queued messages addressed to (object, method), in order, leaving the others.
  static std::vector<std::string> Take(const std::string& object, const std::string& method);
  static void Clear() { _queue.clear(); }
  static size_t Pending() { return _queue.size(); }

 private:
  static inline std::vector<Message> _queue;
};

// The Android client: forwards every call to the SDK's bridge class.
class KVSDKClientAndroid : public KVClient {
 public:
  // The SDK bridge class's fully qualified name (a build setting).
  static inline std::string bridge_class_name = "com.kvsdk.api.KVSDKBridge";
  KVSDKClientAndroid() { loadClass(bridge_class_name); }
  void loadClass(const std::string& className);
  OptText invoke(const std::string& apiName, const std::string& jsonStr) override;
  bool isSupport(const std::string& apiName) override;
  bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) override;
  bool HasClass() const { return _class != nullptr; }

 private:
  std::unique_ptr<KVPlatformClass> _class;
};

// The build's client class.
class KVSDKClient : public KVSDKClientAndroid {
 public:
  static constexpr const char* FullName = "KVSDK.KVSDKClient";
};

// The router: sends calls, keeps the callback table, routes replies.
class KVInvoker {
 public:
  struct InvokeItem {
    std::string ApiName;
    KVBack Callback;
  };
  static inline std::function<void(const std::string&, const KVParam*)> ObserveOnInvoke;
  static inline std::function<void(const OptText&, int, const OptText&, const OptText&)> ObserveOnCallback;

  explicit KVInvoker(std::unique_ptr<KVClient> client);
  OptText invoke(const std::string& apiName, std::shared_ptr<KVParam> param, KVBack callback);
  bool isSupport(const std::string& apiName);
  bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName);
  // Routes one reply text. Throws eng::FormatError for a text the JSON reader rejects (the entry stays).
  void onCallbackDefault(const OptText& jsonStr);
  void RemoveBack(const std::string& id) { _backs.erase(id); }
  std::string CreateCallbackId();
  const std::map<std::string, InvokeItem>& Backs() const { return _backs; }
  KVClient* client() const { return _client.get(); }
  // The clock of the ids: local time in 100-ns ticks since 1 January 0001 (replaceable for tests).
  static inline std::function<int64_t()> local_ticks;

 private:
  std::unique_ptr<KVClient> _client;
  std::map<std::string, InvokeItem> _backs;
  std::mt19937 _random;
};

// The static entry; owns the one invoker.
class KVSDKApi {
 public:
  static OptText invoke(const std::string& apiName) { return Invoker().invoke(apiName, nullptr, nullptr); }
  static OptText invoke(const std::string& apiName, std::shared_ptr<KVParam> param) {
    return Invoker().invoke(apiName, std::move(param), nullptr);
  }
  static OptText invoke(const std::string& apiName, KVBack callback) {
    return Invoker().invoke(apiName, nullptr, std::move(callback));
  }
  static OptText invoke(const std::string& apiName, std::shared_ptr<KVParam> param, KVBack callback) {
    return Invoker().invoke(apiName, std::move(param), std::move(callback));
  }
  static bool isSupport(const std::string& apiName) { return Invoker().isSupport(apiName); }
  static bool setCallbackDefault(const std::string& callbackFunc, const std::string& callbackObjectName) {
    return Invoker().setCallbackDefault(callbackFunc, callbackObjectName);
  }
  static void onCallbackDefault(const OptText& jsonStr) { Invoker().onCallbackDefault(jsonStr); }

  // The invoker, made at first use with a client from `make_client` (the desktop's substitute
  // unless a platform bridge is present).
  static KVInvoker& Invoker();
  static inline std::function<std::unique_ptr<KVClient>()> make_client;
  // Drops the invoker and the facade's set-up (a fresh engine); the next use builds them again.
  static void Restart();

 private:
  static inline std::unique_ptr<KVInvoker> _invoker;
};

// The facade the game calls.
class KVSDK : public KVSDKApi {
 public:
  static inline bool hasInit = false;
  static OptText invoke(const std::string& apiName, std::shared_ptr<KVParam> param, KVBack callback);

  // The persistent receiver of the SDK's replies.
  class KVCallbackHolder : public eng::Component {
   public:
    static inline KVCallbackHolder* Instance = nullptr;
    static constexpr const char* kMethod = "OnCallbackKV";
    static void Init(const std::string& clientClassName);
    // One reply text from the SDK.
    void OnCallbackKV(const std::string& str);
    // Delivers the platform messages addressed to this holder, on the main thread.
    void Update() override;
    void OnDestroy() override {
      if (Instance == this) Instance = nullptr;
    }
  };
};

// Small helpers of the bridge.
class KVUtil {
 public:
  static constexpr const char* kTag = "KVSDK: ";
  static void Toast(const OptText& msg);
  static void Log(const std::string& msg);
  static void LogError(const std::string& msg);
};
