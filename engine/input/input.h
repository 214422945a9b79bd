#pragma once
// The input service: raw devices plus the input map (named actions and axes of player 0, the
// controllers, their bindings, the last active controller, remapping and saved bindings).
//
//   eng::Input& in = engine.Service<eng::Input>();
//   in.devices().PressKey(eng::Key::Space);   // injected by a test or the window
//   engine.Step(dt);                          // the frame start makes it visible
//   in.GetPlayer(0).GetButtonDown("Jump");    // true in this frame only
//
// Everything advances once per frame at the engine's FrameStart hook, before the fixed steps and
// Update: the devices, then any remapping that listens, then the last active controller, then
// which mouse presses the user interface took (SetPointerPressTaker), then the actions. Game code reads the state anywhere in the frame; it stays the same all frame.
// A key or button pressed and let go again between two frames (a short tap on a slow frame) is one
// press: its action goes down and up in that frame, unheld, and its value (an axis) moves for that
// frame.
//
// Data: data/engine/input_elements.json (element names per controller type) and
// data/engine/input_bindings.json (settings, actions, default maps). The user's bindings are
// kept in the preferences under "input_user_data" and loaded when the service is created.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/devices.h"
#include "engine/input/maps.h"
#include "engine/input/signal.h"

namespace eng {

class Engine;
class Input;
class InputMapper;
class RemapScreen;

struct ControllerStatusChangedEventArgs {
  std::string controllerName;
  int controllerId = 0;
  ControllerType controllerType = ControllerType::Joystick;
  Controller* controller = nullptr;
};

// Player 0 of the input map. Action names are the data's ("Jump", "Move Horizontally"); an
// unknown name throws std::invalid_argument ("Unknown input action. Culprit: ...").
class InputPlayer {
 public:
  explicit InputPlayer(Input& input) : input_(input) {}
  int id() const { return 0; }

  // Button state of an action: went down this frame / is down / went up this frame. An axis
  // action counts as down while its value is beyond the button threshold either way.
  bool GetButtonDown(std::string_view action) const;
  bool GetButton(std::string_view action) const;
  bool GetButtonUp(std::string_view action) const;
  // Value in [-1, 1]: the strongest positive input minus the strongest negative one.
  float GetAxis(std::string_view action) const;
  float GetAxisPrev(std::string_view action) const;  // the value of the frame before
  bool GetButtonDown(int actionId) const;
  bool GetButton(int actionId) const;
  bool GetButtonUp(int actionId) const;
  float GetAxis(int actionId) const;

  // Any action went down, or any button of the player's controllers went down, this frame.
  bool GetAnyButtonDown() const;
  bool GetAnyButton() const;
  // Actions that went down this frame, in the data's order.
  std::vector<const InputAction*> GetButtonDownActions() const;

  // ---- controllers ----
  Controller& keyboard() const;
  Controller& mouse() const;
  const std::vector<Controller*>& joysticks() const { return joysticks_; }
  // Keyboard, mouse, then the joysticks.
  std::vector<Controller*> controllers() const;
  bool ContainsController(const Controller& c) const;
  // Assigns a joystick to this player (there is one player, so taking it from the others is
  // implied). Keyboard and mouse always belong to player 0.
  void AddController(Controller& joystick, bool removeFromOtherPlayers = true);
  void RemoveController(Controller& joystick);

  // The connected, enabled controller of the player that was active last (a button went down, an
  // axis crossed the threshold, the pointer moved or scrolled); nullptr when none has been.
  Controller* GetLastActiveController() const;
  Controller* GetLastActiveController(ControllerType type) const;

  // First binding of the action among the controller's maps (enabled maps only when
  // skipDisabledMaps), in map order; nullptr when none.
  const ActionElementMap* GetFirstElementMapWithAction(const Controller& c, std::string_view action,
                                                       bool skipDisabledMaps = true) const;
  std::vector<const ActionElementMap*> ElementMapsWithAction(const Controller& c, std::string_view action,
                                                             bool skipDisabledMaps = true) const;
  // Turns maps of every controller of the type on or off by category (and layout when given).
  void SetMapsEnabled(bool on, ControllerType type, std::string_view category, std::string_view layout = "");

