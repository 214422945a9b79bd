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
  _ProcessQueue();
}

void ToastUtils::_ProcessQueue() {
  if (eng::Engine::Exists() && eng::engine().screen().IsMobile()) {
    // The toast is made on the platform's UI thread with its current activity; the overlay then
    // shows the queued texts one after another.
    if (QM2::services.run_on_ui_thread) {
      QM2::services.run_on_ui_thread([] {
        if (!eng::Engine::Exists()) return;
        ToastOverlay::Ensure().Pump(QM2::services.current_activity ? QM2::services.current_activity() : std::string());
      });
      return;
    }
    ToastOverlay::Ensure().Pump();
    return;
  }
  // At the desk the texts leave the queue at once, and the overlay shows them one after another
  // over whatever is on screen (the options and the pause screen among them).
  for (;;) {
    std::string text;
    {
      std::lock_guard<std::mutex> lock(_queueMutex);
      if (_toastQueue.empty()) return;
      text = std::move(_toastQueue.front());
      _toastQueue.pop_front();
    }
    Record(text);
    if (eng::Engine::Exists()) ToastOverlay::Ensure().Post(text);
  }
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


// ---- the phone's toast overlay ----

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
  if (_current.empty() && !_posted.empty()) {
    std::string text = std::move(_posted.front());
    _posted.pop_front();
    _Show(text);
    return;
  }
  Pump();
}

void ToastOverlay::Post(const std::string& text) {
  if (!_current.empty()) {
    _posted.push_back(text);
    return;
  }
  _Show(text);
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
  Record(text);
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
