#pragma once
// The per-frame input snapshot: the one input component of the game, on the director's scene
// object (QM2::director->control). Once per frame it turns the devices into the public flags and
// axes of IControlAdapter, from one of two sources: the on-screen touch controller
// (VirtualController), or the input map's named actions of player 0 for pads and keyboards
// (handle mode, TestMgr::bHandleMode). The title and file-select menus always read the touch
// controller. Nothing reads a device itself; readers poll the fields.
//
// Besides the snapshot: dead-zone queries, menu pulses, one-time button checks and silencing;
// tool quick-select and the gear-ring timer (control_adapter_tools.cpp); binding texts and
// control prompts (control_adapter_prompts.cpp); the pointer aim (control_adapter_aim.cpp).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "core/direction.h"
#include "core/i_control_adapter.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/mapper.h"

class VirtualController;

class ControlAdapter : public eng::Component, public IControlAdapter {
 public:
  // ---- state ----
  // The scene object's setting: the touch path clamps both move axes to [-0.8, 0.8].
  bool walkMode = false;
  // Always false; setting it does nothing.
  bool WalkMode() const { return false; }
  void SetWalkMode(bool) {}
  // Set by silencing: on the touch path ATTACK_HELD stays false until the attack is pressed anew.
  bool attackSilencing = false;
  // showUpGearRing (IControlAdapter): the right stick was touched while the pause menu was open (the
  // wheel shows the gear ring), and its release has been seen by one refresh.
  bool hasRightStickClickConsumed = false;
  // Written by the on-screen grab trigger while the player stands in it.
  bool canGrab = false;
  void SetCanGrab(bool can_grab) override { canGrab = can_grab; }
  // Developer messages may be shown (the player clears it when it starts).
  bool debug_display_messages_allowed = true;

  // Gear-ring selection: a selection is pending, the ring position (1..8) it points at, and per key
  // n (1..8) the game time it was pressed (0: none pending).
  bool _INTENT_SET_TOOL_BY_NUM = false;
  int _TOOL_SET_BY_NUMS_lead_entry = 0;
  std::array<float, 10> _NUM_TIMERS{};
  // Unscaled time of the last accepted next/previous item step.
  float _cycle_next_item_timer = 0;

  // Pulse state: the direction held, for how long (unscaled seconds) and how many pulses it gave.
  DIRECTION _prev_pulse_dir = DIRECTION::NONE;
  float _pulse_time_held = 0;
  int _consecutive_pulses = 0;
  // Short taps (TAP_...): the refresh reads the keyboard and pads (the mapped path), whose taps
  // count; the last refresh found the move axes at rest; a press from rest has given no pulse yet
  // and was not consumed (ResetPulseChecking).
  bool _taps_count = false, _at_rest = true, _tap_pending = false;
  // One up press a push (UpPressed): the move axis's push up has given its press (its first pulse
  // or its tap), or the d-pad's up was down during it (the d-pad's press was the push's press);
  // both end when the axis leaves the up direction. This frame's press of the axis.
  bool _axis_up_given = false, _dpad_up_in_push = false, _axis_up_press = false;

  // The pointer at the previous and the latest tracked change (screen pixels).
  eng::Vec3 _prev_mouse_position{}, _curr_mouse_position{};

  // Binding names shown as sprites or short forms.
  std::map<std::string, std::string> _binding_remap;
  // The last conflict the remapping screen reported.
  std::optional<eng::ConflictFoundEventData> conflictData;

  // The input map's player 0, the on-screen controller (made when this starts) and the remapping
  // screen.
  eng::InputPlayer* player = nullptr;
  // (vc and remap_screen are IControlAdapter's.)

  ControlAdapter();

  // ---- lifecycle ----
  // Takes player 0 and every joystick, and listens for new controllers and the remapping screen.
  void Awake() override;
  // Creates the on-screen controller and installs the right stick's callbacks.
  void Start() override;
  // Both step counters grow by one.
  void FixedUpdate() override;
  // The refresh.
  void Update() override;
  void OnDestroy() override;
  // A new joystick is taken by player 0; keyboards and mice are ignored.
  void OnControllerConnected(const eng::ControllerStatusChangedEventArgs& args);

  // ---- IControlAdapter ----
  bool IsControlStickDeadZone(float cut_off, bool left_stick) const override;
  bool IsControlStickDeadZoneAxis(float cut_off, bool left_stick, bool left_right_axis) const override;
  void ResetPulseChecking() override;
  void SilenceAllInputsThisFrame() override;
  void SilenceAndResetAllInputs() override;
  bool OneTimeButtonCheck(int check_num) const override;
  bool InputGetKey(eng::Key key) const override;
  bool InputGetKeyDown(eng::Key key) const override;
  bool KeyboardIsPrimaryController() const override;
  std::string ParseControlPrompts(const std::string& text) const override;
  std::string ReplaceControlPromptsFromSwitch(const std::string& text) const override;
  void ResetMouse() override;

  // Up went down this frame, once a press: the d-pad's up, or the move axis pushed up, by its
  // first pulse or, let go before that, by its short tap. However long a key or the stick is held
  // it counts once, and a push that moves the d-pad and the move axis together (a pad's d-pad that
  // also moves its stick) counts once too. The hero's doors, pipes and shake-offs read it.
  bool UpPressed() const { return DPAD_U_PRESSED || _axis_up_press; }
  // The left touch stick points up or down: its angle lies in 60..120 or -120..-60 degrees.
  bool IsInputVertical() const;
  // The credits screen: fast-forward while the touch CONFIRM is held, rewind while TOOL is.
  bool DEPREC_confirm_held_ultra() const override;
  bool DEPREC_cancel_held_ultra() const override;

