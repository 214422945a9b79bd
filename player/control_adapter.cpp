// The input snapshot: creation, the refresh (touch path, mapped-action path, the common steps),
// the step counters, the dead-zone queries, the pulses and silencing.
#include "player/control_adapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/console_toggler.h"
#include "port/guide_panels.h"
#include "port/manager/mod_manager_detector.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

namespace {

constexpr double kRad2DegD = 57.29577951308232;

float Sign(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }
float Snap(float v) { return v > 0.9f ? 1.f : (v < -0.9f ? -1.f : v); }

}  // namespace

ControlAdapter::ControlAdapter() {
  // Keys are binding names and values are the text shown for them: a sprite tag or a short label.
  // Different bindings may share a picture, as "D-Pad Left" and "Left Arrow" do.
  _binding_remap = {
      {"D-Pad Left", "<sprite=26>"},  {"Left Arrow", "<sprite=26>"},   {"D-Pad Right", "<sprite=27>"},
      {"Right Arrow", "<sprite=27>"}, {"D-Pad Up", "<sprite=28>"},     {"Up Arrow", "<sprite=28>"},
      {"D-Pad Down", "<sprite=29>"},  {"Down Arrow", "<sprite=29>"},   {"Square", "<sprite=45>"},
      {"Circle", "<sprite=44>"},      {"Cross", "<sprite=43>"},        {"Triangle", "<sprite=49>"},
      {"Left Mouse Button", "LMB"},   {"Right Mouse Button", "RMB"},   {"Left Shoulder", "LB"},
      {"Right Shoulder", "RB"},       {"Left Trigger", "LT"},          {"Right Trigger", "RT"},
      {"Left Control", "Left Ctrl"},  {"Right Control", "Right Ctrl"},
  };
  _sprite_regex();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void ControlAdapter::Awake() {
  RegisterControllerKeywords();
  _input = &eng::Engine::Get().Service<eng::Input>();
  player = &_input->GetPlayer(0);
  remap_screen = &_input->remapScreen();
  // The handles returned by Add are kept because the handlers capture this: OnDestroy needs them
  // to unsubscribe before the object goes away.
  _connected_listener = _input->ControllerConnectedEvent.Add(
      [this](const eng::ControllerStatusChangedEventArgs& a) { OnControllerConnected(a); });
  // Joysticks the input service already lists are handed to the player here; those that connect
  // later come through OnControllerConnected.
  for (eng::Controller* j : _input->joysticks()) {
    player->AddController(*j, true);
    if (j->enabled() && j->isConnected()) eng::Log::Info("手柄已连接" + j->name());
  }
  _mapped_listener =
      remap_screen->InputMappedEvent.Add([this](const eng::InputMappedEventData& d) { OnInputMapped(d); });
  _conflict_listener = remap_screen->ConflictFoundEvent.Add(
      [this](const eng::ConflictFoundEventData& d) { OnConflictFound(d); });
}

void ControlAdapter::OnDestroy() {
  // Awake sets _input, so null means nothing was subscribed. Once the engine is gone, the service
  // behind _input must not be touched either.
  if (!_input || !eng::Engine::Exists()) return;
  _input->ControllerConnectedEvent.Remove(_connected_listener);
  remap_screen->InputMappedEvent.Remove(_mapped_listener);
  remap_screen->ConflictFoundEvent.Remove(_conflict_listener);
}

void ControlAdapter::OnControllerConnected(const eng::ControllerStatusChangedEventArgs& args) {
  if (args.controllerType != eng::ControllerType::Joystick || !args.controller) return;
  player->AddController(*args.controller, true);
}

void ControlAdapter::Start() {
  vc = eng::Engine::Get().CreateObject("VirtualController")->AddComponent<VirtualController>();
  if (vc->object()->destroyed()) {  // no template in the data folder: the keys alone play
    // A null vc makes Update take the mapped path every time, which is why _RefreshTouch can use
    // vc without a check.
    vc = nullptr;
    return;
  }
  // A touch on the right stick starts the gear ring timer. Both ways of letting go, drag end and
  // pointer up, raise RIGHT_STICK_CLICK if showUpGearRing is set by then. In the touch path the
  // flag then stays up until the end of _RefreshTouch takes it down.
  vc->SetOnVirtualStickPointerDownCallback(Stick::Right, [this] { StartGearRingTimer(); });
  vc->SetOnVirtualStickDragEndCallback(Stick::Right, [this] {
    if (showUpGearRing) RIGHT_STICK_CLICK = true;
    BreakGearRingTimer();
  });
  vc->SetOnVirtualStickPointerUpCallback(Stick::Right, [this] {
    BreakGearRingTimer();
    if (showUpGearRing) RIGHT_STICK_CLICK = true;
  });
}

void ControlAdapter::FixedUpdate() {
  // These count fixed steps, not rendered frames. Either refresh path sets the matching counter to
  // 0 on a press, so three fixed updates later it reads 3.
  ++num_frames_since_last_SPRINT_PRESSED;
  ++num_frames_since_last_TOOL_PRESSED;
}

// ---------------------------------------------------------------------------------------------
// The refresh

void ControlAdapter::Update() {
  // While the mod menu or the console is open nothing is refreshed, so the snapshot keeps the
  // values it had.
  if (ModManagerDetector::IsModManagerMenuOpen() || ConsoleToggler::consoleEnabled) return;
  const DirectorLogic* director = QM2::director;
  // True picks the mapped path: there is no pad, or handle mode is on and no opening menu is up.
  // With a pad, handle mode on and the opening menu showing, it is false and the touch path runs.
  // _Pulses reads the same flag to decide whether short taps count.
  _taps_count = !(vc && ((director && director->current_opening_menu) || !TestMgr::bHandleMode));
  // While the pad layout editor is open the keys work it (cancel leaves it) and reach neither the
  // game nor the options page under it, also in the frame they leave it.
  const bool pad_editor = vc && vc->visualChanger.OnSet();
  // This reads the player and the devices directly, so it can run before the refresh. It may close
  // the editor, which is why pad_editor was sampled beforehand and is not asked for again below.
  if (pad_editor) _WorkPadEditorByKeys();
  if (_taps_count)
    _RefreshMapped();
  else
    _RefreshTouch();
  // Silencing has to follow the refresh, which would otherwise write the flags again.
  if (pad_editor)
    SilenceAllInputsThisFrame();
  else if (PanelShownOverTheGame())
    _WorkShownPanelByKeys();
  if (TestMgr::DeveloperBuild()) {
    _DebugTimeAbility();
    _DebugPowers();
    _DebugMasterAbilities();
    _DebugLights();
  }
}

// Without a pad every role reads false, so callers can merge pad buttons into the snapshot with no
// check of their own.
bool ControlAdapter::_Pad(int role, int state) const {
  return vc && vc->GetButtonState(static_cast<KeyRole>(role), static_cast<ButtonState>(state));
}

// Needs a non-null vc; Update guarantees it by coming here only when _taps_count is false.
void ControlAdapter::_RefreshTouch() {
  using R = KeyRole;
  constexpr int P = static_cast<int>(ButtonState::Pressed), H = static_cast<int>(ButtonState::Held);
  auto pad = [this](R r, int s) { return _Pad(static_cast<int>(r), s); };
  const eng::InputDevices& dev = _input->devices();

  JUMP_PRESSED = pad(R::JUMP, P);
  JUMP_HELD = pad(R::JUMP, H);
  TOOL_PRESSED = pad(R::TOOL, P);
  TOOL_HELD = pad(R::TOOL, H);
  ALT_TOOL_PRESSED = pad(R::ALT_TOOL, P);
  ALT_TOOL_HELD = pad(R::ALT_TOOL, H);
  // At the desk the keyboard map's confirm and cancel count too: the title's options page reads
  // this snapshot while the opening menu runs.
  const bool desk = TestMgr::bHandleMode && player;
  // In this path desk can be true only while the opening menu is up, because handle mode otherwise
  // sends Update to _RefreshMapped.
  CONFIRM_PRESSED =
      pad(R::CONFIRM, P) || dev.GetKeyDown(eng::Key::Return) || (desk && player->GetButtonDown("ConfirmTalk"));
  CANCEL_PRESSED = pad(R::CANCEL, P) || (desk && player->GetButtonDown("CancelBack"));
  MOUSE_CLICK = dev.GetMouseButtonDown(eng::MouseButton::Left);
  // And the move keys (W and S) step the options as the arrows do.
  const float vertical = desk && player->GetButtonDown("Move Vertically") ? player->GetAxis("Move Vertically") : 0.f;
  // vertical is non-zero only in the frame the move action goes down, so a held W or S steps the
  // options once and does not run through them.
  OPTIONS_MENU_DOWN = pad(R::OPTIONS_MENU_DOWN, P) || dev.GetKeyDown(eng::Key::DownArrow) || vertical < 0;
  OPTIONS_MENU_UP = pad(R::OPTIONS_MENU_UP, P) || dev.GetKeyDown(eng::Key::UpArrow) || vertical > 0;

  ATTACK_PRESSED = pad(R::ATTACK, P);
  // SilenceAllInputsThisFrame sets attackSilencing, so a button held through a silenced frame does
  // not go on reading as held. A fresh press lifts it, and does so before ATTACK_HELD is worked
  // out, so the new press reads as pressed and held in the same frame.
  if (attackSilencing && ATTACK_PRESSED) attackSilencing = false;
  ATTACK_HELD = pad(R::ATTACK, H) && !attackSilencing;

  NEXT_ITEM = pad(R::NEXT_ITEM, P);
  PREV_ITEM = pad(R::PREV_ITEM, P);
  GRAB_PRESSED = pad(R::GRAB, P);
  GRAB_HELD = pad(R::GRAB, H);
  FLARE_PRESSED = pad(R::FLARE, P);
  CROUCH_PRESSED = pad(R::CROUCH, P);
  CROUCH_HELD = pad(R::CROUCH, H);

  SKIP_PRESSED = pad(R::SKIP, P);
  if (SKIP_PRESSED) vc->SkipIntro();

  WHEEL_PRESSED = pad(R::WHEEL, P);
  CAM_PRESSED = pad(R::CAM, P);
  WALK_PRESSED = pad(R::WALK, P);
  SPRINT_PRESSED = pad(R::SPRINT, P);
  SPRINT_HELD = pad(R::SPRINT, H);

  if (SPRINT_PRESSED) num_frames_since_last_SPRINT_PRESSED = 0;
  if (TOOL_PRESSED) num_frames_since_last_TOOL_PRESSED = 0;

  const int long_press = QM2::save_file ? QM2::save_file->longPressInteractionType : 0;
  // Only type 1 makes sprint a toggle: the first press turns bSprintMode on, the next turns it
  // off. With another type, or no save file (taken as 0), the mode is cleared on each refresh, so
  // changing the option also drops a sprint left on.
  if (long_press != 1) {
    bSprintMode = false;
    vc->SwapSprintType(false);
  }
  if (SPRINT_PRESSED && long_press == 1) {
    bSprintMode = !bSprintMode;
    vc->SwapSprintType(bSprintMode);
  }

  START_PRESSED = pad(R::START, P);
  SELECT_PRESSED = pad(R::SELECT, P);

  const eng::Vec2 stick = vc->GetStickValue(Stick::Left);
  // Map mode keeps the stick's direction but gives it length 1: (0.3, 0.4) has length 0.5 and
  // becomes (0.6, 0.8). The test on len avoids dividing by zero at rest. Outside map mode one axis
  // wins and the other is 0: the same stick lies at about 53 degrees, so it counts as sideways and
  // gives LEFT_RIGHT_AXIS 1.
  if (isInMapMode) {
    const float len = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    LEFT_RIGHT_AXIS = len > 0 ? stick.x / len : 0.f;
    UP_DOWN_AXIS = len > 0 ? stick.y / len : 0.f;
  } else if (IsInputVertical()) {
    // A deflection up to 0.2 counts as none; past that the axis is full at once, so y = 0.3 gives
    // 1.
    UP_DOWN_AXIS = std::fabs(stick.y) > 0.2f ? Sign(stick.y) : 0.f;
    LEFT_RIGHT_AXIS = 0;
  } else {
    LEFT_RIGHT_AXIS = std::fabs(stick.x) > 0.2f ? Sign(stick.x) : 0.f;
    UP_DOWN_AXIS = 0;
  }

  // The click is raised as the stick is let go, so the tool axes take the last stick value for it
  // and not the current one.
  const eng::Vec2 tool =
      RIGHT_STICK_CLICK ? vc->GetLastStickValue(Stick::Right) : vc->GetStickValue(Stick::Right);
  TOOL_AXIS_LR = tool.x;
  TOOL_AXIS_UD = -tool.y;

  // This matters for map mode, as the other branches already yield -1, 0 or 1. A normalised (0.95,
  // 0.31) becomes (1, 0.31).
  LEFT_RIGHT_AXIS = Snap(LEFT_RIGHT_AXIS);
  UP_DOWN_AXIS = Snap(UP_DOWN_AXIS);

  DPAD_L_PRESSED = pad(R::DPAD_L, P);
  DPAD_L_HELD = pad(R::DPAD_L, H);
  DPAD_R_PRESSED = pad(R::DPAD_R, P);
  DPAD_R_HELD = pad(R::DPAD_R, H);
  DPAD_U_PRESSED = pad(R::DPAD_U, P);
  DPAD_U_HELD = pad(R::DPAD_U, H);
  DPAD_D_PRESSED = pad(R::DPAD_D, P);
  DPAD_D_HELD = pad(R::DPAD_D, H);
  COOK_UP_PRESSED = pad(R::COOK_UP, P);
  COOK_LEFT_PRESSED = pad(R::COOK_LEFT, P);
  COOK_RIGHT_PRESSED = pad(R::COOK_RIGHT, P);
  COOK_DOWN_PRESSED = pad(R::COOK_DOWN, P);

  _CommonSteps();

  // The limit comes after _CommonSteps so that it also holds the full values a held d-pad writes
  // there: walking left on the d-pad gives -0.8, not -1.
  if (walkMode) {
    LEFT_RIGHT_AXIS = std::clamp(LEFT_RIGHT_AXIS, -0.8f, 0.8f);
    UP_DOWN_AXIS = std::clamp(UP_DOWN_AXIS, -0.8f, 0.8f);
  }

  // A click raised by the stick callbacks lives through two refreshes. The first marks it consumed
  // and leaves it up for readers; the second still uses it for the tool axes above, then clears it
  // together with showUpGearRing.
  if (RIGHT_STICK_CLICK && hasRightStickClickConsumed) {
    showUpGearRing = false;
    hasRightStickClickConsumed = false;
    RIGHT_STICK_CLICK = false;
  } else if (RIGHT_STICK_CLICK) {
    hasRightStickClickConsumed = true;
  }

  MAP_PRESSED = pad(R::MAP, P);
}

// Reads the mapped actions of the player and adds a few pad buttons where there is a pad. It
// relies on Awake having set player and _input, but works with vc null.
void ControlAdapter::_RefreshMapped() {
  using R = KeyRole;
  constexpr int P = static_cast<int>(ButtonState::Pressed);
  auto pad = [this](R r) { return _Pad(static_cast<int>(r), P); };
  const eng::InputPlayer& p = *player;
  const eng::InputDevices& dev = _input->devices();

  if (TestMgr::bShowGM)
    for (const eng::InputAction* a : p.GetButtonDownActions()) eng::Log::Info("点击" + a->name);

  JUMP_PRESSED = p.GetButtonDown("Jump");
  JUMP_HELD = p.GetButton("Jump");
  TOOL_PRESSED = p.GetButtonDown("Tool");
  TOOL_HELD = p.GetButton("Tool");
  SKIP_PRESSED = pad(R::SKIP);
  // vc needs no check here, since _Pad cannot return true without one.
  if (SKIP_PRESSED) vc->SkipIntro();
  ALT_TOOL_PRESSED = p.GetButtonDown("Alt Tool");
  ALT_TOOL_HELD = p.GetButton("Alt Tool");
  CONFIRM_PRESSED = p.GetButtonDown("ConfirmTalk") || dev.GetKeyDown(eng::Key::Return);
  CANCEL_PRESSED = p.GetButtonDown("CancelBack") || dev.GetKeyDown(eng::Key::Escape) || pad(R::CANCEL);
  OPTIONS_MENU_DOWN = dev.GetKeyDown(eng::Key::DownArrow);
  OPTIONS_MENU_UP = dev.GetKeyDown(eng::Key::UpArrow);
  ATTACK_PRESSED = p.GetButtonDown("Attack");
  ATTACK_HELD = p.GetButton("Attack");
  NEXT_ITEM = p.GetButtonDown("NextItem");
  PREV_ITEM = p.GetButtonDown("PrevItem");
  GRAB_PRESSED = p.GetButtonDown("Grab");
  GRAB_HELD = p.GetButton("Grab");
  CROUCH_PRESSED = p.GetButtonDown("Crouch");
  CROUCH_HELD = p.GetButton("Crouch");
  CAM_PRESSED = p.GetButtonDown("Camera");
  SPRINT_PRESSED = p.GetButtonDown("Sprint");
  SPRINT_HELD = p.GetButton("Sprint");

  if (SPRINT_PRESSED) num_frames_since_last_SPRINT_PRESSED = 0;
  if (TOOL_PRESSED) num_frames_since_last_TOOL_PRESSED = 0;

  START_PRESSED = p.GetButtonDown("Inventory") || pad(R::START);
  SELECT_PRESSED = p.GetButtonDown("Options") || pad(R::SELECT);

  LEFT_RIGHT_AXIS = Snap(p.GetAxis("Move Horizontally"));
  UP_DOWN_AXIS = Snap(p.GetAxis("Move Vertically"));
  TOOL_AXIS_LR = p.GetAxis("ToolQuickSelectX");
  TOOL_AXIS_UD = p.GetAxis("ToolQuickSelectY");
  // Read afresh on each refresh, so the click lasts one frame here and needs none of the consumed
  // bookkeeping of the touch path.
  RIGHT_STICK_CLICK = p.GetButtonDown("Tool Quick Set");

  DPAD_U_PRESSED = p.GetButtonDown("DpadUp");
  DPAD_U_HELD = p.GetButton("DpadUp");
  DPAD_D_PRESSED = p.GetButtonDown("DpadDown");
  DPAD_D_HELD = p.GetButton("DpadDown");
  DPAD_L_PRESSED = p.GetButtonDown("DpadLeft");
  DPAD_L_HELD = p.GetButton("DpadLeft");
  DPAD_R_PRESSED = p.GetButtonDown("DpadRight");
  DPAD_R_HELD = p.GetButton("DpadRight");
  // The cooking directions copy the d-pad presses, so they must come after the d-pad has been
  // read.
  COOK_UP_PRESSED = DPAD_U_PRESSED;
  COOK_LEFT_PRESSED = DPAD_L_PRESSED;
  COOK_RIGHT_PRESSED = DPAD_R_PRESSED;
  COOK_DOWN_PRESSED = DPAD_D_PRESSED;
  MAP_PRESSED = p.GetButtonDown("Map") || pad(R::MAP);

  // This sits between the reads, which would undo it, and _CommonSteps, which derives the pulses,
  // DPAD_HAS_INPUT and the d-pad's axis values from what is left.
  const bool silenced = _SilenceKeysAsThePad();
  _CommonSteps();

  // The GearRing actions come straight from the player and not from the snapshot, so clearing the
  // flags does not stop them; hence the separate test.
  if (!silenced)
    for (int n = 1; n <= 8; ++n)
      if (p.GetButtonDown("GearRing" + std::to_string(n))) _NumberPressed_ToolSet(n, true);

  const DirectorLogic* director = QM2::director;
  const bool cooking = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING);
  // Cycling needs a director that allows pausing and is not directing, a game that is not paused,
  // and no cooking. If both buttons go down together, NEXT_ITEM decides the direction.
  if ((NEXT_ITEM || PREV_ITEM) && !QM2::game_paused && !(director && director->is_directing) && !cooking &&
      director && director->player_can_pause)
    _CycleNextItem(NEXT_ITEM);

  // The request stays set over as many refreshes as _PerformNumPadEquip needs to return true.
  // RIGHT_STICK_CLICK is raised last, after the read and the silencing above, so it holds until
  // the next refresh overwrites it.
  if (_INTENT_SET_TOOL_BY_NUM) {
    _NumberPressed_ToolSet(_TOOL_SET_BY_NUMS_lead_entry, false);
    if (_PerformNumPadEquip()) {
      _NumberPressed_ToolSet(_TOOL_SET_BY_NUMS_lead_entry, true);
      _INTENT_SET_TOOL_BY_NUM = false;
      RIGHT_STICK_CLICK = true;
    }
  }
}

