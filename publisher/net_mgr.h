#pragma once
// The game server's login request. Sending it starts the opening menu's login time-out; its reply
// stops it first. The opening menu lends the two calls when it registers (the menus sit above the
// publisher services).
//
// The component lives on the port manager's object "NetMgrObj", kept across scene changes; the port
// manager calls its time-out scan once a second. This build sends no server request, so the scan
// finds nothing pending.
#include "engine/core/object.h"
#include "port/manager/mgr7151.h"

class NetMgr : public eng::Component, public INetMgr {
 public:
  void Awake() override {
    if (!transform().parent()) object()->SetPersistent(true);
  }
  // Ends pending requests older than 15 s (none are pending in this build).
  void OnTimingOne() override { ++timing_scans; }
  int timing_scans = 0;
  // The port manager's creator of "NetMgrObj"'s component.
  static INetMgr* Create(eng::Object* obj) { return obj->AddComponent<NetMgr>(); }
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
