/*
 * Collects injected input events and publishes them as a steady state once per frame. Press, move
 * and scroll calls change only raw or pending fields; BeginFrame copies these into the fields that
 * the queries read. Keys, mouse buttons and pad buttons share the Track logic, touches go through
 * records that live until their end has been shown, and the first finger can also drive the
 * pointer. Pad connects and disconnects are the exception to the frame rule, as they are reported
 * through on_pad_status at once.
 */
#include "engine/input/devices.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {
// PadName and PadHardwareGuid return references, so an unknown pad needs a string that outlives
// the call.
const std::string kEmpty;

float ClampAxis(GamepadAxis a, float v) {
  if (!(v == v)) return 0;  // NaN reads as released
  bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  return std::clamp(v, trigger ? 0.f : -1.f, 1.f);
}
}  // namespace

void InputDevices::Track::Set(bool d) {
  // Only a change of raw counts, so repeated presses of a held key give no second down. The
  // pending flags outlast later changes until Advance, which keeps a quick press and release from
  // being lost.
  if (d && !raw) {
    raw = true;
    pend_down = true;
  } else if (!d && raw) {
    raw = false;
    pend_up = true;
  }
}

void InputDevices::Track::Advance() {
  // After a press and release between frames, raw is false with both pending flags set: this frame
  // shows down and up without held, and the next shows none of the three.
  held = raw;
  down = pend_down;
  up = pend_up;
  pend_down = pend_up = false;
}

InputDevices::InputDevices() = default;

// ---- keyboard ----

void InputDevices::PressKey(Key k) {
  if (k != Key::None && k < Key::Count) keys_[static_cast<size_t>(k)].Set(true);
}
void InputDevices::ReleaseKey(Key k) {
  if (k != Key::None && k < Key::Count) keys_[static_cast<size_t>(k)].Set(false);
}
// The range test must come first, since KeyTrack indexes without a check. Key::None reads as false
// because PressKey never sets its track.
bool InputDevices::GetKey(Key k) const { return k < Key::Count && KeyTrack(k).held; }
bool InputDevices::GetKeyDown(Key k) const { return k < Key::Count && KeyTrack(k).down; }
bool InputDevices::GetKeyUp(Key k) const { return k < Key::Count && KeyTrack(k).up; }

Key InputDevices::KeyByName(std::string_view name) const {
  auto k = KeyFromName(name);
  if (!k) throw std::invalid_argument("Unknown key name. Culprit: " + std::string(name));
  return *k;
}
bool InputDevices::GetKey(std::string_view name) const { return GetKey(KeyByName(name)); }
bool InputDevices::GetKeyDown(std::string_view name) const { return GetKeyDown(KeyByName(name)); }
bool InputDevices::GetKeyUp(std::string_view name) const { return GetKeyUp(KeyByName(name)); }

bool InputDevices::anyKey() const {
  // Pads are not scanned, but a finger that drives the pointer counts through the left mouse
  // button.
  for (auto& t : keys_)
    if (t.held) return true;
  for (auto& t : mouse_)
    if (t.held) return true;
  return false;
}
bool InputDevices::anyKeyDown() const {
  for (auto& t : keys_)
    if (t.down) return true;
  for (auto& t : mouse_)
    if (t.down) return true;
  return false;
}

// ---- pointer ----

void InputDevices::SetPointer(Vec2 p) { raw_pointer_ = p; }
void InputDevices::PressPointer(MouseButton b) {
  if (b < MouseButton::Count) mouse_[static_cast<size_t>(b)].Set(true);
}
void InputDevices::ReleasePointer(MouseButton b) {
  if (b < MouseButton::Count) mouse_[static_cast<size_t>(b)].Set(false);
}
// Scroll events add up until the next frame, while for the pointer only the last position matters.
void InputDevices::Scroll(Vec2 d) { raw_scroll_ += d; }
bool InputDevices::GetMouseButton(MouseButton b) const {
  return b < MouseButton::Count && mouse_[static_cast<size_t>(b)].held;
}
bool InputDevices::GetMouseButtonDown(MouseButton b) const {
  return b < MouseButton::Count && mouse_[static_cast<size_t>(b)].down;
}
bool InputDevices::GetMouseButtonUp(MouseButton b) const {
  return b < MouseButton::Count && mouse_[static_cast<size_t>(b)].up;
}

