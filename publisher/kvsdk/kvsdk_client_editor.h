#pragma once
// The desktop's substitute for the publisher SDK: it answers the calls it knows inside the call, as
// replies routed through the invoker, so the game runs where the SDK is missing.
#include <functional>
#include <map>
#include <string>

#include "publisher/kvsdk/kvsdk.h"

class KVSDKClientEditor : public KVClient {
 public:
  KVSDKClientEditor();
  OptText invoke(const std::string& apiName, const std::string& jsonStr) override;
  bool isSupport(const std::string& apiName) override { return _ops.count(apiName) > 0; }
  bool setCallbackDefault(const std::string&, const std::string&) override { return false; }
  void setInvoker(KVInvoker* invoker) override { _invoker = invoker; }

 private:
  using Op = std::function<OptText(KVParam&)>;
  // Builds the reply (code, msg, payload) with the call's "_id_" and "_keep_" and routes it.
  void Answer(const KVParam& param, int code, const std::string& msg, std::shared_ptr<KVParam> data = nullptr);
  std::map<std::string, Op> _ops;
  KVInvoker* _invoker = nullptr;
  std::string _login_state_id;  // the registered login-state callback's id
};
