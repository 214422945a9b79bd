#pragma once
// The on-screen touch controller: its buttons grouped by the game role they play (KeyRole) and its
// two sticks. The input snapshot (ControlAdapter) creates it when it starts and polls it every
// frame; tests press its buttons and drag its sticks as a finger would.
//
// Each role holds one button; the pad layout's unit positions of the buttons are scene data (the
// tool button, the crossbow's aim origin, sits bottom right). The controller's look (icons and
// layouts) is not drawn yet: the icon requests are kept as state.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "port/virtual_button.h"
#include "port/virtual_pad_setter.h"
#include "port/virtual_stick.h"

// The role of an on-screen button; the value indexes the button list.
enum class KeyRole : int {
  JUMP = 0,
  CONFIRM = 1,
  CANCEL = 2,
  OPTIONS_MENU_DOWN = 3,
  OPTIONS_MENU_UP = 4,
  ATTACK = 5,
  TOOL = 6,
  ALT_TOOL = 7,
  START = 8,
  SELECT = 9,
  DPAD_U = 10,
  DPAD_D = 11,
  DPAD_L = 12,
  DPAD_R = 13,
  SPRINT = 14,
  CAM = 15,
  CROUCH = 16,
  GRAB = 17,
  NEXT_ITEM = 18,
  PREV_ITEM = 19,
  UP_PRESSED = 20,
  MAP = 21,
  FLARE = 22,
  WALK = 23,
  SKIP = 24,
  WHEEL = 25,
  COOK_UP = 26,
  COOK_LEFT = 27,
  COOK_RIGHT = 28,
  COOK_DOWN = 29,
  NONE = 30,
};

// The icons game code asks the confirm and grab buttons to show (the highest raised request wins).
enum class ConfirmButtonType : int {
  Default,
  Talk,
  Interact,
  Save,
  Confirm,
  Grab,
  SpeedUp,
  Aceess,
  AttackOn
};
enum class GrabButtonType : int { Talk, Door, Grab, Grate, FlameAttack };
// The cancel button's icon: the usual one, the cancel cross while a tool is out, back, wake up.
enum class CancelButtonType : int { Default, Cancel, Back, WakeUp };
// The icons game code asks the tool button to show (besides a thing's own picture).
enum class ToolButtonType : int { Default, RollBack };
// The arrangements of on-screen controls.
enum class ControllerLayout : int {
  TitleScene_A = 0,
  TitleScene_B = 1,
  Credit = 2,
  InGame_A = 3,
  InGame_B = 4,
  Menu = 5,
  Ending_A = 6,
  Ending_B = 7,
  Map = 8,
  Album = 9,
  OpeningScene = 10,
  OptionMenu = 11,
  None = 12,
  CreditSkip = 13,
  Cook = 14,
  GuideFader = 15,
  Handle = 16,
};

// The two sticks: the left one moves, the right one aims tools and holds the tool wheel.
enum class Stick : int { Left = 0, Right = 1, NONE = 2 };

class VirtualController : public eng::Component {
 public:
  static constexpr int kRoles = 31;
  // One button list per role (each holds one button; NONE holds none).
  struct KeyBind {
    std::vector<VirtualButton*> buttons;
  };

  VirtualController();
  ~VirtualController() override;

  // ---- silencing ----
  // While set, every button query answers false.
  bool SilenceVirtualButtons = false;
  // While set, the four d-pad roles answer false and every stick query answers zero.
  bool SilenceDirectionInput = false;

  // ---- buttons ----
  // False while the buttons are silenced, and for the d-pad roles while direction input is;
  // otherwise GetButtonValue.
  bool GetButtonState(KeyRole keyRole, ButtonState state) const;
  // True when a button of the role reports exactly `state` (ignores silencing).
  bool GetButtonValue(KeyRole keyRole, ButtonState state) const;
  // The role's button when it has exactly one, else null.
  VirtualButton* GetVirtualButton(KeyRole keyRole) const;
  // The role's button list (an index outside the list throws std::out_of_range).
  KeyBind& ButtonList(KeyRole keyRole) { return buttonList.at(static_cast<size_t>(keyRole)); }

  // ---- sticks ----
  VirtualStick* GetStick(Stick index) const { return sticks.at(static_cast<size_t>(index)).get(); }
  // The stick's offset over its icon half-size, each axis in [-1, 1]; zero while direction input
  // is silenced.
  eng::Vec2 GetStickValue(Stick index) const;
  // The same for the last drag before release (it stays after the finger lifts).
  eng::Vec2 GetLastStickValue(Stick index) const;
  void SetOnVirtualStickPointerDownCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickPointerUpCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickDragBeginCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickDragEndCallback(Stick index, std::function<void()> callback);
  // While the stick is dragged, moves its drag origin by the last drag offset.
  void RelocateStickInitialPosition(Stick index);