void ControlAdapter::_WorkPadEditorByKeys() {
  VirtualController::PadKeys k;
  if (!player || !_input) return;
  const eng::InputPlayer& p = *player;
  const eng::InputDevices& dev = _input->devices();
  // Actions the input service does not know count as not pressed and are never asked of the
  // player.
  auto down = [&](const char* action) { return _input->FindAction(action) && p.GetButtonDown(action); };
  // The axis counts only in the frame its action goes down, so a held key moves the editor one
  // step.
  auto axis = [&](const char* action) { return down(action) ? p.GetAxis(action) : 0.f; };
  k.cancel = down("CancelBack") || down("UICancel") || dev.GetKeyDown(eng::Key::Escape);
  k.confirm = down("ConfirmTalk") || down("UISubmit") || dev.GetKeyDown(eng::Key::Return);
  k.up = down("DpadUp") || axis("Move Vertically") > 0;
  k.down = down("DpadDown") || axis("Move Vertically") < 0;
  k.left = down("DpadLeft") || axis("Move Horizontally") < 0;
  k.right = down("DpadRight") || axis("Move Horizontally") > 0;
  vc->PadEditorKeys(k);
}

void ControlAdapter::_WorkShownPanelByKeys() {
  // The snapshot must be used before it is silenced below. Confirm wins over cancel if both are
  // pressed, and either one comes before a left or right choice. Left and right together cancel
  // out.
  if (CONFIRM_PRESSED || CANCEL_PRESSED)
    PressShownPanelButton(CONFIRM_PRESSED);
  else if (MenuLeft() != MenuRight())
    ChooseOnShownPanel(MenuRight());
  SilenceAllInputsThisFrame();
  // SilenceAllInputsThisFrame leaves axes, pulses and taps alone, so they are cleared here to keep
  // a direction from reaching the game under the panel. The pulse timing is kept, so a held
  // direction goes on counting.
  LEFT_RIGHT_AXIS = UP_DOWN_AXIS = TOOL_AXIS_LR = TOOL_AXIS_UD = 0;
  PULSE_UP = PULSE_DOWN = PULSE_LEFT = PULSE_RIGHT = PULSE_HAS_INPUT = false;
  TAP_UP = TAP_DOWN = TAP_LEFT = TAP_RIGHT = false;
  _axis_up_press = false;
}