// ---- touches ----

InputDevices::TouchRec* InputDevices::OpenTouch(int id) {
  // A record with a pending end stays in the list until shown, so a finger id used again may have
  // two records. Skipping ended ones leaves at most one match, because TouchBegin adds none while
  // one is open.
  for (auto& r : touch_recs_)
    if (r.id == id && r.end_pending == 0) return &r;
  return nullptr;
}

void InputDevices::TouchBegin(int id, Vec2 pos) {
  if (OpenTouch(id)) {
    TouchMove(id, pos);
    return;
  }
  TouchRec r;
  r.id = id;
  r.pos = r.frame_pos = pos;
  touch_recs_.push_back(r);
  // Only one finger drives the pointer. If it lifts while a second is down, the second does not
  // take over; the next new touch does.
  if (simulateMouseWithTouches && !primary_active_) {
    primary_active_ = true;
    primary_touch_ = id;
    SetPointer(pos);
    PressPointer(MouseButton::Left);
  }
}

void InputDevices::TouchMove(int id, Vec2 pos) {
  TouchRec* r = OpenTouch(id);
  if (!r) return;
  r->pos = pos;
  if (primary_active_ && primary_touch_ == id) SetPointer(pos);
}

void InputDevices::TouchEnd(int id, Vec2 pos) {
  TouchRec* r = OpenTouch(id);
  if (!r) return;
  r->pos = pos;
  // From here OpenTouch no longer finds the record, so later events for this id are ignored until
  // a new TouchBegin.
  r->end_pending = 1;
  // Tests primary_active_ rather than simulateMouseWithTouches, so switching the simulation off in
  // mid-touch still releases the left button.
  if (primary_active_ && primary_touch_ == id) {
    SetPointer(pos);
    ReleasePointer(MouseButton::Left);
    primary_active_ = false;
  }
}

void InputDevices::TouchEnd(int id) {
  if (TouchRec* r = OpenTouch(id)) TouchEnd(id, r->pos);
}

void InputDevices::TouchCancel(int id) {
  TouchRec* r = OpenTouch(id);
  if (!r) return;
  // A cancel brings no position: the touch and the pointer keep their last one.
  r->end_pending = 2;
  if (primary_active_ && primary_touch_ == id) {
    ReleasePointer(MouseButton::Left);
    primary_active_ = false;
  }
}

// ---- pads ----

void InputDevices::ConnectPad(int pad, std::string name, std::string hardware_guid) {
  Pad& p = pads_[pad];
  p.name = std::move(name);
  p.guid = std::move(hardware_guid);
  p.connected = true;
  // Called after the fields are set, because Input::OnPadStatus reads the name and guid back
  // during this call.
  if (on_pad_status) on_pad_status(pad, true);
}

void InputDevices::DisconnectPad(int pad) {
  auto it = pads_.find(pad);
  if (it == pads_.end() || !it->second.connected) return;
  Pad& p = it->second;
  // Releasing through Set makes each held button show as up in the next frame. The record stays in
  // pads_, so that release and the pad's name can still be read after the disconnect.
  for (auto& b : p.buttons) b.Set(false);
  p.raw_axes.fill(0);
  p.connected = false;
  if (on_pad_status) on_pad_status(pad, false);
}

void InputDevices::PadButton(int pad, GamepadButton b, bool down) {
  auto it = pads_.find(pad);
  if (it == pads_.end() || !it->second.connected || b >= GamepadButton::Count) return;
  it->second.buttons[static_cast<size_t>(b)].Set(down);
}

