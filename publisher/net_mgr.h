#pragma once
// The game server's login request. Sending it starts the opening menu's login time-out; its reply
// stops it first. The opening menu lends the two calls when it registers (the menus sit above the
// publisher services).
class NetMgr {
 public:
  NetMgr() = delete;
  static inline void (*start_login_timeout)() = nullptr;
  static inline void (*cancel_login_timeout)() = nullptr;
  // Sends the server login (this build has no server: the request is counted).
  static void SendLogin() {
    ++logins_sent;
    if (start_login_timeout) start_login_timeout();
  }
  // The server's reply to the login request arrived.
  static void OnLoginReply() {
    if (cancel_login_timeout) cancel_login_timeout();
  }
  static inline int logins_sent = 0;
};