// Applies the pad's two silence switches to the keys. The result tells only whether buttons are
// silenced; it is false when just the directions are.
bool ControlAdapter::_SilenceKeysAsThePad() {
  if (!vc) return false;
  if (vc->SilenceVirtualButtons) {
    const DirectorLogic* director = QM2::director;
    const bool guided_options = director && director->IsGuiding() && QM2::game_paused;
    // Saved before the flags are cleared, so that confirm and cancel can be put back while the
    // director is guiding and the game is paused.
    const bool confirm = CONFIRM_PRESSED, cancel = CANCEL_PRESSED;
    JUMP_PRESSED = JUMP_HELD = TOOL_PRESSED = TOOL_HELD = ALT_TOOL_PRESSED = ALT_TOOL_HELD = false;
    CONFIRM_PRESSED = CANCEL_PRESSED = OPTIONS_MENU_DOWN = OPTIONS_MENU_UP = false;
    ATTACK_PRESSED = ATTACK_HELD = NEXT_ITEM = PREV_ITEM = GRAB_PRESSED = GRAB_HELD = false;
    CROUCH_PRESSED = CROUCH_HELD = CAM_PRESSED = SPRINT_PRESSED = SPRINT_HELD = false;
    START_PRESSED = SELECT_PRESSED = MAP_PRESSED = SKIP_PRESSED = RIGHT_STICK_CLICK = false;
    COOK_UP_PRESSED = COOK_LEFT_PRESSED = COOK_RIGHT_PRESSED = COOK_DOWN_PRESSED = false;
    DPAD_U_PRESSED = DPAD_D_PRESSED = DPAD_L_PRESSED = DPAD_R_PRESSED = false;
    DPAD_U_HELD = DPAD_D_HELD = DPAD_L_HELD = DPAD_R_HELD = false;
    if (guided_options) {
      CONFIRM_PRESSED = confirm;
      CANCEL_PRESSED = cancel;
    }
  }
  if (vc->SilenceDirectionInput) {
    LEFT_RIGHT_AXIS = UP_DOWN_AXIS = TOOL_AXIS_LR = TOOL_AXIS_UD = 0;
    // The d-pad has to go along with the axes, or _CommonSteps would turn a held d-pad back into a
    // full axis value.
    DPAD_U_PRESSED = DPAD_D_PRESSED = DPAD_L_PRESSED = DPAD_R_PRESSED = false;
    DPAD_U_HELD = DPAD_D_HELD = DPAD_L_HELD = DPAD_R_HELD = false;
  }
  return vc->SilenceVirtualButtons;
}

