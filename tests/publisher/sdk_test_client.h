#pragma once
// A publisher SDK client for tests: the desktop substitute, except that the calls a test names are
// held (recorded, not answered) and that every call is recorded; the test answers a held call, or
// sends a login-state reply, as the SDK would.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "publisher/kvsdk/kv_entity.h"
#include "publisher/kvsdk/kvsdk.h"
#include "publisher/kvsdk/kv_records.h"
#include "publisher/kvsdk/kvsdk_client_editor.h"

namespace sdktest {

class TestClient : public KVSDKClientEditor {
 public:
  struct Call {
    std::string api;
    std::string json;
  };
  std::set<std::string> held;       // answered by the test
  std::set<std::string> supported;  // offered on top of the substitute's own
  std::set<std::string> unsupported;
  std::string kvpidraw;  // the platform record's value (empty: the substitute's "0")
  std::vector<Call> calls;

  OptText invoke(const std::string& apiName, const std::string& jsonStr) override {
    calls.push_back({apiName, jsonStr});
    if (apiName == "setCallbackLoginState") login_state_id = KVParam(jsonStr).get(KVParam::KEY_ID).value_or("");
    if (apiName == "getPlatformInfo" && !kvpidraw.empty()) {
      PlatformInfo info;
      info.kvpidraw = kvpidraw;
      return info.toJson();
    }
    if (held.count(apiName) || supported.count(apiName)) return std::nullopt;
    return KVSDKClientEditor::invoke(apiName, jsonStr);
  }
  bool isSupport(const std::string& apiName) override {
    if (unsupported.count(apiName)) return false;
    return supported.count(apiName) > 0 || KVSDKClientEditor::isSupport(apiName);
  }
  void setInvoker(KVInvoker* invoker) override {
    KVSDKClientEditor::setInvoker(invoker);
    this->invoker = invoker;
  }
  int Count(const std::string& api) const {
    int n = 0;
    for (const Call& c : calls) n += c.api == api;
    return n;
  }
  // The parameters of the last call of an API (an empty record when there was none).
  KVParam LastParams(const std::string& api) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->api == api) return KVParam(it->json);
    return KVParam();
  }
  // Answers the last call of an API (its callback id) with a code and data members.
  void Answer(const std::string& api, int code, const std::map<std::string, std::string>& data = {}) {
    Reply(LastParams(api).get(KVParam::KEY_ID).value_or(""), code, data, false);
  }
  // A reply through the registered login-state callback.
  void LoginState(int code, const std::map<std::string, std::string>& data = {}) {
    Reply(login_state_id, code, data, true);
  }
  void Reply(const std::string& id, int code, const std::map<std::string, std::string>& data, bool keep) {
    KVResult r;
    r.code = code;
    r.msg = "test";
    if (!data.empty()) {
      r.data = std::make_shared<KVParam>();
      for (const auto& [k, v] : data) r.data->put(k, v);
    }
    r.put(KVParam::KEY_ID, id);
    if (keep) r.put(KVParam::KEY_KEEP, "true");
    invoker->onCallbackDefault(r.toJson());
  }
  KVInvoker* invoker = nullptr;
  std::string login_state_id;
};

// Installs a fresh TestClient as the bridge's client for the life of the guard.
class Install {
 public:
  Install() {
    KVSDKApi::Restart();
    KVSDKApi::make_client = [this] {
      auto c = std::make_unique<TestClient>();
      client_ = c.get();
      return std::unique_ptr<KVClient>(std::move(c));
    };
    KVSDKApi::Invoker();
  }
  ~Install() {
    KVSDKApi::make_client = nullptr;
    KVSDKApi::Restart();
  }
  TestClient& operator*() const { return *client_; }
  TestClient* operator->() const { return client_; }

 private:
  TestClient* client_ = nullptr;
};

}  // namespace sdktest
