/*
 * Maintains the overlay string from two static queues in which a message and its expiry time share
 * an index, so every removal must touch both. The screen shows overlay_text, not the queues, so a
 * queue change becomes visible only after _ReconstructText. As the state is static, it outlives a
 * component and is emptied through a forget hook.
 */
#include "port/debug_texter.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/ui/immediate_gui.h"

void DebugTexter::Inform(const std::string& msg, const std::string& hex_color, bool ignore_duplicates,
                         bool ignore_director_mandate, float msg_duration, int filter_code) {
  (void)msg;
  (void)hex_color;
  (void)ignore_duplicates;
  (void)ignore_director_mandate;
  (void)msg_duration;
  // The default filter_code is 1, so a call that omits it throws.
  if (filter_code == 1) throw std::runtime_error("Clean up these stray Inform calls!");
}

void DebugTexter::Clear() {
  _text_expiration_times.clear();
  _text_messages.clear();
  overlay_text.clear();
}

void DebugTexter::Log(const std::string& exp) { eng::Log::Info(exp, "DebugTexter"); }

void DebugTexter::_RenderDebugTexts() {
  if (_text_messages.empty() || _text_expiration_times.empty()) return;
  // Just the front entry is tested, and at most one leaves per call. With expiry times 9 and 5 in
  // that order, the second waits behind the first until 9.
  if (eng::time().time < _text_expiration_times.front()) return;
  _text_expiration_times.pop_front();
  _text_messages.pop_front();
  _ReconstructText();
}

void DebugTexter::_ReconstructText() {
  std::string text;
  for (const std::string& m : _text_messages) text += m + "\n";
  overlay_text = text;
}

void DebugTexter::_PruneOutAllCopies(const std::string& msg_to_prune) {
  std::deque<float> times;
  std::deque<std::string> messages;
  // Both queues are rebuilt in step to keep their indices matched. A message without a time gets
  // 0. The overlay text stays as it was until _ReconstructText runs.
  for (size_t i = 0; i < _text_messages.size(); ++i) {
    if (_text_messages[i] == msg_to_prune) continue;
    messages.push_back(_text_messages[i]);
    times.push_back(i < _text_expiration_times.size() ? _text_expiration_times[i] : 0.f);
  }
  _text_messages = std::move(messages);
  _text_expiration_times = std::move(times);
}

void DebugTexter::Awake() {
  _this = this;
  overlay_text.clear();
}

void DebugTexter::OnEnable() {
  if (drawer_) return;
  // The lambda needs no this, because overlay_text is static.
  drawer_ = eng::engine().Service<eng::ImmediateGui>().AddDrawer([](eng::ImmediateGui& g) {
    if (overlay_text.empty()) return;
    g.Label({0, 0, static_cast<float>(g.screenWidth()), static_cast<float>(g.screenHeight())}, overlay_text);
  });
}

void DebugTexter::OnDisable() {
  if (!drawer_) return;
  if (auto* gui = eng::engine().FindService<eng::ImmediateGui>()) gui->RemoveDrawer(drawer_);
  drawer_ = 0;
}

void DebugTexter::OnDestroy() {
  OnDisable();
  // An overlay that is no longer the registered one must not clear the pointer to its successor.
  if (_this == this) _this = nullptr;
}

namespace {
// The queued messages expire at times of the last engine's clock.
[[maybe_unused]] const bool kDebugTextsForgotten = eng::AddForgetHook(&DebugTexter::Clear);
}  // namespace