 private:
  friend class Input;
  struct ActionState {
    float value = 0, prev_value = 0;
    bool held = false, down = false, up = false;
  };
  const ActionState& State(std::string_view action) const;
  const ActionState& StateById(int actionId) const;
  Input& input_;
  std::vector<ActionState> states_;
  std::vector<Controller*> joysticks_;
  bool any_button_down_ = false;
};

class Input {
 public:
  explicit Input(Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  Engine& engine() const { return engine_; }
  InputDevices& devices() { return devices_; }
  const InputDevices& devices() const { return devices_; }
  // Player 0; any other id throws std::out_of_range.
  InputPlayer& GetPlayer(int id);

  const InputSettings& settings() const { return settings_; }
  const ElementTable& elements() const { return elements_; }
  const std::vector<InputAction>& actions() const { return actions_; }
  const InputAction* FindAction(std::string_view name) const;
  const InputAction& GetAction(std::string_view name) const;  // throws for an unknown name
  const InputAction* GetActionById(int id) const;

  Controller& keyboard() { return *keyboard_; }
  Controller& mouse() { return *mouse_; }
  // Every joystick seen since start, connected or not, in order of first connection.
  const std::vector<Controller*>& joysticks() const { return joystick_list_; }
  Controller* FindJoystick(int pad) const;

  // Raised when a pad connects or disconnects (at once, from the device injection).
  Signal<const ControllerStatusChangedEventArgs&> ControllerConnectedEvent;
  Signal<const ControllerStatusChangedEventArgs&> ControllerDisconnectedEvent;

  // The remapping screen of the package (headless: it holds the state and the events).
  RemapScreen& remapScreen() { return *remap_screen_; }

  // ---- saved bindings ----
  static constexpr const char* kUserDataKey = "input_user_data";
  // Writes the bindings of the keyboard, the mouse and every pad hardware seen to the preferences
  // and saves them; false (logged) when the preferences could not be written.
  bool SaveUserData();
  // Reads the bindings saved in the preferences. Nothing saved: true, defaults stay. A bad text is
  // logged, changes nothing (the stored text stays as it is) and answers false.
  bool LoadUserData();
  std::string UserDataJson() const;
  // Applies a saved-bindings text; throws std::runtime_error on bad data (nothing applied then).
  void ApplyUserDataJson(std::string_view text);

  // ---- pointer presses the user interface takes ----
  // Answers whether the user interface takes a press of the pointer at a screen point (a control
  // or a panel under it); the event system installs it. A mouse button that goes down where it
  // answers true reaches no binding: its actions neither go down nor are held until the button is
  // let go, so a click on a button is no attack. Empty: every press reaches the bindings.
  void SetPointerPressTaker(std::function<bool(Vec2 screen)> taker) { press_taker_ = std::move(taker); }
  // The button's press went to the user interface (from the frame it went down until it is let go).
  bool MouseButtonTaken(MouseButton b) const { return mouse_taken_[static_cast<size_t>(b)]; }

  // The frame start (run by the engine's FrameStart hook).
  void BeginFrame();

 private:
  friend class InputPlayer;
  friend class InputMapper;
  friend class Controller;
  void OnPadStatus(int pad, bool connected);
  void BuildMaps(Controller& c);
  void InstallMaps(Controller& c, const std::vector<MapTemplate>& templates);
  void UpdateActivity();
  void UpdateTakenPresses();
  void UpdateActions();
  size_t ActionIndex(int actionId) const;

  Engine& engine_;
  InputDevices devices_;
  ElementTable elements_;
  InputSettings settings_;
  std::vector<InputAction> actions_;
  std::unordered_map<std::string, size_t> action_by_name_;
  std::unordered_map<int, size_t> action_by_id_;
  std::vector<MapTemplate> default_maps_;
  std::map<std::string, std::vector<MapTemplate>> saved_pad_maps_;  // by hardware identifier
  std::unique_ptr<Controller> keyboard_, mouse_;
  std::map<int, std::unique_ptr<Controller>> joysticks_;
  std::vector<Controller*> joystick_list_;
  std::unique_ptr<InputPlayer> player_;
  std::vector<InputMapper*> mappers_;
  std::unique_ptr<RemapScreen> remap_screen_;
  std::function<bool(Vec2)> press_taker_;
  std::array<bool, static_cast<size_t>(MouseButton::Count)> mouse_taken_{};
  uint64_t activity_counter_ = 0;
  int next_map_id_ = 1;
  int next_element_map_id_ = 1;
  int hook_ = 0;
};

}  // namespace eng
