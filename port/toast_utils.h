#pragma once
// Short toasts at the screen's foot. The same text again within 2 s of unscaled time is dropped.
// The toasts shown are kept (newest last) for the overlay and tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class ToastUtils {
 public:
  ToastUtils() = delete;
  struct Recent {
    std::string text;
    float shown_at = 0;
  };
  static inline std::vector<Recent> recent;  // within their 2 s window
  static inline std::vector<std::string> shown;

  static void showToast(const std::string& text) {
    const float now = eng::time().unscaledTime;
    for (const Recent& r : recent)
      if (r.text == text && now - r.shown_at < 2.f) return;
    recent.push_back({text, now});
    shown.push_back(text);
  }
  // Forgets toast texts whose 2-second window has passed.
  static void CheckNeedRemove() {
    const float now = eng::time().unscaledTime;
    std::erase_if(recent, [now](const Recent& r) { return now - r.shown_at >= 2.f || now < r.shown_at; });
  }
  static void Reset() {
    recent.clear();
    shown.clear();
  }
};
