#pragma once
// The per-frame input snapshot as the lower layers see it (the director, the menus, the bubbles,
// the save model's conditions). The snapshot itself is ControlAdapter (player/control_adapter.h),
// a component on the director's scene object; the director holds it as `control`.
//
// Flags are true for one frame ("pressed": went down this frame) or while an input is down
// ("held", the press frame included); axes run from -1 to 1. The snapshot writes them once per
// frame; a reader that consumes a press may clear a flag for the rest of the frame.
#include <string>

#include "engine/input/controller.h"
#include "engine/input/keys.h"

class VirtualController;
namespace eng {
class RemapScreen;
}

class IControlAdapter {
 public:
  virtual ~IControlAdapter() = default;

  // ---- flags and axes ----
  bool JUMP_PRESSED = false, JUMP_HELD = false;
  bool CONFIRM_PRESSED = false;
  bool CANCEL_PRESSED = false;
  bool OPTIONS_MENU_DOWN = false, OPTIONS_MENU_UP = false;
  bool MOUSE_CLICK = false;
  bool ATTACK_PRESSED = false, ATTACK_HELD = false;
  bool TOOL_PRESSED = false, TOOL_HELD = false;
  bool ALT_TOOL_PRESSED = false, ALT_TOOL_HELD = false;
  bool START_PRESSED = false;
  bool SELECT_PRESSED = false;
  float LEFT_RIGHT_AXIS = 0, UP_DOWN_AXIS = 0;
  float TOOL_AXIS_LR = 0, TOOL_AXIS_UD = 0;
  bool RIGHT_STICK_CLICK = false;
  bool DPAD_U_PRESSED = false, DPAD_D_PRESSED = false, DPAD_L_PRESSED = false, DPAD_R_PRESSED = false;
  bool DPAD_U_HELD = false, DPAD_D_HELD = false, DPAD_L_HELD = false, DPAD_R_HELD = false;
  bool DPAD_HAS_INPUT = false;
  bool SPRINT_PRESSED = false, SPRINT_HELD = false;
  bool CAM_PRESSED = false;
  bool CROUCH_PRESSED = false, CROUCH_HELD = false;
  bool GRAB_PRESSED = false, GRAB_HELD = false;
  bool FLARE_PRESSED = false, WALK_PRESSED = false, WHEEL_PRESSED = false;
  bool NEXT_ITEM = false, PREV_ITEM = false;
  bool SKIP_PRESSED = false;
  bool COOK_UP_PRESSED = false, COOK_LEFT_PRESSED = false, COOK_RIGHT_PRESSED = false,
       COOK_DOWN_PRESSED = false;
  bool MAP_PRESSED = false;
  // Menu auto-repeat: a held direction pulses after 0.05 s, three times every 0.25 s, then every
  // 0.1 s (unscaled time, so it runs while paused).
  bool PULSE_UP = false, PULSE_DOWN = false, PULSE_LEFT = false, PULSE_RIGHT = false, PULSE_HAS_INPUT = false;
  // A move key or stick of the keyboard or a pad let go before its direction's first pulse (a short
  // tap): true in the frame it is let go, so that a menu moves its cursor once for it too.
  bool TAP_UP = false, TAP_DOWN = false, TAP_LEFT = false, TAP_RIGHT = false;
  // A menu's step this frame in each direction: the arrow pressed, the held direction's pulse, or a
  // short tap.
  bool MenuUp() const { return DPAD_U_PRESSED || PULSE_UP || TAP_UP; }
  bool MenuDown() const { return DPAD_D_PRESSED || PULSE_DOWN || TAP_DOWN; }
  bool MenuLeft() const { return DPAD_L_PRESSED || PULSE_LEFT || TAP_LEFT; }
  bool MenuRight() const { return DPAD_R_PRESSED || PULSE_RIGHT || TAP_RIGHT; }