void ControlAdapter::_CommonSteps() {
  DPAD_HAS_INPUT = DPAD_U_PRESSED || DPAD_D_PRESSED || DPAD_L_PRESSED || DPAD_R_PRESSED || DPAD_U_HELD ||
                   DPAD_D_HELD || DPAD_L_HELD || DPAD_R_HELD;
  // Pulses are made from the axes as the stick or keys gave them. The d-pad overwrites the axes
  // only afterwards, so holding it alone sets an axis to 1 or -1 but makes no pulse. When opposite
  // directions are held, right beats left and down beats up.
  _Pulses();
  if (DPAD_L_HELD) LEFT_RIGHT_AXIS = -1;
  if (DPAD_R_HELD) LEFT_RIGHT_AXIS = 1;
  if (DPAD_U_HELD) UP_DOWN_AXIS = 1;
  if (DPAD_D_HELD) UP_DOWN_AXIS = -1;
}

// Turns a held direction into single repeats, at most one per refresh. Output flags are cleared
// first and so last one refresh; the timing, the last direction and the state of the current push
// carry over between calls.
void ControlAdapter::_Pulses() {
  PULSE_UP = PULSE_DOWN = PULSE_LEFT = PULSE_RIGHT = PULSE_HAS_INPUT = false;
  TAP_UP = TAP_DOWN = TAP_LEFT = TAP_RIGHT = false;
  _axis_up_press = false;
  const bool dpad_up = DPAD_U_PRESSED || DPAD_U_HELD;
  // Both axes must be below 0.75 to count as let go; exactly 0.75 is still a push.
  if (IsControlStickDeadZone(0.75f, true)) {
    // Let go before its first pulse, and not consumed meanwhile: a key's short tap counts once.
    if (_taps_count && _tap_pending) {
      TAP_UP = _prev_pulse_dir == DIRECTION::UP;
      TAP_DOWN = _prev_pulse_dir == DIRECTION::DOWN;
      TAP_LEFT = _prev_pulse_dir == DIRECTION::LEFT;
      TAP_RIGHT = _prev_pulse_dir == DIRECTION::RIGHT;
    }
    // A tap up gives the single up press only if this push has not given it yet and the d-pad's up
    // took no part in it.
    _axis_up_press = TAP_UP && !_axis_up_given && !_dpad_up_in_push && !dpad_up;
    _axis_up_given = _dpad_up_in_push = false;
    _at_rest = true;
    // Must come after the taps are worked out, because it wipes _prev_pulse_dir and _tap_pending.
    ResetPulseChecking();
    return;
  }
  // Only leaving rest sets this. If ResetPulseChecking runs during a push, the rest of that push
  // gives no tap when it ends.
  if (_at_rest) _tap_pending = true;  // a press from rest
  _at_rest = false;
  DIRECTION dir;
  // A tie goes to the vertical axis: (0.8, 0.8) reads as up.
  if (std::fabs(LEFT_RIGHT_AXIS) > std::fabs(UP_DOWN_AXIS))
    dir = LEFT_RIGHT_AXIS > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
  else
    dir = UP_DOWN_AXIS > 0 ? DIRECTION::UP : DIRECTION::DOWN;
  // Turning away from up ends the up push, so coming back to up can give a new press without
  // passing through rest.
  if (dir != DIRECTION::UP)
    _axis_up_given = _dpad_up_in_push = false;
  else if (dpad_up)
    _dpad_up_in_push = true;
  float delay = 0.05f;
  if (dir == _prev_pulse_dir) {
    // Unscaled time lets the repeats run on while the game's time scale is zero.
    _pulse_time_held += eng::Engine::Get().time().unscaledDeltaTime;
    // The first pulse waits 0.05 s, the next three 0.25 s each, later ones 0.1 s. A steady hold
    // therefore pulses just past 0.05, 0.30, 0.55, 0.80, 0.90 and 1.00 s.
    delay = _consecutive_pulses == 0 ? 0.05f : (_consecutive_pulses <= 3 ? 0.25f : 0.1f);
  } else {
    // A new direction starts from zero time, so it cannot pulse in its first refresh.
    _prev_pulse_dir = dir;
    _pulse_time_held = 0;
    _consecutive_pulses = 0;
  }
  if (_pulse_time_held - delay > std::numeric_limits<float>::denorm_min()) {
    switch (dir) {
      case DIRECTION::RIGHT:
        PULSE_RIGHT = true;
        break;
      case DIRECTION::LEFT:
        PULSE_LEFT = true;
        break;
      case DIRECTION::UP:
        PULSE_UP = true;
        break;
      default:
        PULSE_DOWN = true;
        break;
    }
    ++_consecutive_pulses;
    // Taking off the delay, and not setting the time to zero, carries the overshoot into the next
    // wait, so the frame length does not stretch the rhythm.
    _pulse_time_held -= delay;
    // Once a push has pulsed, letting go no longer counts as a tap.
    _tap_pending = false;
  }
  // The push up gives its one press with its first pulse (a held push's later pulses, or a push
  // the d-pad's up already pressed, give none).
  if (PULSE_UP && !_axis_up_given) {
    _axis_up_press = !_dpad_up_in_push;
    _axis_up_given = true;
  }
  PULSE_HAS_INPUT = PULSE_UP || PULSE_DOWN || PULSE_LEFT || PULSE_RIGHT;
}

