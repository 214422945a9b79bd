#pragma once
// The account that is logged in, the global login state and the build's server choice.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class LoginState : int { Loading = 0, BeforeLogin = 1, AfterLogin = 2 };

// The game server the build talks to.
enum class PackFor : int { Local = 0, Nw = 90, Cs = 95, Ww = 100 };

class ConstMgr {
 public:
  static inline PackFor _PackFor = PackFor::Ww;
  static inline ::LoginState LoginState = ::LoginState::BeforeLogin;
  static bool NeedSendPost() { return static_cast<int>(_PackFor) > 0; }
  // "Local", "Nw", "Cs" or "Ww"; nullopt for any other text.
  static std::optional<PackFor> ParsePackFor(const std::string& text);
};

// The logged-in account; never written to storage.
struct UserData {
  std::optional<std::string> uid, name, ext, token, game_uid;
};

class UserDataMgr {
 public:
  static UserDataMgr& Instance();
  // The current record; an empty one is made when there is none.
  UserData& GetUserData();
  // Clears the cloud slots and replaces the record by a new empty one.
  UserData& ResetUserData();
  std::string GetUid();
  std::string GetGameUid();
  std::optional<std::string> GetToken() { return GetUserData().token; }
  void AddSwitchLoginEvent(std::function<void()> callback);
  // Completes at once without doing anything.
  void CheckSwitchLogin() {}

  std::vector<std::function<void()>> SwitchLoginFunc;
  bool hadSwitchLogin = false;
  // Forgets the record (a fresh engine).
  void Reset() { data.reset(); SwitchLoginFunc.clear(); hadSwitchLogin = false; }

 private:
  std::unique_ptr<UserData> data;
};
