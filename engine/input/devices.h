#pragma once
// Raw device state: keyboard, pointer (mouse), touches and game pads.
//
// Tests and the window inject events at any time between frames; the state that game code reads
// changes only when the frame starts (the input service calls BeginFrame from the engine's
// FrameStart hook, before the fixed steps and Update). "Down" is true in the frame of the press
// only, "up" in the frame of the release only, "held" while the button is down (the press frame
// included). A press and a release injected between two frames show as down and up in the same
// frame, with held false.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace eng {

class Input;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels with the origin at the lower left and y up (the window converts).
struct Touch {
  int fingerId = 0;
  Vec2 position{};       // screen pixels
  Vec2 deltaPosition{};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class InputDevices {
 public:
  InputDevices();

  // ---- injection ----
  void PressKey(Key k);
  void ReleaseKey(Key k);
  void SetPointer(Vec2 screen_pos);
  void PressPointer(MouseButton b = MouseButton::Left);
  void ReleasePointer(MouseButton b = MouseButton::Left);
  void Scroll(Vec2 delta);
  // Touches by finger id. A begin on a finger that is already down moves it; move, end and cancel
  // of an unknown finger are ignored. A touch that begins and ends between two frames shows as
  // Began in one frame and Ended in the next.
  void TouchBegin(int id, Vec2 pos);
  void TouchMove(int id, Vec2 pos);
  void TouchEnd(int id, Vec2 pos);
  void TouchEnd(int id);
  void TouchCancel(int id);
  // Game pads by slot number. Buttons and axes of a pad that is not connected are ignored; a
  // disconnect releases its buttons and zeroes its axes. Axis values are clamped to their range.
  void ConnectPad(int pad, std::string name, std::string hardware_guid = "");
  void DisconnectPad(int pad);
  void PadButton(int pad, GamepadButton b, bool down);
  void PadAxis(int pad, GamepadAxis a, float value);

  // While set, the first finger down drives the pointer and its left button (as on a phone).
  bool simulateMouseWithTouches = true;

  // Advances to the next frame's state.
  void BeginFrame();

  // ---- state of the current frame ----
  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  // By text name; an unknown name throws std::invalid_argument ("Unknown key name. Culprit: ...").
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool anyKey() const;      // any key or pointer button held
  bool anyKeyDown() const;  // any key or pointer button went down this frame

  Vec2 pointerPosition() const { return pointer_; }
  Vec2 pointerDelta() const { return pointer_delta_; }
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  Vec2 scrollDelta() const { return scroll_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool PadConnected(int pad) const;
  bool PadButtonHeld(int pad, GamepadButton b) const;
  bool PadButtonDown(int pad, GamepadButton b) const;
  bool PadButtonUp(int pad, GamepadButton b) const;
  float PadAxisValue(int pad, GamepadAxis a) const;
  float PadAxisPrevious(int pad, GamepadAxis a) const;  // the value of the frame before
  const std::string& PadName(int pad) const;
  const std::string& PadHardwareGuid(int pad) const;

 private:
  friend class Input;
  // Called at once when a pad connects or disconnects (the input service listens).
  std::function<void(int pad, bool connected)> on_pad_status;
  struct Track {
    bool raw = false, pend_down = false, pend_up = false;
    bool held = false, down = false, up = false;
    void Set(bool d);
    void Advance();
  };
  struct Pad {
    std::string name, guid;
    bool connected = false;
    std::array<Track, static_cast<size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> raw_axes{}, axes{}, prev_axes{};
  };
  struct TouchRec {
    int id = 0;
    Vec2 pos{}, frame_pos{};
    bool began_pending = true;
    int end_pending = 0;  // 0 none, 1 ended, 2 canceled
    bool end_shown = false;
  };
  const Track& KeyTrack(Key k) const { return keys_[static_cast<size_t>(k)]; }
  Key KeyByName(std::string_view name) const;
  TouchRec* OpenTouch(int id);
  const Pad* FindPad(int pad) const;

  std::array<Track, static_cast<size_t>(Key::Count)> keys_{};
  std::array<Track, static_cast<size_t>(MouseButton::Count)> mouse_{};
  Vec2 raw_pointer_{}, pointer_{}, pointer_delta_{};
  Vec2 raw_scroll_{}, scroll_{};
  std::vector<TouchRec> touch_recs_;
  std::vector<Touch> touches_;
  int primary_touch_ = -1;
  bool primary_active_ = false;
  std::map<int, Pad> pads_;
};

}  // namespace eng