// ---------------------------------------------------------------------------------------------
// Queries and commands

bool ControlAdapter::IsControlStickDeadZone(float cut_off, bool left_stick) const {
  if (left_stick) return std::fabs(UP_DOWN_AXIS) < cut_off && std::fabs(LEFT_RIGHT_AXIS) < cut_off;
  return std::fabs(TOOL_AXIS_UD) < cut_off && std::fabs(TOOL_AXIS_LR) < cut_off;
}

// Tests one axis alone, so a stick pushed fully sideways is still in the dead zone for up and
// down.
bool ControlAdapter::IsControlStickDeadZoneAxis(float cut_off, bool left_stick, bool left_right_axis) const {
  const float axis = left_stick ? (left_right_axis ? LEFT_RIGHT_AXIS : UP_DOWN_AXIS)
                                : (left_right_axis ? TOOL_AXIS_LR : TOOL_AXIS_UD);
  return std::fabs(axis) < cut_off;
}

bool ControlAdapter::IsInputVertical() const {
  if (!vc) return false;
  const eng::Vec2 v = vc->GetStickValue(Stick::Left);
  // In double, so that a stick at 60 degrees (the nearest floats) reads exactly 60.
  const float angle =
      static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * kRad2DegD);
  // Up and down each own the 60 degrees around the vertical, edges included; everything else is
  // sideways. A stick at (0.5, 0.8) lies at about 58 degrees and is still sideways. At rest the
  // angle is 0, so the answer is false.
  if (angle > -60 && angle < 60) return false;
  if (angle < -120 || angle > 120) return false;
  return true;
}

