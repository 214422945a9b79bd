/*
 * Keeps a table from API name to handler and answers SDK calls from it. invoke parses the JSON
 * text into a record and runs the matching handler, which either returns text directly, as the
 * platform query does, or returns nothing and sends its reply to the invoker before invoke itself
 * returns. Login and logout do not use their own call's id: they reply under the one remembered
 * when the login-state callback was registered, so that registration has to come first.
 */
#include "publisher/kvsdk/kvsdk_client_editor.h"

#include "publisher/kvsdk/kv_records.h"
#include "publisher/publisher_settings.h"

KVSDKClientEditor::KVSDKClientEditor() {
  _ops["setCallbackInitState"] = [this](KVParam& p) -> OptText {
    p.put(KVParam::KEY_KEEP, "true");
    Answer(p, 1, "init succ");
    return std::nullopt;
  };
  _ops["setCallbackLoginState"] = [this](KVParam& p) -> OptText {
    p.put(KVParam::KEY_KEEP, "true");
    _login_state_id = p.get(KVParam::KEY_ID).value_or("");
    // Code 0 only acknowledges the registration: the manager's login handler has no case for it
    // and waits for the 1 from login or the 5 from logout.
    Answer(p, 0, "registered");
    return std::nullopt;
  };
  _ops["getPlatformInfo"] = [](KVParam&) -> OptText {
    PlatformInfo info;
    info.kvgid = "0";
    info.kvpid = "0";
    info.kvpidraw = "0";
    info.channelKV = "editor";
    return info.toJson();
  };
  _ops["login"] = [this](KVParam&) -> OptText {
    // The reply goes through the registered login-state callback, as the SDK's does.
    const PublisherSettings& s = PublisherSettings::Get();
    auto data = std::make_shared<KVParam>();
    data->put("uid", s.local_uid);
    data->put("name", s.local_name);
    data->put("state", s.local_state);
    KVParam via;
    via.put(KVParam::KEY_ID, _login_state_id);
    via.put(KVParam::KEY_KEEP, "true");
    Answer(via, 1, "login succ", data);
    return std::nullopt;
  };
  _ops["logout"] = [this](KVParam&) -> OptText {
    KVParam via;
    via.put(KVParam::KEY_ID, _login_state_id);
    via.put(KVParam::KEY_KEEP, "true");
    Answer(via, 5, "logout succ");
    return std::nullopt;
  };
  // The manager's CheckUpdate quits on 8 alone, so this 1 lets the game go on.
  _ops["checkUpdate"] = [this](KVParam& p) -> OptText { Answer(p, 1, "no update"); return std::nullopt; };
  // Code 2 makes the manager's ShowExitDialog open the game's own confirm dialog.
  _ops["showExitDialog"] = [this](KVParam& p) -> OptText { Answer(p, 2, "custom exit dialog"); return std::nullopt; };
  Op quiet = [](KVParam&) -> OptText { return std::nullopt; };
  for (const char* n : {"release", "setOauthData", "logLoginFinish", "logSelectServer", "logCreateRole",
                        "logEnterGame", "logRoleLevel", "tlog", "tlogSetDebug"})
    _ops[n] = quiet;
}

void KVSDKClientEditor::Answer(const KVParam& param, int code, const std::string& msg, std::shared_ptr<KVParam> data) {
  // With no invoker set there is nowhere to route a reply, so it is dropped.
  if (!_invoker) return;
  KVResult r;
  r.code = code;
  r.msg = msg;
  r.data = std::move(data);
  r.put(KVParam::KEY_ID, param.get(KVParam::KEY_ID));
  r.put(KVParam::KEY_KEEP, param.get(KVParam::KEY_KEEP));
  _invoker->onCallbackDefault(r.toJson());
}

OptText KVSDKClientEditor::invoke(const std::string& apiName, const std::string& jsonStr) {
  KVParam p(jsonStr);
  auto it = _ops.find(apiName);
  if (it == _ops.end()) {
    KVUtil::LogError("调用已取消：SDK只在安卓或iOS包中提供此功能 " + apiName);
    return std::nullopt;
  }
  return it->second(p);
}
