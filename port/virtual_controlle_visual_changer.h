#pragma once
// The controller look: which set of on-screen controls shows (one of the 17 layouts, with the
// handle set on top in handle mode), the icons of the CONFIRM, CANCEL, GRAB, TOOL, ALT_TOOL,
// CROUCH, SPRINT and WALK buttons resolved from the game's requests (the highest raised value
// wins), the insets for the aspect bars, the pad layout editor's entry and the two skip actions.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/guide_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "port/virtual_controller_types.h"
#include "port/virtual_stick.h"

class VirtualController;
class VirtualPadSetter;
class SlidePanel;
class ButtonExt;

// The corners of a rect group, as the aspect insets move them.
struct InsetRect {
  eng::Vec2 offsetMin{}, offsetMax{}, anchoredPosition{};
};

struct ToolButtonImageSet {
  std::string tool, altTool;
};

struct LayoutHistory {
  ControllerLayout layout = ControllerLayout::TitleScene_A;
  CancelButtonType cancelButtonType = CancelButtonType::Default;
};

class VirtualControlleVisualChanger : public eng::Component, public IGuideLook {
  std::unique_ptr<VirtualPadSetter> pad_setter_store_;  // the editor on the controller canvas

 public:
  static constexpr const char* openingLevel = "cutscene_intro";
  static constexpr const char* titleScreenLevel = "game_start";

  VirtualControlleVisualChanger();
  ~VirtualControlleVisualChanger() override;

  // ---- scene data ----
  VirtualController* vc = nullptr;
  SlidePanel* slideMenuPanel = nullptr;
  std::vector<ButtonLayouts> buttonLayoutSets;  // one per ControllerLayout (17)
  eng::Object* rightButtonsFirstChild = nullptr;
  InsetRect rightButtons, rightSideButtons, menuTopButtons, leftTopButtons;
  eng::Object* lPadStick = nullptr;
  eng::Rect lPadArea{0, 0, 960, 1080};
  eng::Vec2 fixValue{};
  std::vector<std::string> confirmButtonSprites;  // 9
  std::vector<ToolButtonImageSet> toolImageSet;   // 11
  std::vector<std::string> cancelButtonSprites;   // 4
  std::vector<std::string> crouchStateSprites, sprintStateSprites, walkButtonSprites;  // 2 each
  std::vector<std::string> grabButtonSprites;     // 5
  eng::Object* rocketBootsButton = nullptr;
  eng::Object* mapScroolFallback = nullptr;
  VirtualPadSetter& setPadRoot;

  // ---- the guide text and arrows (the play guide) ----
  bool guideArrowShown = false, leftGuideArrowShown = false;
  eng::Vec2 guideArrowPos{}, leftGuideArrowPos{};
  eng::Vec3 guideArrowRot{}, leftGuideArrowRot{};
  eng::Vec3 guideArrowScale{1, 1, 1}, leftGuideArrowScale{1, 1, 1};
  std::string guideText;
  float guideTextAlpha = 0.f;
  eng::Color guideBackColor{0, 0, 0, 1};
  float guideOpacity = 1.f;
  float guideBackAlpha = 0.f;
  eng::Vec3 guideTextScale{1, 1, 1};
  bool guideFaderShown = false;
  // The box behind the guide text, sized from the text's preferred size 10 frames after a fade-in
  // began; the drawing measures the text (absent: nothing measures it, the box keeps its size).
  eng::Vec2 guideBackSize{};
  std::function<eng::Vec2()> guideTextPreferredSize;

  // ---- state ----
  bool shuldEndCredit = false;
  std::array<bool, 9> confirmButtonSpriteRequest{};
  std::array<bool, 11> itemButtonSpriteRequest{};
  int requestedItemID = -1;
  LayoutHistory history, current;
  CancelButtonType cancelTypeOfInGameB = CancelButtonType::Default;
  std::array<bool, 5> GrabButtonSpriteRequest{};
  eng::Vec2 adjusterOffset{};
  bool _fading_in = false;
  bool inGuideChanging = false;
  bool _onSet = false;
  std::string currentLevel;
  int canvasSortingOrder = 10;
  // What the look shows now (the icons' sprite names and the tool/confirm types of this frame).
  ToolButtonType shownToolType = ToolButtonType::Default;
  ConfirmButtonType shownConfirmType = ConfirmButtonType::Default;