void ControlAdapter::ResetPulseChecking() {
  _tap_pending = false;
  _consecutive_pulses = 0;
  _prev_pulse_dir = DIRECTION::NONE;
  _pulse_time_held = 0;
}

// Clears button flags until the next refresh writes them again. Axes and pulses stay as they are;
// callers that need them gone clear them as well.
void ControlAdapter::SilenceAllInputsThisFrame() {
  NEXT_ITEM = PREV_ITEM = SKIP_PRESSED = WHEEL_PRESSED = false;
  JUMP_PRESSED = JUMP_HELD = CONFIRM_PRESSED = CANCEL_PRESSED = false;
  OPTIONS_MENU_DOWN = OPTIONS_MENU_UP = MOUSE_CLICK = false;
  ATTACK_PRESSED = ATTACK_HELD = TOOL_PRESSED = TOOL_HELD = ALT_TOOL_PRESSED = ALT_TOOL_HELD = false;
  START_PRESSED = SELECT_PRESSED = false;
  DPAD_U_PRESSED = DPAD_D_PRESSED = DPAD_L_PRESSED = DPAD_R_PRESSED = false;
  DPAD_U_HELD = DPAD_D_HELD = DPAD_L_HELD = DPAD_R_HELD = DPAD_HAS_INPUT = false;
  SPRINT_HELD = SPRINT_PRESSED = CAM_PRESSED = false;
  CROUCH_PRESSED = CROUCH_HELD = GRAB_PRESSED = GRAB_HELD = false;
  if (vc) vc->SwapCrouchType(false);
  // Outlasts this frame: in the touch path ATTACK_HELD stays false until attack is pressed anew.
  attackSilencing = true;
}

