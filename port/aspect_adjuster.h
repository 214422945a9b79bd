#pragma once
// Aspect and safe-area fitting. The game's art and interface are laid out for 16:9 (1.7777778):
// AspectAdjuster puts black bars at the sides of a wider screen (pillar boxes) or above and below a
// narrower one (letter boxes), shows and hides them on request and remembers the current room's base
// setting; GuiAspectFitter widens the GUI camera on narrow screens; UISafeArea fits a rect to the
// screen's safe area. All sizes are screen pixels.
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class Camera2D;
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace eng

class AspectAdjuster : public eng::Component {
 public:
  enum class FixType : int { PillarFix = 0, LetterFix = 1, NoNeedFix = 2 };
  static constexpr float idealAspect = 1.7777778f;

  // The registered adjuster; without one logs "AspectAdjuster is not exist" and gives null.
  static AspectAdjuster* Instance();
  static AspectAdjuster* Existing() { return instance; }

  // ---- fields, in declaration order ----
  eng::Canvas* uGUICanvas = nullptr;  // the canvas holding the bars (made when none is given)
  float aspectRatio = 0.f;
  FixType fixType = FixType::PillarFix;
  std::array<eng::RectTransform*, 2> pillarBox{};  // left, right
  std::array<eng::RectTransform*, 2> letterBox{};  // top, bottom
  eng::Vec2 viewportSize{1, 1};
  eng::Vec2 originSize{0, 0};
  bool baseEnable = true;
  bool isEnable = false;
  eng::RectTransform* uGuiRectTransform = nullptr;
  // Raised with true when the bars are switched on, false when switched off.
  eng::Signal<bool> AspectChangeAction;

  // The first adjuster registers and lives across scenes; a later one removes itself. Builds its
  // canvas and bars when the scene gave none.
  void Awake() override;
  // Measures the screen and prepares the bars (hidden).
  void Start() override;
  void OnDestroy() override;
  ~AspectAdjuster() override { OnDestroy(); }

  bool isSquareAspect() const { return aspectRatio < 1.44f; }
  bool LevelAspectEnable() const { return baseEnable; }
  void EnableAdjusterFix();
  void DisableAdjusterFix();
  void EnableAdjuster(bool needChange, bool changeBaseTo);
  void EnablePillarAdjuster(bool needChange, bool changeBaseTo);
  void DisableAdjuster(bool needChange, bool changeBaseTo);
  void RecoveryAdjuster();
  void ReCalculateParameters();
  // The content's left edge (pillar fix) or top edge (letter fix) in the adjuster's rect; NaN marks
  // the coordinate that does not apply.
  eng::Vec2 GetLeftAndTopPosition() const;
  bool GetIsShowBox() const;
  void InitPillarBox();
  void InitLetterBox();

  // Builds the overlay canvas and the four bars (each a full-screen rect with a mask and one black
  // child).
  void BuildOwnBars();
  // Forgets the registered adjuster (a fresh engine).
  static void ForgetInstance() { instance = nullptr; }

 private:
  static float ScreenW() { return static_cast<float>(eng::engine().screen().width); }
  static float ScreenH() { return static_cast<float>(eng::engine().screen().height); }
  void _ShowPair(std::array<eng::RectTransform*, 2>& pair, bool show, bool size_children);
  void _HudOnScreen();
  static inline AspectAdjuster* instance = nullptr;
};

// Widens the GUI camera on screens narrower than 16:9 (12 / (aspect / 16:9); 4:3 gives 16), capped
// at 14 while the title room is open.
class GuiAspectFitter : public eng::Component {
 public:
  eng::Camera2D* guiCam = nullptr;
  float TargetScale = 12.f;
  // Cap the size at 14; set by the level builder exactly while "game_start" is open.
  static inline bool NeedSetSpScale = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RefreshCameraSize();
};

// The shared narrow-screen test: radio = aspect / 16:9; true below 16:9.
struct CommonUtils {
  static bool NotEnoughWidth(float& radio);
};

// A canvas that matches the screen width on narrow screens.
class PlatformCanvasScaler : public eng::Component {
 public:
  eng::CanvasScaler* canvasScaler = nullptr;
  void Start() override;
};

// Hides its own object when it starts.
class PlatformHideUI : public eng::Component {
 public:
  void Start() override { object()->SetActive(false); }
};

// Scales its targets to fit into a view.
class ViewSizeFullControl : public eng::Component {
 public:
  eng::RectTransform* ViewRect = nullptr;
  std::vector<eng::RectTransform*> targets;
  void OnEnable() override;
  void SetRectSize(eng::RectTransform* rect);
};

// The screen's safe area, or the fallback margins (one 18.45th of the width on each side) when the
// platform reports a broken one.
struct UISafeAreaConst {
  static constexpr float safeAspectRatioDefault = 18.45f;
  static eng::Rect GetSafeArea();
  static bool CheckAreaValidity(const eng::Rect& safeArea);
};

// Fits its rect to the safe area, again after every orientation change.
class UISafeArea : public eng::Component {
 public:
  bool ignoreX = false, ignoreY = false;
  eng::RectTransform* rect = nullptr;
  eng::Rect lastSafeArea{0, 0, 0, 0};

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void Update() override;
  virtual void Refresh();
  virtual void ApplySafeArea(const eng::Rect& area);

 private:
  eng::ScreenOrientation _lastOrientation = eng::ScreenOrientation::LandscapeLeft;
  bool _checkOrientation = false;
};
