#include "port/toast_utils.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

// A phone's toasts are made on its UI thread; the desk shows them in the overlay itself.
bool OnPhone() { return eng::Engine::Exists() && eng::engine().screen().IsMobile(); }

void Record(const std::string& text) {
  if (ToastUtils::shown.size() >= ToastUtils::kShownKept) ToastUtils::shown.erase(ToastUtils::shown.begin());
  ToastUtils::shown.push_back(text);
  eng::Log::Info("Toast: " + text, "ToastUtils");
}

}  // namespace

float ToastUtils::DirectorClock() {
  if (QM2::director && QM2::services.director_timer) return *QM2::services.director_timer;
  return static_cast<float>(eng::time().realtimeSinceStartup);
}

void ToastUtils::showToast(const std::string& text) {
  if (_toastSet.count(text)) return;
  _toastSet.insert(text);
  _dicToastTimers[text] = DirectorClock() + kToastWindow;
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _toastQueue.push_back(text);
  }
  // At the desk the log has the toast as it is raised, though the overlay may show it later; a
  // phone's UI thread logs it as it takes it.
  if (!OnPhone()) Record(text);
  _ProcessQueue();
}

void ToastUtils::_ProcessQueue() {
  if (!eng::Engine::Exists()) {
    // No screen to show them on: the texts (logged as they were raised) leave the queue.
    std::lock_guard<std::mutex> lock(_queueMutex);
    _toastQueue.clear();
    return;
  }
  if (OnPhone() && QM2::services.run_on_ui_thread) {
    // The toast is made on the platform's UI thread with its current activity.
    QM2::services.run_on_ui_thread([] {
      if (!eng::Engine::Exists()) return;
      ToastOverlay::Ensure().Pump(QM2::services.current_activity ? QM2::services.current_activity()
                                                                 : std::string());
    });
    return;
  }
  ToastOverlay::Ensure().Pump();
}

void ToastUtils::CheckNeedRemove() {
  if (_dicToastTimers.empty()) return;
  const float now = DirectorClock();
  for (const auto& [text, end] : _dicToastTimers)
    if (end <= now) keysToRemove.push_back(text);
  for (const std::string& text : keysToRemove) {
    _dicToastTimers.erase(text);
    _toastSet.erase(text);
  }
  keysToRemove.clear();
}

// ---- the toast overlay ----

ToastOverlay& ToastOverlay::Ensure() {
  if (_instance) return *_instance;
  eng::Object* o = eng::engine().CreateObject("ToastOverlay");
  o->SetPersistent(true);
  return *o->AddComponent<ToastOverlay>();
}

void ToastOverlay::Awake() {
  _instance = this;
  eng::Engine& e = eng::engine();
  auto* canvas = object()->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(32000);  // over every canvas of the game
  _box = e.CreateObject("ToastBox", &transform());
  eng::RectTransform& box = eng::RectTransformOf(_box);
  box.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  box.SetPivot({0.5f, 0.f});
  box.SetAnchoredPosition({0.f, 120.f});
  box.SetSizeDelta({760.f, 84.f});
  auto* bg = _box->AddComponent<eng::Image>();
  bg->SetColor({0.12f, 0.12f, 0.12f, 0.85f});
  bg->SetRaycastTarget(false);
  eng::Object* label = e.CreateObject("ToastText", &_box->transform());
  // The text fills the box, its middle on the box's middle.
  eng::RectTransformOf(label).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  eng::RectTransformOf(label).SetSizeDelta({0.f, 0.f});
  eng::RectTransformOf(label).SetAnchoredPosition({0.f, 0.f});
  _label = label->AddComponent<eng::RichText>();
  _label->SetFontSize(34);
  _label->SetAlignment(eng::TextAnchor::Center);
  _label->SetRaycastTarget(false);
  _box->SetActive(false);
}

void ToastOverlay::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void ToastOverlay::Update() {
  if (!_current.empty() && eng::time().realtimeSinceStartup >= _until) {
    _current.clear();
    if (_box) _box->SetActive(false);
  }
  Pump();
}

void ToastOverlay::Pump(const std::string& activity) {
  if (!activity.empty()) _activity = activity;
  if (!_current.empty()) return;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(ToastUtils::_queueMutex);
    if (ToastUtils::_toastQueue.empty()) return;
    text = std::move(ToastUtils::_toastQueue.front());
    ToastUtils::_toastQueue.pop_front();
  }
  if (OnPhone()) Record(text);
  _Show(text);
}

void ToastOverlay::_Show(const std::string& text) {
  _current = text;
  _until = eng::time().realtimeSinceStartup + ToastUtils::kShortToastTime;
  if (_label) _label->SetText(text);
  if (_box) _box->SetActive(true);
}

namespace {
// The queued toasts and their overlay go with the engine.
void ForgetToasts() {
  ToastUtils::Reset();
}
[[maybe_unused]] const bool kToastsForgotten = eng::AddForgetHook(&ForgetToasts);
}  // namespace
