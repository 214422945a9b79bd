#pragma once
// The boot scene's start-up splash, the terms-of-use dialog and the small platform hooks: the crash
// reporter, the current Android activity with its UI thread, and the store's minor-protection
// listener.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/object.h"

class GameBootUpLogic;
namespace eng {
class Animator;
class Engine;
}  // namespace eng

// The crash reporter: a platform service. Every call is recorded; a platform fills `platform` to
// pass them on.
class CrashReporter {
 public:
  CrashReporter() = delete;
  static inline std::vector<std::string> calls;
  static inline std::function<void(const std::string& call)> platform;
  static void SetDebugMode(bool on) { _Record(on ? "debug on" : "debug off"); }
  static void Init(const std::string& app_id) { _Record("init " + app_id); }
  static void Log(const std::string& text) { _Record("log " + text); }
  static void EnableExceptionHandler() { _Record("exception handler"); }
  static void Reset() { calls.clear(); }

 private:
  static void _Record(const std::string& call) {
    calls.push_back(call);
    if (platform) platform(call);
  }
};

class SplashLogoLogic : public eng::Component {
 public:
  GameBootUpLogic* bootUpLogic = nullptr;
  eng::Object* _acceptPanel = nullptr;
  eng::Animator* showLogos = nullptr;
  std::vector<std::function<void()>> showStartEvents;
  std::vector<std::function<void()>> showEndEvents;
  bool _isAccepted = false;  // not used
  static int Speed();        // the animator parameter id of "Speed"
  bool isShowAlert = false;  // not used
  static constexpr float kLogoSeconds = 3.5f;

  // Registers the SDK's initialisation callback with the init handler.
  void Start() override;
  // The crash reporter, the update check, then the logos.
  void OnInitSucceeded();
  void AcceptAndLoadGame();
  static void ClosApp();
  bool logos_started = false;

 private:
  eng::Routine _LogoRoutine();
};

class EulaDialog : public eng::Component {
 public:
  std::function<void()> onAgree;
  std::string serviceTermTitle, serviceTerm, privacyPolicyTitle, privacyPolicy;  // not used
  void AgreeEula();
  static void DisagreeEura();
  static void OnServiceTermPressed();
  static void OnPrivacyPolicyPressed() { OnServiceTermPressed(); }
};

// The current Android activity and its UI thread. The desktop has no activity; its UI thread is the
// window's main-thread queue, whose posted tasks run between frames.
class FerroxContext {
 public:
  static constexpr int SCREEN_LANDSCAPE = 0;
  static constexpr int SCREEN_PORTRAIT = 1;
  static FerroxContext& Instance();
  // The activity handle (read once through `read_current_activity`; empty without a platform).
  const std::string& GetActivity();
  static inline std::function<std::string()> read_current_activity;
  static inline int activity_reads = 0;
  // Posts the runnable; it runs after the current frame.
  void RunOnUIThread(std::function<void()> runnable);
  // Runs the posted tasks (the engine's after-frame hook).
  void RunPosted();
  size_t Pending();
  static void Reset();

 private:
  bool _activity_read = false;
  std::string _activity;
  std::mutex _mutex;
  std::vector<std::function<void()>> _posted;
  int _hook = 0;
  eng::Engine* _hook_engine = nullptr;
};

// The proxy the Android side calls through the store SDK's minor-protection listener; nothing in the
// game makes one.
class FerroxAntiListener {
 public:
  // The store SDK's listener interface (a setting).
  static inline std::string interface_name = "com.ferrox.sdk.login.AntiListener";
  virtual ~FerroxAntiListener() = default;
  void onAnti(int code, const std::string& message) { OnAnti(code, message); }

 protected:
  virtual void OnAnti(int code, const std::string& message) = 0;
};
