/*
 * Keeps one account record, made on first use and replaced by an empty one on reset, and turns
 * server names into enum values. The record's fields are optional, so the id getters treat a
 * missing and an empty id alike.
 */
#include "publisher/user_data.h"

#include "publisher/kvsdk_manager.h"

std::optional<PackFor> ConstMgr::ParsePackFor(const std::string& text) {
  if (text == "Local") return PackFor::Local;
  if (text == "Nw") return PackFor::Nw;
  if (text == "Cs") return PackFor::Cs;
  if (text == "Ww") return PackFor::Ww;
  return std::nullopt;
}

UserDataMgr& UserDataMgr::Instance() {
  static UserDataMgr m;
  return m;
}

UserData& UserDataMgr::GetUserData() {
  if (!data) data = std::make_unique<UserData>();
  return *data;
}

UserData& UserDataMgr::ResetUserData() {
  // The cloud slots of the SDK manager there is; a reset never makes one.
  if (KVSDKManager* m = KVSDKManager::Existing()) m->ClearAllSaveData();
  // The old record is destroyed here, so references from an earlier GetUserData call no longer
  // hold.
  data = std::make_unique<UserData>();
  hadSwitchLogin = false;
  SwitchLoginFunc.clear();
  return *data;
}

std::string UserDataMgr::GetUid() {
  const auto& v = GetUserData().uid;
  return v && !v->empty() ? *v : "[no_uid]";
}

std::string UserDataMgr::GetGameUid() {
  const auto& v = GetUserData().game_uid;
  return v && !v->empty() ? *v : "[no_gameuid]";
}

void UserDataMgr::AddSwitchLoginEvent(std::function<void()> callback) {
  hadSwitchLogin = true;
  SwitchLoginFunc.push_back(std::move(callback));
  CheckSwitchLogin();
}
