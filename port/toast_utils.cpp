#include "port/toast_utils.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

void ToastUtils::showToast(const std::string& text) {
  CheckNeedRemove();
  for (const Toast& t : toasts)
    if (t.text == text) return;
  toasts.push_back({text, eng::time().realtimeSinceStartup});
  if (shown.size() >= kShownKept) shown.erase(shown.begin());
  shown.push_back(text);
  eng::Log::Info("Toast: " + text);
}

void ToastUtils::CheckNeedRemove() {
  const double now = eng::time().realtimeSinceStartup;
  toasts.erase(std::remove_if(toasts.begin(), toasts.end(),
                              [now](const Toast& t) { return now - t.shown_at >= kToastWindow; }),
               toasts.end());
}
