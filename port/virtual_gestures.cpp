// The full-screen stick area, the sprint swipe, the slide-to-combo component and the grab trigger.
#include "port/virtual_gestures.h"

#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "core/vizu_query_status.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "port/virtual_controller.h"
#include "port/virtual_touches.h"

// ---------------------------------------------------------------------------------------------
// The full-screen area

bool FullScreenClickHandler::Ignored() const {
  // A new touch is refused, and a running drag stops following its finger, while a menu is up, the
  // pad editor is open or the opening scene's layout is current. A null service or controller just
  // drops its own test.
  if (MenuServices::pause_menu && MenuServices::pause_menu->IsActive()) return true;
  if (MenuServices::pad_director && MenuServices::pad_director->HasMenu()) return true;
  if (vc && vc->visualChanger.OnSet()) return true;
  if (vc && vc->visualChanger.current.layout == ControllerLayout::OpeningScene) return true;
  return false;
}

void FullScreenClickHandler::OnPointerDown(int pointerId, eng::Vec2 at) {
  // One finger at a time owns the stick. fingerId is -2 while it is free, so a second finger is
  // turned away until OnPointerUp or Update puts -2 back.
  if (Ignored() || fingerId != -2 || isDragStick) return;
  // On a 1920 wide reference, x = 960 is still taken and 961 is not. The return comes before any
  // state is set, so the next finger can still claim the stick.
  if (at.x > kControllerReference.x * 0.5f) {
    eng::Log::Info("UI 按钮的点击位置在屏幕右半屏！", "FullScreenClickHandler");
    return;
  }
  if (vcStick) {
    eng::Log::Info("触发点击效果", "FullScreenClickHandler");
    vcStick->OnMoveStickPointerDown(at);
  }
  hasEventData = true;
  isDragStick = true;
  fingerId = pointerId;
}

void FullScreenClickHandler::OnPointerUp(int pointerId, eng::Vec2 at) {
  // Ignored() is not asked here: when a menu opens in mid-drag, the owner's release must still
  // free the stick. Releases of other fingers stop at the id test.
  if (pointerId != fingerId || pointerId < 0 || !isDragStick) return;
  isDragStick = false;
  fingerId = -2;
  if (vcStick) vcStick->OnMoveStickPointerUp(at);
  hasEventData = false;
}

void FullScreenClickHandler::Update() {
  if (isDragStick && vcStick && !vcStick->dragging) {
    // The stick was let go under the finger (a layout change): the finger drives it no more.
    isDragStick = false;
    fingerId = -2;
    hasEventData = false;
  }
  // Ignored input pauses the drag without ending it, so a finger that is still down drives the
  // stick again once the menu is gone.
  if (Ignored() || !isDragStick || !hasEventData || fingerId < 0 || !vcStick) return;
  for (const TouchPoint& t : ControllerTouches())
    if (t.id == fingerId) vcStick->OnMoveStickDrag(t.position);
}

// ---------------------------------------------------------------------------------------------
// The sprint swipe

void SprintGestureCapture::OnPointerDown(eng::Vec2 at) {
  // OnDrag measures the whole swipe from this point, not from the previous drag position.
  initPosition = at;
  if (tapToStartSprint)
    terminateSprint = true;
  else
    tapToStartSprint = true;
}

void SprintGestureCapture::OnDrag(eng::Vec2 at) {
  if (!virtualButton) return;
  const float d = at.x - initPosition.x;
  // The threshold guards only the start of a swipe. With a threshold of 1 and a press at x = 1500,
  // a drag to 1500.5 leaves the button at None, and one to 1502 raises it. Once dragDetected is
  // set, coming back to 1500.5 no longer drops it.
  if (std::abs(d) < dragRangeThreshold && !dragDetected) {
    virtualButton->virtualState = ButtonState::None;
    return;
  }
  dragDetected = true;
  toLeft = d < 0;
  // The first drag past the threshold gives Pressed and the next one Held, so Pressed is not
  // raised twice within one swipe.
  virtualButton->virtualState =
      virtualButton->virtualState != ButtonState::None ? ButtonState::Held : ButtonState::Pressed;
}

void SprintGestureCapture::Update() {
  if (!virtualButton || virtualButton->virtualState != ButtonState::Pressed) return;
  // A finger that rests after the swipe sends no more drags, so the press is aged here. Starting
  // from 0, two updates leave it Pressed and the third turns it into Held.
  if (pressDuration > 1) virtualButton->virtualState = ButtonState::Held;
  ++pressDuration;
}

// The tap latches are never cleared: the first touch keeps the state its drags left, every later
// pointer-up clears it.
void SprintGestureCapture::OnPointerUp(eng::Vec2) {
  if (!terminateSprint) return;
  toLeft = false;
  dragDetected = false;
  pressDuration = 0;
  if (virtualButton) virtualButton->virtualState = ButtonState::None;
}

// ---------------------------------------------------------------------------------------------
// Slide to combo

void SlideToTriggerManager::Start() {
  struct Row {
    int id;
    const char* command;
    const char* log;
  };
  // The ids are the values a SubButtonConfig's funcId selects. 0 is kept out of the table because
  // OnTouchMoved reads it as "no function".
  static const Row kRows[] = {{1, "sprint_jump", "执行冲刺跳跃逻辑"},
                              {2, "sprint_crouch", "执行冲刺翻滚逻辑"},
                              {3, "inner_strength", "执行内在力量逻辑"},
                              {4, "jump_attack", "执行跳跃攻击逻辑"},
                              {5, "jump_skill", "执行跳跃技能(使用道具)逻辑"},
                              {6, "jump_grab", "执行跳跃抓取(火箭靴技能)逻辑"}};
  for (const Row& r : kRows)
    _dicFunc[r.id] = [r] {
      eng::Log::Info(r.log, "SlideToTriggerManager");
      if (QM2::vizu_script) QM2::vizu_script->SendCommand(r.command);
    };
}

