#pragma once
// The on-screen touch controller as the rest of the game sees it: its buttons grouped by the game
// role they play (KeyRole), its two sticks, and the look (VirtualControlleVisualChanger) that every
// layout and icon request goes to. The input snapshot (ControlAdapter) creates it when it starts
// and polls it every frame; tests press its buttons and drag its sticks as a finger would.
//
// The controller is built from its template, "engine/virtual_controller.json": the buttons with
// their roles and places, the sticks, the layout sets, the icon lists and the pad editor's units.
// A controller made where the data folder has no template logs "JUV_VirtualInput : No input
// source." and destroys its own object (and its canvas) as it wakes: its maker finds it destroyed.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "port/virtual_button.h"
#include "port/virtual_controlle_visual_changer.h"
#include "port/virtual_controller_types.h"
#include "port/virtual_pad_setter.h"
#include "port/virtual_stick.h"

namespace eng {
class Slider;
}
class SlidePanel;
class SprintGestureCapture;
class SlideToTriggerManager;
class FullScreenClickHandler;
struct TouchPoint;

class VirtualController : public eng::Component {
 public:
  static constexpr int kRoles = 31;
  static constexpr const char* kTemplatePath = "engine/virtual_controller.json";
  struct KeyBind {
    std::vector<VirtualButton*> buttons;
  };

  VirtualController();
  ~VirtualController() override;

  // Reads and checks a template's text as the controller is built from it; a template it cannot be
  // built from (no JSON object, a key missing, a name no object has, a number out of range) throws
  // std::runtime_error naming the template and the culprit. The controller reads the data folder's
  // template so before it makes anything: a refused template leaves no object behind.
  static void CheckTemplate(std::string_view text);

  // ---- the desktop ----
  // Whether the controller is shown at all: always on a phone; at the desk only when the settings
  // or the run option ask for it (the window plays the pad and keyboard otherwise).
  static inline bool showOnDesktop = false;
  static bool Shown();
  // The desktop's handle play while shown: a pad or keyboard press acts as display type 2; the next
  // touch or click on the controller returns to the saved type.
  bool desktopHandleActive = false;

  // ---- the guide's arrows ----
  // What a lesson's right arrow names: it then stands just under that, head up, wherever our
  // layout puts it. The pad's SELECT and START buttons while the pad is drawn, else the key cap
  // in the guide message (the keyboard's key for them); the HUD's camera button. None: the arrow
  // stands where the guide placed it.
  GuideArrowAim guideArrowAim = GuideArrowAim::None;
  // The screen box (pixels from the lower left) the right arrow points at now, if any.
  std::optional<eng::Rect> GuideAimTarget() const;

  // ---- silencing ----
  bool SilenceVirtualButtons = false;
  bool SilenceDirectionInput = false;

  // ---- buttons ----
  bool GetButtonState(KeyRole keyRole, ButtonState state) const;
  bool GetButtonValue(KeyRole keyRole, ButtonState state) const;
  // The role's buttons, or, while the keys drive play (handle mode), the keys the bindings map to
  // the role: what the play guide's lessons wait on, so that they are played at the desk as well.
  // Silencing does not hold it back (the guide silences the pad and answers the roles itself).
  bool GetRoleValue(KeyRole keyRole, ButtonState state) const;
  // The input actions of data/engine/input_bindings.json whose keys stand for a role (none for the
  // roles only the pad has).
  static std::vector<std::string_view> RoleActions(KeyRole keyRole);
  VirtualButton* GetVirtualButton(KeyRole keyRole) const;
  KeyBind& ButtonList(KeyRole keyRole) { return buttonList.at(static_cast<size_t>(keyRole)); }
  const KeyBind& ButtonList(KeyRole keyRole) const { return buttonList.at(static_cast<size_t>(keyRole)); }
  // Every push button of the template, by object name.
  ButtonExt* FindButton(const std::string& name) const;
  // Every push button of the template, in the template's order (role or none).
  std::vector<ButtonExt*> Buttons() const;

  // ---- sticks ----
  VirtualStick* GetStick(Stick index) const { return sticks.at(static_cast<size_t>(index)).get(); }
  eng::Vec2 GetStickValue(Stick index) const;
  eng::Vec2 ForceCaptureStickValue(Stick index) const { return GetStick(index)->GetNormalizedStickInput(); }
  eng::Vec2 GetLastStickValue(Stick index) const;
  float GetStickAngle() const;
  void SetOnVirtualStickPointerDownCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickPointerUpCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickDragBeginCallback(Stick index, std::function<void()> callback);
  void SetOnVirtualStickDragEndCallback(Stick index, std::function<void()> callback);
  void RelocateStickInitialPosition(Stick index);