  // ---- look requests ----
  // CROUCH and SPRINT icons: second sprite when true, first when false.
  void SwapCrouchType(bool isCrouching) { crouch_icon_on = isCrouching; }
  void SwapSprintType(bool isSprinting) { sprint_icon_on = isSprinting; }
  bool crouch_icon_on = false;
  bool sprint_icon_on = false;
  // Raises (true) or withdraws (false) one icon request of the confirm button.
  void SetConfirmButtonRequest(bool makeRequest, ConfirmButtonType type) {
    confirmButtonSpriteRequest.at(static_cast<size_t>(type)) = makeRequest;
  }
  // Raises or withdraws one icon request of the grab button.
  void SwapGrabType(bool _isRequest, GrabButtonType _grabButtonType) {
    GrabButtonSpriteRequest.at(static_cast<size_t>(_grabButtonType)) = _isRequest;
  }
  // Raises or withdraws a tool button icon request: an icon kind, or the picture of a thing (id
  // above 0; -1 with an icon kind).
  void SetToolIconRequest(bool makeRequest, ToolButtonType type, int thing_id) {
    const std::pair<ToolButtonType, int> request{type, thing_id};
    auto at = std::find(toolButtonRequests.begin(), toolButtonRequests.end(), request);
    if (makeRequest && at == toolButtonRequests.end()) toolButtonRequests.push_back(request);
    if (!makeRequest && at != toolButtonRequests.end()) toolButtonRequests.erase(at);
  }
  std::vector<std::pair<ToolButtonType, int>> toolButtonRequests;
  // Withdraws every icon request of the tool button.
  void ResetToolButtonRequest() { toolButtonRequests.clear(); }
  // Asks for the cancel button's icon.
  void SetCancelButtonType(CancelButtonType buttonType) { cancel_button_type = buttonType; }
  CancelButtonType cancel_button_type = CancelButtonType::Default;
  std::array<bool, 9> confirmButtonSpriteRequest{};
  // Withdraws every icon request of the confirm button.
  void ResetConfirmButtonRequest() { confirmButtonSpriteRequest.fill(false); }
  std::array<bool, 5> GrabButtonSpriteRequest{};
  // The tool button's icon for a thing id (the equipped thing's picture): one request list with the
  // icon kinds.
  void SetToolIconRequest(bool makeRequest, int thing_id) {
    SetToolIconRequest(makeRequest, ToolButtonType::Default, thing_id);
  }
  // The look changer's record of the room open (its name, set by the room load through
  // SetLevelName).
  struct VisualChanger {
    std::string currentLevel;
    // Pad layout editing is on (SetPadConfig true) and the editor's layout store.
    bool pad_config_editing = false;
    VirtualPadSetter setPadRoot;
    void SetPadConfig(bool onSet) { pad_config_editing = onSet; }
    // Whether to hide the stick while a menu is up: nothing decides it yet.
    void CheckisHidelPadStick() {}
    // end credits: set by the skip button when no intro scene is being skipped (the credits clear it).
    bool shuldEndCredit = false;
  };
  VisualChanger visualChanger;
  void SetLevelName(const std::string& level_name) { visualChanger.currentLevel = level_name; }
  // Withdraws every icon request of the grab button.
  void ResetGrabButtonRequest() { GrabButtonSpriteRequest.fill(false); }
  bool IsFlameAttackActiveInGrabButton() const {
    return GrabButtonSpriteRequest[static_cast<size_t>(GrabButtonType::FlameAttack)];
  }
  // Switches the arrangement of on-screen controls (the previous one is remembered).
  void SetControllerLayout(ControllerLayout layout) {
    previous_layout = controller_layout;
    controller_layout = layout;
  }
  ControllerLayout controller_layout = ControllerLayout::TitleScene_A;
  ControllerLayout previous_layout = ControllerLayout::TitleScene_A;
  // Returns to the arrangement used before the last change.
  void RecoverPreviousLayout() { controller_layout = previous_layout; }
  // The move stick's display type (0 fixed stick, 1 floating stick, 2 pad handle), as the
  // accessibility page last set it.
  int pad_display_type = 0;
  void InformPadConfigChanged(int type) { pad_display_type = type; }
  // Looks for a connected joystick; with none it shows the port manager's alert
  // "未检测到手柄设备连接" (logged). True when one is connected.
  bool CheckHasHandleConnected();
  // Skips the intro lines on show (counted until the look is drawn).
  void SkipIntro() { ++intro_skips; }
  int intro_skips = 0;

  // Advances every button's touch state at each frame start.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<KeyBind> buttonList;
  std::vector<std::unique_ptr<VirtualButton>> owned_buttons_;
  std::array<std::unique_ptr<VirtualStick>, 2> sticks;
  int hook_ = 0;
};