  // ---- operations ----
  void Start() override;
  // The title layout the look starts on (as soon as the template gave it its sets).
  void StartLayout();
  void Update() override;
  void UpdateControllerLayout(ControllerLayout layout);
  void RecoverPreviousLayout() { UpdateControllerLayout(history.layout); }
  const std::string& CurrentLevelName() const { return currentLevel; }
  void SetCurrentLevelName(const std::string& name);
  void MakeConfirmSpriteRequest(ConfirmButtonType t) { confirmButtonSpriteRequest.at(static_cast<size_t>(t)) = true; }
  void WithdrawConfirmSpriteRequest(ConfirmButtonType t) {
    confirmButtonSpriteRequest.at(static_cast<size_t>(t)) = false;
  }
  void ResetConfirmButtonRequest() { confirmButtonSpriteRequest.fill(false); }
  void MakeItemSpriteRequest(ToolButtonType t, int itemID);
  void WithdrawItemSpriteRequest(ToolButtonType t);
  void ResetToolButtonRequest() { itemButtonSpriteRequest.fill(false); }
  static ToolButtonType ConvertItemIdToToolButtonType(int itemID);
  void UpdateToolButtonType(ToolButtonType toolType);
  void UpdateConfirmButtonIcon(ConfirmButtonType buttonType);
  void MakeCancelSpriteRequest(CancelButtonType t);
  void SetCancelButtonIcon(CancelButtonType buttonType);
  void SwapGrabIcon(bool isRequest, GrabButtonType grabButtonType);
  void ResetGrabButtonSpriteRequest() {
    GrabButtonSpriteRequest.fill(false);
    UpdateGrabIcon();
  }
  void UpdateGrabIcon();
  bool IsFlameAttackActiveInGrabButton() const {
    return GrabButtonSpriteRequest[static_cast<size_t>(GrabButtonType::FlameAttack)];
  }
  void SwapCrouchIcon(bool on);
  void SwapSprintIcon(bool on);
  void SwapWalkIcon(bool on);
  void UpdateWalkIconVisible(int type);
  void WideScreenSet();
  void ReCalculateAspectAdjuster();
  void OnAspectAdjusterChange(bool isEnable);
  void SetPadConfig(bool onSet);
  void SkipSpecificLines();
  void ShowGuideArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation, bool isleftArrow) override;
  void SetGuideArrowScale(eng::Vec3 scale, bool isLeftArrow) {
    (isLeftArrow ? leftGuideArrowScale : guideArrowScale) = scale;
  }
  void FadeInNameWithScale(const std::string& text_to_display, eng::Vec3 scale) override;
  void FadeOutName() override {
    _fading_in = false;
    inGuideChanging = true;
  }
  void ForceQuit() override;
  bool checkIsShowGuideBackAndArrow(const std::string& text_to_display) const;
  void ShowOrHideGuideFader(bool show) override;
  void CloseMap();
  // Nothing decides it.
  void CheckisHidelPadStick() {}
  bool OnSet() const { return _onSet; }
  bool InGuideChaning() const { return inGuideChanging; }
  eng::Vec2 FixValue() const { return fixValue; }
  SlidePanel* SlideMenuPanel() const { return slideMenuPanel; }

  // The handle set is applied on top of every layout while set (the desktop's pad or keyboard).
  static bool HandleMode();

  // ---- IGuideLook: what the play guide shows through the look (registered while it lives) ----
  void Awake() override;
  std::string CurrentLevel() const override { return currentLevel; }
  void SetGuideArrowScale(bool isLeftArrow, eng::Vec3 scale) override { SetGuideArrowScale(scale, isLeftArrow); }
  bool InGuideChanging() const override { return inGuideChanging; }
  bool CheckIsShowGuideBackAndArrow(const std::string& text) const override {
    return checkIsShowGuideBackAndArrow(text);
  }

 private:
  ButtonExt* FirstButton(KeyRole role) const;
  void OnDestroy() override;
  int aspect_listener_ = 0;
  std::vector<int64_t> guide_box_due_;  // the frames at which a fade-in's box sizing is due
};