  // ---- the look ----
  VirtualControlleVisualChanger& visualChanger;
  VirtualControlleVisualChanger& VisualChanger() const { return visualChanger; }
  void InformPadConfigChanged(int type);
  // With no enabled and connected pad, toasts "未检测到手柄设备连接"; true when one is connected.
  bool CheckHasHandleConnected();
  void SetLevelName(const std::string& level_name) { visualChanger.SetCurrentLevelName(level_name); }
  void SetControllerLayout(ControllerLayout layout) { visualChanger.UpdateControllerLayout(layout); }
  void RecoverPreviousLayout() { visualChanger.RecoverPreviousLayout(); }
  void SetCancelButtonType(CancelButtonType buttonType) { visualChanger.MakeCancelSpriteRequest(buttonType); }
  void SwapCrouchType(bool isCrouching);
  void SwapSprintType(bool isSprinting);
  void SwapWalkType(bool walking) { visualChanger.SwapWalkIcon(walking); }
  void SwapGrabType(bool _isRequest, GrabButtonType _grabButtonType) {
    visualChanger.SwapGrabIcon(_isRequest, _grabButtonType);
  }
  void ResetGrabButtonRequest() { visualChanger.ResetGrabButtonSpriteRequest(); }
  bool IsFlameAttackActiveInGrabButton() const { return visualChanger.IsFlameAttackActiveInGrabButton(); }
  void SetConfirmButtonRequest(bool makeRequest, ConfirmButtonType type) {
    if (makeRequest)
      visualChanger.MakeConfirmSpriteRequest(type);
    else
      visualChanger.WithdrawConfirmSpriteRequest(type);
  }
  void ResetConfirmButtonRequest() { visualChanger.ResetConfirmButtonRequest(); }
  void SetToolIconRequest(bool makeRequest, int itemID) {
    SetToolIconRequest(makeRequest, VirtualControlleVisualChanger::ConvertItemIdToToolButtonType(itemID), itemID);
  }
  void SetToolIconRequest(bool makeRequest, ToolButtonType buttonType, int itemID) {
    if (makeRequest)
      visualChanger.MakeItemSpriteRequest(buttonType, itemID);
    else
      visualChanger.WithdrawItemSpriteRequest(buttonType);
  }
  void ResetToolButtonRequest() { visualChanger.ResetToolButtonRequest(); }
  void SkipIntro();

  // ---- what callers read of the look (kept in step by it) ----
  const std::array<bool, 9>& confirmButtonSpriteRequest;
  const std::array<bool, 5>& GrabButtonSpriteRequest;
  ControllerLayout controller_layout = ControllerLayout::TitleScene_A;
  ControllerLayout previous_layout = ControllerLayout::TitleScene_A;
  CancelButtonType cancel_button_type = CancelButtonType::Default;
  bool crouch_icon_on = false, sprint_icon_on = false;
  int pad_display_type = 0;  // the display type the options page last set
  bool pad_config_editing = false;
  int intro_skips = 0;

  // ---- the template's pieces ----
  // The sprint swipe over the right half of the screen (where no button is) and the slide combos
  // from a main button onto one of its sub-buttons, both from the template.
  SprintGestureCapture* gestureCapture = nullptr;
  SprintGestureCapture* GestureCapture = nullptr;
  SlideToTriggerManager* slideToTrigger = nullptr;
  FullScreenClickHandler* fullScreen = nullptr;
  // The on-screen buttons shown under a point of the controller's canvas, nearest first.
  std::vector<VirtualButton*> ButtonsAt(eng::Vec2 p) const;
  SlidePanel* slidePanel = nullptr;
  VirtualPadSetter& padSetter() { return visualChanger.setPadRoot; }
  std::vector<std::unique_ptr<VirtualPadUnit>>& padUnits() { return pad_units_; }
  // The template's scene objects by name (layout members).
  eng::Object* FindPart(const std::string& name) const;