  // Fixed steps since the last frame whose SPRINT_PRESSED / TOOL_PRESSED was true (from 1000).
  int num_frames_since_last_SPRINT_PRESSED = 1000;
  int num_frames_since_last_TOOL_PRESSED = 1000;
  // Written by the player: true while it walks the world map (makes the touch stick analog).
  bool isInMapMode = false;
  // The touch sprint latch; the player sprints while SPRINT_HELD or this.
  bool bSprintMode = false;
  // The pointer aim in degrees, in [0, 360), counter-clockwise from the right.
  float mouse_angle = 0;

  // ---- queries and commands ----
  // Left stick: both move axes below cut_off; otherwise both tool axes.
  virtual bool IsControlStickDeadZone(float cut_off, bool left_stick) const = 0;
  // One axis below cut_off (left stick: LEFT_RIGHT_AXIS or UP_DOWN_AXIS; else the tool axes).
  virtual bool IsControlStickDeadZoneAxis(float cut_off, bool left_stick, bool left_right_axis) const = 0;
  // Forgets the menu pulse under way.
  virtual void ResetPulseChecking() = 0;
  // Clears the press and hold flags (not the axes) for the rest of the frame; a touch attack
  // still held counts again only after a new press.
  virtual void SilenceAllInputsThisFrame() = 0;
  // Lets go of the touch move stick, silences, resets the pulses and the stored pointer.
  virtual void SilenceAndResetAllInputs() = 0;
  // 0: "UISubmit" went down; 1: "UICancel" went down; 2: primary pointer button went down; 4: any
  // button of player 0 went down; anything else: false.
  virtual bool OneTimeButtonCheck(int check_num) const = 0;
  // Raw key held / went down this frame.
  virtual bool InputGetKey(eng::Key key) const = 0;
  virtual bool InputGetKeyDown(eng::Key key) const = 0;
  // True when the last active controller is a keyboard or a mouse; false for a pad or none.
  virtual bool KeyboardIsPrimaryController() const = 0;
  // The text with its at-sign placeholders ("@Jump", "@@Jump", "@-Jump") replaced by bindings.
  virtual std::string ParseControlPrompts(const std::string& text) const = 0;
  // The text with its sprite placeholders ("<sprite=1>" ...) replaced by bindings.
  virtual std::string ReplaceControlPromptsFromSwitch(const std::string& text) const = 0;
  // Both stored pointer positions become the current pointer position.
  virtual void ResetMouse() = 0;
  // The reel game's aim: puts the on-screen left stick's angle into mouse_angle and answers whether
  // it did.
  virtual bool TrackLeftStickForFishing() { return false; }
  // The decorated binding of an action on one controller type (keyboard: the mouse's binding
  // first).
  virtual std::string ReadKeyBindingByType(eng::ControllerType control_type, const std::string& action_name,
                                           bool exclude_controller_img) const = 0;
  // The decorated key the keyboard binds to an action, whatever device was used last (the
  // key-settings page lists it beside the pad's button).
  virtual std::string ReadKeyboardKeyBinding(const std::string& action_name, bool exclude_controller_img) const {
    return ReadKeyBindingByType(eng::ControllerType::Keyboard, action_name, exclude_controller_img);
  }
  // Whether a joystick (true) or a keyboard (false) has been active.
  virtual bool controller_exists(bool for_joystick) const = 0;
  // --- opening menu ---
  // While the on-screen confirm button / tool button is held (the credits' speed controls).
  virtual bool DEPREC_confirm_held_ultra() const { return false; }
  virtual bool DEPREC_cancel_held_ultra() const { return false; }

  // ---- the tool wheel ----
  // The on-screen controller asks to show the tool wheel (its tool stick was touched).
  bool showUpGearRing = false;
  // The wheel, attack, jump, tool, alternate tool, sprint, grab or crouch button is pressed or held
  // this frame (the tool wheel closes when the player acts).
  virtual bool ShouldCloseWheel() const = 0;

  // The grab trigger of the touch controller: something grabbable is in reach (ControlAdapter::canGrab).
  virtual void SetCanGrab(bool can_grab) { (void)can_grab; }

  // The on-screen controller (made when the snapshot starts) and the input map's remapping screen.
  VirtualController* vc = nullptr;
  eng::RemapScreen* remap_screen = nullptr;
};