void SlideToTriggerManager::Update() {
  for (const TouchPoint& t : ControllerTouches()) {
    // The press is not tied to a finger id: an ended touch clears it whichever finger it was, and
    // a moved touch counts only while a main button is pressed.
    if (t.phase == TouchPoint::Phase::Ended)
      OnTouchEnded();
    else if (t.phase == TouchPoint::Phase::Moved && currentlyPressedMainButton)
      OnTouchMoved(t.position);
    else if (t.phase == TouchPoint::Phase::Began)
      OnTouchBegan(t.position);
  }
}

VirtualButton* SlideToTriggerManager::GetButtonUnderTouch(eng::Vec2 p) const {
  if (!raycast) return nullptr;
  // The pressed main button is passed over, so a sub-button lying beneath it at the same point is
  // still found.
  for (VirtualButton* b : raycast(p))
    if (b && b != currentlyPressedMainButton) return b;
  return nullptr;
}

void SlideToTriggerManager::OnTouchBegan(eng::Vec2 p) {
  // The whole raycast list is searched, so a main button covered by another one still counts.
  // Where two main buttons overlap, the earlier config wins.
  for (const MainButtonConfig& c : mainButtonConfigs) {
    if (!raycast) return;
    bool under = false;
    for (VirtualButton* b : raycast(p)) under = under || b == c.mainButton;
    if (!under) continue;
    currentlyPressedMainButton = c.mainButton;
    isLongPressReached = false;
    eng::Log::Info(std::string("✅ 开始长按主键：") + (nameOf ? nameOf(c.mainButton) : ""), "SlideToTriggerManager");
    return;
  }
}

void SlideToTriggerManager::OnTouchMoved(eng::Vec2 p) {
  // isLongPressReached is the latch that allows one combination per press. It is set on the first
  // matching sub-button, even if its funcId has no function, and OnTouchEnded or a new main press
  // opens it again.
  if (isLongPressReached) return;
  VirtualButton* t = GetButtonUnderTouch(p);
  if (!t || t == currentlyPressedMainButton) return;
  for (const MainButtonConfig& c : mainButtonConfigs) {
    if (c.mainButton != currentlyPressedMainButton) continue;
    for (const SubButtonConfig& s : c.subButtons) {
      if (s.button != t) continue;
      isLongPressReached = true;
      _targetButton = t;
      eng::Log::Info("滑动到副键：" + (nameOf ? nameOf(t) : std::string()) + "，触发组合逻辑", "SlideToTriggerManager");
      auto f = _dicFunc.find(s.funcId);
      // A funcId of 1 sends "sprint_jump"; 0 or an id outside the table only uses up the press.
      if (s.funcId != 0 && f != _dicFunc.end()) f->second();
      return;
    }
    return;
  }
}

void SlideToTriggerManager::OnTouchEnded() {
  isLongPressReached = false;
  currentlyPressedMainButton = nullptr;
  _targetButton = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The grab trigger

namespace {
VirtualController* Controller() {
  // The service holds the address of the adapter pointer, so both levels can be null. Reading it
  // on each call picks up an adapter that was replaced.
  IControlAdapter* c = QM2::services.director_control ? *QM2::services.director_control : nullptr;
  return c ? c->vc : nullptr;
}
IControlAdapter* Snapshot() { return QM2::services.director_control ? *QM2::services.director_control : nullptr; }
}  // namespace

void GrabTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  auto info = std::make_unique<ContactInfo>();
  // The index equals the entry's position in contactList, because both grow together and are reset
  // together. GetFirstGrabObject depends on that.
  info->index = contactIndex;
  info->instanceID = other->object()->id();
  info->collider = other;
  contactList.push_back(std::move(info));
  ++contactIndex;
  if (VirtualController* vc = Controller()) vc->SetConfirmButtonRequest(true, ConfirmButtonType::Grab);
  if (IControlAdapter* c = Snapshot()) c->SetCanGrab(true);
}

void GrabTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  const eng::ObjectId id = other->object()->id();
  bool any = false;
  for (auto& e : contactList) {
    // The entry is emptied rather than erased, as erasing would shift the later ones away from
    // their index. With entries 0, 1 and 2, losing 0 leaves 1 as the first grab object, still at
    // position 1.
    if (e && e->instanceID == id) e.reset();
    any = any || e != nullptr;
  }
  if (any) return;
  contactList.clear();
  contactIndex = 0;
  const bool carrying = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_CARRYING_LIFTABLE);
  // While something liftable is carried, the Grab icon request stays raised although nothing is in
  // reach; the grab flag below is lowered either way.
  if (!carrying)
    if (VirtualController* vc = Controller()) vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
  if (IControlAdapter* c = Snapshot()) c->SetCanGrab(false);
}

void GrabTrigger::OnDisable() {
  contactList.clear();
  contactIndex = 0;
  if (IControlAdapter* c = Snapshot()) c->SetCanGrab(false);
}

eng::Collider2D* GrabTrigger::GetFirstGrabObject() const {
  if (contactList.empty()) return nullptr;
  // The lowest index still present is the object that has been in reach the longest.
  int best = -1;
  for (const auto& e : contactList)
    if (e && (best < 0 || e->index < best)) best = e->index;
  if (best < 0) {
    eng::Log::Error("JUV : contactList or contactIndex was not cleared even though list is empty. return null",
                    "GrabTrigger");
    return nullptr;
  }
  return contactList.at(static_cast<size_t>(best))->collider;
}