  // ---- the pad editor's controls (reference pixels, 1920 x 1080) ----
  // The options panel drops down from the top edge as its animation moves it; its title strip
  // stays in sight while it is up. The leave control stands at the top right while the editor is open.
  enum class PadControl { None, Panel, OpenClose, AlphaSlider, ScaleSlider, Reset, Leave };
  eng::Rect PadControlRect(PadControl control) const;
  // The control under a point: the leave control and, while the panel shows, its controls.
  PadControl PadControlAt(eng::Vec2 p) const;
  // The topmost enabled editor unit under a point.
  VirtualPadUnit* PadUnitAt(eng::Vec2 p) const;
  // A slider's value for a point over its bar.
  float PadSliderValue(PadControl slider, eng::Vec2 p) const;
  // The toolkit slider of a slider control (nullptr for the other controls).
  eng::Slider* PadSlider(PadControl slider) const;
  // The editor at the desk: cancel leaves it as the leave control does, confirm picks the next
  // unit, up and down choose the slider the keys move, left and right move it by a step. The input
  // snapshot hands over the keys' presses of the frame while the editor is open.
  struct PadKeys {
    bool cancel = false, confirm = false, up = false, down = false, left = false, right = false;
  };
  static constexpr float kPadKeyStep = 0.05f;
  // The language sheet's captions of the editor panel's reset control and its two sliders.
  static constexpr const char* kPadResetKey = "__OPT_SETPAD_reset";
  static constexpr const char* kPadAlphaKey = "__OPT_SETPAD_alpha";
  static constexpr const char* kPadScaleKey = "__OPT_SETPAD_scale";
  void PadEditorKeys(const PadKeys& keys);
  PadControl padKeySlider = PadControl::ScaleSlider;  // the slider the keys move
  // Whether the controller's art is drawn and takes touches: while shown, or while the editor is open.
  bool ArtShown() const { return Shown() || visualChanger.OnSet(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Template;
  static std::unique_ptr<Template> ReadTemplate(std::string_view text);
  // The data folder's template, read and checked; nullptr when there is none.
  static std::unique_ptr<const Template> LoadTemplate();
  explicit VirtualController(std::unique_ptr<const Template> t);
  void BuildTemplate(const Template& t);
  void FrameStart();
  void DesktopHandleCheck();
  // Hands this frame's touches (at the desk: the mouse as one touch) to the button, stick or
  // full-screen area under them, while the controller is shown.
  void RoutePointers();
  // While the pad editor is open its units and options panel take the touches instead.
  void RouteEditorPointers(const std::vector<TouchPoint>& touches);
  // The placeholder art of a shown controller: a box per button and stick, its icon's name on it.
  void BuildDrawing();
  void UpdateDrawing();
  // The guide's message, arrows and their canvas, drawn whether the controller is shown or not.
  void BuildGuideDrawing();
  void UpdateGuideDrawing(eng::Vec2 k);
  void UpdatePadControlDrawing(eng::Vec2 k);
  bool drawing_built_ = false;
  struct Drawn {
    eng::Object* object = nullptr;
    ButtonExt* button = nullptr;
    VirtualStick* stick = nullptr;
    eng::Object* knob = nullptr;
    void* label = nullptr;
    VirtualPadUnit* unit = nullptr;
    bool panel = false;
  };
  std::vector<Drawn> drawn_;
  // The look's guide message (its box and text) and its two arrows (right-, left-pointing) on a
  // canvas of their own under the look's, and the fader among the controller's parts.
  eng::Object* guide_root_ = nullptr;
  eng::Handle guide_root_handle_;
  eng::Object* guide_back_ = nullptr;
  eng::Object* guide_text_ = nullptr;
  eng::Object* guide_arrows_[2] = {nullptr, nullptr};
  eng::Object* guide_fader_ = nullptr;
  struct Finger {
    ButtonExt* button = nullptr;
    VirtualStick* stick = nullptr;
    bool fullScreen = false;
    bool swipe = false;  // the sprint swipe's finger
  };
  std::map<int, Finger> fingers_;
  std::unique_ptr<VirtualButton> swipe_button_;  // the sprint swipe's SPRINT state
  struct EditorFinger {
    VirtualPadUnit* unit = nullptr;
    PadControl control = PadControl::None;
    eng::Vec2 press{};
    bool dragging = false;
  };
  std::map<int, EditorFinger> editor_fingers_;
  struct DrawnControl {
    PadControl control = PadControl::None;
    eng::Object* object = nullptr;
    eng::Object* fill = nullptr;  // a slider's filled part
    void* label = nullptr;
  };
  std::vector<DrawnControl> drawn_controls_;
  eng::Object* pad_key_mark_ = nullptr;  // the frame of the slider the keys move
  std::vector<KeyBind> buttonList;
  std::vector<std::unique_ptr<ButtonExt>> owned_ext_;
  std::vector<std::unique_ptr<VirtualButton>> owned_buttons_;
  std::vector<std::unique_ptr<VirtualPadUnit>> pad_units_;
  std::array<std::unique_ptr<VirtualStick>, 2> sticks;
  std::vector<eng::Object*> parts_;
  int hook_ = 0;
  bool has_template_ = false;
};
