#pragma once
// Short notices over the game ("toasts"). The same text again within 2 s of showing is dropped; the
// director forgets texts whose window has passed every frame.
#include <string>
#include <vector>

class ToastUtils {
 public:
  ToastUtils() = delete;
  static constexpr float kToastWindow = 2.f;
  struct Toast {
    std::string text;
    double shown_at = 0;  // real seconds since start-up
  };
  // The toasts within their window, oldest first.
  static inline std::vector<Toast> toasts;
  // The texts shown lately, newest last (at most kShownKept; the overlay and tests read it).
  static constexpr size_t kShownKept = 64;
  static inline std::vector<std::string> shown;
  // Forgets every toast (a new scene).
  static void Reset() {
    toasts.clear();
    shown.clear();
  }
  // Shows the text unless the same one shows already.
  static void showToast(const std::string& text);
  // Forgets the toasts whose window has passed.
  static void CheckNeedRemove();
};
