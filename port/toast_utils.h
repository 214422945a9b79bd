#pragma once
// Short notices over the game ("toasts"). A text shown within the last 2 s of the director's clock
// is dropped; the director forgets texts whose window has passed at the start of every frame.
//
// The toast overlay takes the texts off the one queue, one after another, each shown for the short
// toast time over every screen of the game. On a phone the platform's UI thread pumps the queue
// into it with its current activity (through core's hooks; without them the overlay is pumped at
// once), and a text goes to `shown` and to the log as it is taken off; at the desk it goes there as
// it is raised, and the overlay pumps the queue itself.
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RichText;
class Image;
}  // namespace eng

class ToastUtils {
 public:
  ToastUtils() = delete;
  static constexpr float kToastWindow = 2.f;
  // The platform's short toast time, seconds.
  static constexpr float kShortToastTime = 2.f;

  // Texts waiting to be shown: the one queue of the desk and the phone (shared with the phone's UI
  // thread).
  static inline std::mutex _queueMutex;
  static inline std::deque<std::string> _toastQueue;
  // Texts shown or waiting within their window, and each one's window end on the director's clock.
  static inline std::set<std::string> _toastSet;
  static inline std::map<std::string, float> _dicToastTimers;
  static inline std::vector<std::string> keysToRemove;

  // The texts taken off the queue, newest last (at most kShownKept; the overlay and tests read it).
  static constexpr size_t kShownKept = 64;
  static inline std::vector<std::string> shown;

  // Shows the text unless the same one is within its window.
  static void showToast(const std::string& text);
  // Forgets the texts whose window has passed (the director, every frame).
  static void CheckNeedRemove();
  // The director's clock: DirectorLogic.timer; real time while no director exists.
  static float DirectorClock();
  // Whether the text is within its window.
  static bool IsRecent(const std::string& text) { return _toastSet.count(text) > 0; }
  // Forgets everything (a fresh engine).
  static void Reset();

 private:
  static void _ProcessQueue();
};

// The toast overlay: a screen canvas with one dark box and its text at the bottom of the screen,
// made on the first toast. When the last text has shown for the short toast time it shows the next
// one off the queue.
class ToastOverlay : public eng::Component {
 public:
  static ToastOverlay* Instance() { return _instance; }
  static void ForgetInstance() { _instance = nullptr; }
  static ToastOverlay& Ensure();
  void Awake() override;
  void OnDestroy() override;
  ~ToastOverlay() override { OnDestroy(); }
  void Update() override;
  // Takes the next text now when none is showing; `activity` is the platform activity the toasts
  // are made with (empty: the one kept from before).
  void Pump(const std::string& activity = {});
  const std::string& current() const { return _current; }
  const std::string& activity() const { return _activity; }

 private:
  void _Show(const std::string& text);
  static inline ToastOverlay* _instance = nullptr;
  eng::Object* _box = nullptr;
  eng::RichText* _label = nullptr;
  std::string _current;
  std::string _activity;
  double _until = 0;
};

inline void ToastUtils::Reset() {
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _toastQueue.clear();
  }
  _toastSet.clear();
  _dicToastTimers.clear();
  keysToRemove.clear();
  shown.clear();
  ToastOverlay::ForgetInstance();
}