void ControlAdapter::SilenceAndResetAllInputs() {
  if (vc) {
    // Silencing lasts only until the next refresh reads the stick again, so the left stick is
    // first told that its touch has ended.
    if (VirtualStick* left = vc->GetStick(Stick::Left)) {
      left->OnPointerUp();
      left->OnEndDrag();
    }
  }
  SilenceAllInputsThisFrame();
  ResetPulseChecking();
  ResetMouse();
}

// Asks the player and the mouse directly, so silencing the snapshot has no effect on it. Codes
// without a case, 3 among them, give false.
bool ControlAdapter::OneTimeButtonCheck(int check_num) const {
  switch (check_num) {
    case 0:
      return player->GetButtonDown("UISubmit");
    case 1:
      return player->GetButtonDown("UICancel");
    case 2:
      return _input->devices().GetMouseButtonDown(eng::MouseButton::Left);
    case 4:
      return player->GetAnyButtonDown();
    default:
      return false;
  }
}

bool ControlAdapter::InputGetKey(eng::Key key) const { return _input->devices().GetKey(key); }
bool ControlAdapter::InputGetKeyDown(eng::Key key) const { return _input->devices().GetKeyDown(key); }

// Reads the on-screen pad alone: a held key does not count, and without a pad the answer is false.
bool ControlAdapter::DEPREC_confirm_held_ultra() const {
  return _Pad(static_cast<int>(KeyRole::CONFIRM), static_cast<int>(ButtonState::Held));
}
bool ControlAdapter::DEPREC_cancel_held_ultra() const {
  return _Pad(static_cast<int>(KeyRole::TOOL), static_cast<int>(ButtonState::Held));
}