void InputDevices::PadAxis(int pad, GamepadAxis a, float value) {
  auto it = pads_.find(pad);
  if (it == pads_.end() || !it->second.connected || a >= GamepadAxis::Count) return;
  it->second.raw_axes[static_cast<size_t>(a)] = ClampAxis(a, value);
}

const InputDevices::Pad* InputDevices::FindPad(int pad) const {
  // Uses find, as indexing the map would create a pad. Disconnected pads are found too; only
  // PadConnected tells them apart.
  auto it = pads_.find(pad);
  return it == pads_.end() ? nullptr : &it->second;
}

bool InputDevices::PadConnected(int pad) const {
  const Pad* p = FindPad(pad);
  return p && p->connected;
}
bool InputDevices::PadButtonHeld(int pad, GamepadButton b) const {
  const Pad* p = FindPad(pad);
  return p && b < GamepadButton::Count && p->buttons[static_cast<size_t>(b)].held;
}
bool InputDevices::PadButtonDown(int pad, GamepadButton b) const {
  const Pad* p = FindPad(pad);
  return p && b < GamepadButton::Count && p->buttons[static_cast<size_t>(b)].down;
}
bool InputDevices::PadButtonUp(int pad, GamepadButton b) const {
  const Pad* p = FindPad(pad);
  return p && b < GamepadButton::Count && p->buttons[static_cast<size_t>(b)].up;
}
float InputDevices::PadAxisValue(int pad, GamepadAxis a) const {
  const Pad* p = FindPad(pad);
  return p && a < GamepadAxis::Count ? p->axes[static_cast<size_t>(a)] : 0.f;
}
float InputDevices::PadAxisPrevious(int pad, GamepadAxis a) const {
  const Pad* p = FindPad(pad);
  return p && a < GamepadAxis::Count ? p->prev_axes[static_cast<size_t>(a)] : 0.f;
}
const std::string& InputDevices::PadName(int pad) const {
  const Pad* p = FindPad(pad);
  return p ? p->name : kEmpty;
}
const std::string& InputDevices::PadHardwareGuid(int pad) const {
  const Pad* p = FindPad(pad);
  return p ? p->guid : kEmpty;
}

// ---- frame ----

void InputDevices::BeginFrame() {
  for (auto& t : keys_) t.Advance();
  for (auto& t : mouse_) t.Advance();
  // Must precede the copy to pointer_: from (10, 10) to (14, 10) the delta is (4, 0), and after
  // the copy it would be zero.
  pointer_delta_ = raw_pointer_ - pointer_;
  pointer_ = raw_pointer_;
  scroll_ = raw_scroll_;
  raw_scroll_ = {};

  // Touches whose end was shown last frame are gone now.
  touch_recs_.erase(
      std::remove_if(touch_recs_.begin(), touch_recs_.end(), [](const TouchRec& r) { return r.end_shown; }),
      touch_recs_.end());
  touches_.clear();
  for (auto& r : touch_recs_) {
    Touch t;
    t.fingerId = r.id;
    t.position = r.pos;
    // Began goes first even when the end is already pending, so a quick tap shows Began now and
    // Ended in the next frame.
    if (r.began_pending) {
      r.began_pending = false;
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
    } else if (r.end_pending) {
      // Marks the record for the erase at the next BeginFrame, so the ended touch is visible for
      // exactly one frame.
      r.end_shown = true;
      t.phase = r.end_pending == 1 ? TouchPhase::Ended : TouchPhase::Canceled;
      t.deltaPosition = r.pos - r.frame_pos;
    } else {
      t.deltaPosition = r.pos - r.frame_pos;
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    r.frame_pos = r.pos;
    touches_.push_back(t);
  }

  for (auto& [id, p] : pads_) {
    for (auto& b : p.buttons) b.Advance();
    // Saved before axes is overwritten; the threshold crossing tests in Controller compare the
    // two.
    p.prev_axes = p.axes;
    p.axes = p.raw_axes;
  }
}

}  // namespace eng
