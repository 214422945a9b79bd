#pragma once
// Developer switches read by gameplay (the command panel and toggle list that flip them come with
// the port shell's developer tools).
//
// The developer build is one executable of the game and one copy of each test program linked with
// port/manager/build_kind.cpp compiled for it (DeveloperBuild() true); every other source is shared
// with the normal build. The two switches that weaken the save store's account protection, the
// account check itself and the substitute user id, are read only in the developer build: elsewhere
// AccountCheckOn() is always true and SubstituteUid() always empty, whatever the switches hold.
#include <functional>
#include <string>
#include <vector>

// One entry of the developer toggle list: its title, the switch's state when the entry was made and
// the callback that sets the switch.
struct TestBtnData {
  using TestBtnEventDelegate = std::function<void(bool isOpen)>;
  TestBtnEventDelegate ClickFunc;
  std::string Title;
  bool Value = false;
};

class TestMgr {
 public:
  TestMgr() = delete;

  // Whether this executable is the developer build (its developer panels, keys and switches).
  static bool DeveloperBuild();

  static inline bool bCheckAccount = true;  // the save store's account check (developer build)
  static inline std::string FakeUid;        // substitute user id, empty: none (developer build)
  static inline bool bHegemony = false;       // super armour
  static inline bool bInvincibility = false;  // hits on the player do no damage
  static inline bool bHandleMode = false;     // a physical pad or keyboard drives play (mapped actions)
  static inline bool bShowGM = false;         // log every action press
  static inline bool bOpenAllTools = false;   // the tools page lists every tool
  static inline bool bOpenAllAchi = false;    // pause menu: every badge can be earned
  static inline bool bStamina = false;        // infinite stamina: every stamina test refills it
  // The camera renders into a reduced-resolution, point-filtered target (CameraLowRender).
  static bool TestRenderScale() { return _test_render_scale; }
  static void SetTestRenderScale(bool on) { _test_render_scale = on; }

  static inline bool _test_render_scale = false;
  static inline bool bHideCloud = false;      // the title's cloud-save box stays inactive
  // The developer toggle list (filled by initTestBtnData).
  static inline std::vector<TestBtnData> TestBtnDataList;

  // Initialisation by the port manager: the account check is switched on again and the developer
  // button hidden.
  static void Init() {
    bCheckAccount = true;
    bShowGM = false;
  }

  // Appends the toggle entries for no damage, super armour and endless stamina, each with the
  // switch's current state.
  static void initTestBtnData() {
    TestBtnDataList.push_back({[](bool isOpen) { bInvincibility = isOpen; }, "无敌", bInvincibility});
    TestBtnDataList.push_back({[](bool isOpen) { bHegemony = isOpen; }, "霸体", bHegemony});
    TestBtnDataList.push_back({[](bool isOpen) { bStamina = isOpen; }, "无限耐力", bStamina});
  }

  // Whether a loaded slot's account tag must match the current account.
  static bool AccountCheckOn() { return !DeveloperBuild() || bCheckAccount; }

  // The substitute user id the publisher adapter reports instead of the real one (empty: none).
  static std::string SubstituteUid() { return DeveloperBuild() ? FakeUid : std::string(); }
};
