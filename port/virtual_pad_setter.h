#pragma once
// The pad layout editor: one unit per editable element of the on-screen controller (unit 0 is the
// move stick's home), dragged, faded and scaled by the player and kept in the touch-layout file
// ("<package>.dat", or "VirtualPadSet.dat" without a package name) in the persistent data folder.
// Lines: id, aspect offset x and y, alpha, scale, no-aspect offset x and y; the element is placed by
// the no-aspect offset, the aspect offset is carried through unchanged.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Object;
class Slider;
}

class VirtualPadSetter;

// What a unit's look is copied onto when the layout is applied: the real element takes the unit's
// world position, local scale and image alphas (absent: the unit has no element).
using PadTarget = std::function<void(eng::Vec3 position, float scale, const std::vector<float>& alphas)>;

class VirtualPadUnit {
 public:
  enum class UnitMode : int { BtnSetter, UiBtn };
  enum class LayoutGroup : int { LeftTop, LeftBottom, MiddleTop, MiddleBottom, RightTop, RightBottom };
  UnitMode mode = UnitMode::BtnSetter;
  LayoutGroup layoutGroup = LayoutGroup::LeftBottom;
  bool onSelectTagShown = false;
  int unitId = 0;
  // The unit's rect: world position (screen pixels), size, pivot, local scale; shown or hidden.
  eng::Vec3 position{}, localScale{1, 1, 1};
  eng::Vec2 size{100, 100}, pivot{0.5f, 0.5f};
  bool shown = false;
  std::vector<float> alphaCtrl{1.f};  // the unit's images' alpha
  PadTarget target;
  std::string targetName;  // what it moves: "Lstick" or a button's name
  eng::Vec3 originPos{}, anchoredPositionOffset{};
  eng::Vec4 blankValue{}, blankValueWithOutAspect{};
  eng::Vec2 pointCenterFixOffset{};
  VirtualPadSetter* setMgr = nullptr;
  bool isEnable = false;
  float alphaValue = 1.f, scaleValue = 0.5f;
  bool onDrag = false;
  eng::Vec3 changer{};

  VirtualPadUnit() = default;
  VirtualPadUnit(const VirtualPadUnit&) = delete;
  VirtualPadUnit& operator=(const VirtualPadUnit&) = delete;
  // Cancels a drag's pending end (the unit may go with its controller while its object stays).
  ~VirtualPadUnit();

  void Init(VirtualPadSetter& root);
  void SetEnable(bool enableFunc) {
    isEnable = enableFunc;
    onSelectTagShown = false;
    shown = enableFunc;
  }
  void SetPos(eng::Vec2 offset);
  void SetAlpha(float alphaVal);
  void SetScale(float scaleVal);
  void SyncTarget();
  eng::Vec2 GetOffsetWithoutAspect() const { return {}; }
  eng::Vec3 UnitPosition() const { return position; }
  // ---- pointer events ----
  void OnPointerClick();
  void OnDrag(eng::Vec2 pointer);
  void OnPointerUp(eng::Vec2 pointer);
  // The end of a drag, 100 ms of unscaled time after the pointer-up.
  void DelayCatch();

 private:
  void Place(eng::Vec2 pointer);
  uint64_t drop_call_ = 0;  // the tween id of the pending drag end (0: none)
};

class VirtualPadSetter {
 public:
  struct PadConfig {
    int unitId = 0;
    eng::Vec2 anchorPosOffset{}, anchorPosOffsetWithoutAspect{};
    float alpha = 1.f, scale = 0.5f;
  };
  enum class DropOptionsState : int { Open, Opening, Close, Closing, Lock };
  static constexpr const char* kDefaultFileName = "VirtualPadSet.dat";
  // The language sheet's notice of a layout whose file could not be written.
  static constexpr const char* kNotSavedKey = "__OPT_SETPAD_unsaved";

  VirtualPadSetter();
  ~VirtualPadSetter();

  // ---- scene data ----
  std::vector<VirtualPadUnit*> settingBtns;
  bool optionsShown = false;
  std::string dropTitle;
  bool openBtnShown = true, openBtnInteractable = true, closeBtnShown = false, closeBtnInteractable = false;
  float sliderGroupAlpha = 1.f;
  bool sliderGroupInteractable = true;
  // The panel's two sliders, 0..1 (made with the controller, absent without one); their value
  // changes call AlphaChange and ScaleChange.
  eng::Slider* alphaSlider = nullptr;
  eng::Slider* scaleSlider = nullptr;
  eng::Vec4 limitBoundaries{};  // right, left, top, bottom edges in screen pixels
  eng::Vec2 dropDownPos{0, 100};  // the options panel's anchored position

  // ---- state ----
  int curSetIndex = -1;
  DropOptionsState curDropOptionsState = DropOptionsState::Lock;
  eng::Vec2 changingVec2{};
  // The layout by unit id, in file order (then units the file lacked, in list order).
  std::vector<PadConfig> setData, setOriginData;
  std::string path;
  bool isInit = false;
  bool onSaving = false;
  // Whether the look's aspect fix is on (AspectAdjuster::baseEnable); the adjuster's when it exists.
  std::function<bool()> aspectEnabled;
  // The object that owns the editor and its units (the on-screen controller's): a drag's pending
  // end is bound to it, so it never comes after the units are gone.
  eng::Object* holder = nullptr;

  // ---- operations ----
  void Start();
  void EnableSetMode() { SetActive(true); }
  void DisableSetMode();
  void SetActive(bool isActive);
  void Open();
  void Close();
  void ResetPad();
  void AlphaChange(float val);
  void ScaleChange(float val);
  // Writes the layout (one atomic replace), takes it as the kept layout and toasts "保存成功"; a
  // failure logs the file and the cause, toasts the language sheet's "not saved" notice, clears the
  // saving state and keeps the edit unsaved.
  void Save();
  void ReStore();
  bool CheckIsSame() const;
  void OnClick(VirtualPadUnit* item);
  void OnDragEnd(VirtualPadUnit* item);
  void LoadSetting(int unitIndex);
  void SyncSetting();
  void InitData();
  void StateChangeTo(DropOptionsState state);
  void OnAspectAdjusterChange(bool isEnable);
  VirtualPadUnit* GetVirtualPadUnitData(int index) const { return settingBtns.at(static_cast<size_t>(index)); }
  void DebugPositionValue() {}
  bool AspectEnabled() const;
  PadConfig* Find(std::vector<PadConfig>& table, int id);
  const PadConfig* Find(const std::vector<PadConfig>& table, int id) const;
  // The file's text for the current layout.
  std::string FileText() const;
  static std::string FileName();

 private:
  void StateChanging(bool isOpen);
  void StepAnimation();
  int IndexOf(const VirtualPadUnit* item) const;
  void Select(VirtualPadUnit* item);
  int anim_hook_ = 0;
  int anim_dir_ = 0;  // 1 opening, -1 closing, 0 none
  int aspect_listener_ = 0;
};