  // ---- tool selection ----
  // Gear-ring key num: when record, starts a selection led by num at the current game time; then
  // points the tool axes at ring position num (1..8).
  void _NumberPressed_ToolSet(int num_pressed, bool record_new_leader);
  // Whether the pending gear-ring selection commits now (a released key leads unless a key is
  // still held; the latest held key leads).
  bool _PerformNumPadEquip();
  // Steps the tool display to the next occupied wheel slot (at most once per 0.1 s unscaled).
  void _CycleNextItem(bool go_clockwise);
  // Equips the first occupied slot after start_index going round the wheel.
  void _LoopOnceAndEquipToToolHud(int start_index, bool go_clockwise);
  // The tool wheel closes when the player acts.
  bool ShouldCloseWheel() const override;
  // Right stick: pointer down, and the hold routine that re-centres it after 32 frames.
  void StartGearRingTimer();
  eng::Routine CountUpGearRingTimer();
  void BreakGearRingTimer();
  bool gear_ring_timer_running() const { return _gear_ring_running; }

  // ---- bindings and prompts ----
  // The binding name of the action on the type's last active controller, or a fallback text.
  std::string _ReadBackKeyBinding_ByController(eng::ControllerType control_type,
                                               const std::string& action_name) const;
  // The decorated binding on one controller type (keyboard: the mouse's binding first).
  std::string ReadKeyBindingByType(eng::ControllerType control_type, const std::string& action_name,
                                   bool exclude_controller_img) const override;
  // The decorated key of the keyboard's own map for the action (never the mouse's); the
  // "__OPT_rebind_msg6" text undecorated when the keyboard binds none.
  std::string ReadKeyboardKeyBinding(const std::string& action_name, bool exclude_controller_img) const override;
  // The decorated binding on the device in use.
  std::string ReadMostFittingKeyBinding(const std::string& action_name, bool exclude_controller_img) const;
  // Whether a joystick (true) or a keyboard (false) has been active.
  bool controller_exists(bool for_joystick) const override;
  // The replacement of one "<sprite=N>" match.
  std::string RegexReadTerm(const std::smatch& match) const;
  // Remapping screen callbacks.
  void OnInputMapped(const eng::InputMappedEventData& data);
  void OnConflictFound(const eng::ConflictFoundEventData& data);
  // Developer tests.
  void TavinControllerReadTest();
  void TavinRemappingTest() {}
  // The script keywords of the on-screen controller (hide_ui_control, show_ui_control) and the
  // remapping test hook (DEBUG_PP); added once, when the first input snapshot wakes.
  static void RegisterControllerKeywords();

  // ---- pointer aim ----
  // Aim from the on-screen tool button to the finger; false when the pointer moved less than a
  // pixel (unless forced) or there is no tool button.
  bool TrackMouseForCrossBow(bool force_set_mouse);
  // Aim from the left touch stick's direction.
  bool TrackLeftStickForFishing() override;
  // Aim from the fishing game's centre to the pointer.
  bool TrackMouseForFishing();

  static const std::regex& _sprite_regex();

  // ---- developer keys (vizu_dev_keys.cpp) ----
  // Each reads this frame's snapshot; in the developer build the refresh runs all four after it.
  // Sprint and crouch held: d-pad right time scale 1, left 0, up x2, down x0.5.
  void _DebugTimeAbility();
  // Crouch with alt tool clears the developer overlay, with attack flips the developer messages;
  // while paused the hero is moved, and with crouch objects spawn and developer command 7 is sent.
  void _DebugPowers();
  // More than three touches: grab and camera open test rooms; attack, alt tool and jump run the
  // music text or heal the hero.
  void _DebugMasterAbilities();
  // L held: keys 1 and 2 send developer commands 0 and 1, keys 3 and 4 light the scene or not.
  void _DebugLights();

 private:
  bool _Pad(int role, int state) const;
  void _RefreshTouch();
  void _RefreshMapped();
  // While the pad is silenced (the play guide drives the menus itself) the keys of its roles are
  // silenced with it; the options pages the guide holds still take confirm and cancel. True when
  // the buttons are silenced.
  bool _SilenceKeysAsThePad();
  // Hands the pad layout editor this frame's presses of the keys (and a pad's buttons) that work it.
  void _WorkPadEditorByKeys();
  // While one of the guide's panels (or the save-error panel) is shown over the game it takes this
  // frame's keys: confirm and cancel press its buttons, left and right choose on the hover warp's
  // question, and nothing reaches the hero or the menus under it (the hero stands until it closes,
  // as its backdrop keeps touches from the on-screen pad).
  void _WorkShownPanelByKeys();
  void _CommonSteps();
  void _Pulses();
  eng::Vec3 _PointerPosition() const;
  std::string _Decorate(const std::string& name, bool exclude_icon, bool joystick) const;

  eng::Input* _input = nullptr;
  int _connected_listener = 0;
  int _mapped_listener = 0;
  int _conflict_listener = 0;
  uint64_t _gear_ring_routine = 0;
  bool _gear_ring_running = false;
};
