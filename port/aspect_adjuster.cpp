/*
 * Compares the screen's aspect with 16:9 and fits black bars, the GUI camera, canvases and
 * interface rects to the result. The bars work in two stages: EnableAdjusterFix measures, picks
 * fixType and sets the insets with the bars hidden, then EnableAdjuster and DisableAdjuster switch
 * the pair that fixType names. Those two can also store baseEnable, the state RecoveryAdjuster
 * goes back to. Separately, UISafeArea turns the safe area into anchors and polls for orientation
 * changes. Static state is reset through a forget hook when the engine is replaced.
 */
#include "port/aspect_adjuster.h"

#include <algorithm>
#include <limits>

#include "core/qm2.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "port/manager/mgr7151.h"

namespace {
// The smallest positive single-precision value: any difference from 16:9 counts.
constexpr float kTolerance = std::numeric_limits<float>::denorm_min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// Null is a normal result here, so callers have to test it; Existing() gives the same pointer
// without logging.
AspectAdjuster* AspectAdjuster::Instance() {
  if (!instance) eng::Log::Error("AspectAdjuster is not exist", "AspectAdjuster");
  return instance;
}

void AspectAdjuster::Awake() {
  // A duplicate leaves before it builds bars or replaces the service hook, so the first adjuster's
  // setup stays intact.
  if (instance && instance != this) {
    eng::engine().Destroy(this);
    return;
  }
  instance = this;
  if (!transform().parent()) object()->SetPersistent(true);
  if (!uGUICanvas) BuildOwnBars();
  if (uGUICanvas) uGuiRectTransform = &eng::RectTransformOf(uGUICanvas->object());
  // Captures nothing and reads instance at call time, so the hook does nothing once the adjuster
  // is gone.
  QM2::services.enable_aspect_adjuster_fix = [] {
    if (instance) instance->EnableAdjusterFix();
  };
}

void AspectAdjuster::Start() {
  aspectRatio = ScreenW() / ScreenH();
  EnableAdjusterFix();
}

// Also called by the destructor, so it can run twice. The test keeps a destroyed duplicate from
// unregistering the first adjuster.
void AspectAdjuster::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AspectAdjuster::BuildOwnBars() {
  eng::Engine& e = eng::engine();
  eng::Object* root = e.CreateObject("AspectBars", &transform());
  uGUICanvas = root->AddComponent<eng::Canvas>();
  uGUICanvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  uGUICanvas->SetSortingOrder(30000);  // over the game's canvases, under the message box and toasts
  auto bar = [&](const char* name) {
    eng::Object* o = e.CreateObject(name, &root->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    // Stretched over the whole canvas; the mask padding set later cuts the rect down to the
    // visible strip.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    o->AddComponent<eng::RectMask>();
    eng::Object* fill = e.CreateObject("Image", &o->transform());
    eng::RectTransform& frt = eng::RectTransformOf(fill);
    frt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frt.SetSizeDelta({ScreenW(), ScreenH()});
    auto* img = fill->AddComponent<eng::Image>();
    img->SetColor({0, 0, 0, 1});
    // The bars must not catch touches or clicks meant for what lies beneath.
    img->SetRaycastTarget(false);
    o->SetActive(false);
    return &rt;
  };
  pillarBox = {bar("PillarLeft"), bar("PillarRight")};
  letterBox = {bar("LetterTop"), bar("LetterBottom")};
}

// Decides the case without showing anything. 2400x1080 gives 2.222 and pillar bars, 1024x768 gives
// 1.333 and letter bars, 1920x1080 needs none. With so small a tolerance even 1366x768 (1.7786)
// counts as wider.
void AspectAdjuster::EnableAdjusterFix() {
  isEnable = true;
  viewportSize = originSize = {ScreenW(), ScreenH()};
  aspectRatio = ScreenW() / ScreenH();
  const float d = aspectRatio - idealAspect;
  if (d > kTolerance) {
    fixType = FixType::PillarFix;
    InitPillarBox();
  } else if (d < -kTolerance) {
    fixType = FixType::LetterFix;
    InitLetterBox();
  } else {
    fixType = FixType::NoNeedFix;
  }
}

namespace {
// Insets run left, bottom, right, top, as the callers use them. The bar is hidden as well, so a
// new measurement needs EnableAdjuster to show it again.
void SetInsets(eng::RectTransform* bar, eng::Vec4 insets) {
  if (!bar) return;
  if (auto* mask = bar->object()->GetComponent<eng::RectMask>()) mask->SetPadding(insets);
  bar->object()->SetActive(false);
}
bool Shown(const eng::RectTransform* bar) { return bar && bar->object()->activeSelf(); }
}  // namespace

void AspectAdjuster::InitPillarBox() {
  const float W = ScreenW(), H = ScreenH();
  const float v = H * idealAspect;
  viewportSize = {v, H};
  // Each bar is inset from its far side by the content width plus one margin. For 2400x1080, v is
  // 1920 and e is 2160, which leaves 240 pixels on each side.
  const float e = v + (W - v) * 0.5f;
  SetInsets(pillarBox[0], {0, 0, e, 0});
  SetInsets(pillarBox[1], {e, 0, 0, 0});
}

void AspectAdjuster::InitLetterBox() {
  const float W = ScreenW(), H = ScreenH();
  const float v = W / idealAspect;
  viewportSize = {W, v};
  // The same sum on the height: for 1024x768, v is 576 and e is 672, leaving strips of 96 pixels.
  const float e = v + (H - v) * 0.5f;
  SetInsets(letterBox[0], {0, e, 0, 0});
  SetInsets(letterBox[1], {0, 0, 0, e});
}

// Tests both pairs instead of fixType, and neither raises AspectChangeAction nor touches
// baseEnable.
void AspectAdjuster::DisableAdjusterFix() {
  isEnable = false;
  if (Shown(letterBox[0])) _ShowPair(letterBox, false, false);
  if (Shown(pillarBox[0])) _ShowPair(pillarBox, false, false);
}

void AspectAdjuster::_ShowPair(std::array<eng::RectTransform*, 2>& pair, bool show, bool size_children) {
  for (eng::RectTransform* bar : pair) {
    // Bars stay null when the scene supplied a canvas but did not assign them.
    if (!bar) continue;
    bar->object()->SetActive(show);
    if (!size_children) continue;
    const auto& children = bar->transform().children();
    if (!children.empty())
      eng::RectTransformOf(children.front()->object()).SetSizeDelta({ScreenW(), bar->rect().h > 0 ? bar->rect().h : ScreenH()});
  }
}

void AspectAdjuster::_HudOnScreen() {
  if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions("hud_on_screen", {1, 1, 1});
}

// changeBaseTo counts only with needChange; otherwise the switch is temporary and RecoveryAdjuster
// can undo it. The signal fires even when no bars are needed, and before they change, so a
// listener calling GetIsShowBox still sees the old state.
void AspectAdjuster::EnableAdjuster(bool needChange, bool changeBaseTo) {
  if (needChange) baseEnable = changeBaseTo;
  isEnable = true;
  AspectChangeAction.Invoke(true);
  if (fixType == FixType::PillarFix)
    _ShowPair(pillarBox, true, true);
  else if (fixType == FixType::LetterFix)
    _ShowPair(letterBox, true, false);
  _HudOnScreen();
}

void AspectAdjuster::EnablePillarAdjuster(bool needChange, bool changeBaseTo) {
  // On other screens nothing happens at all: even a requested change of baseEnable is dropped.
  if (fixType != FixType::PillarFix) return;
  EnableAdjuster(needChange, changeBaseTo);
}

void AspectAdjuster::DisableAdjuster(bool needChange, bool changeBaseTo) {
  if (needChange) baseEnable = changeBaseTo;
  isEnable = false;
  AspectChangeAction.Invoke(false);
  if (fixType == FixType::PillarFix)
    _ShowPair(pillarBox, false, false);
  else if (fixType == FixType::LetterFix)
    _ShowPair(letterBox, false, false);
  _HudOnScreen();
}

// Passes needChange as false so that restoring the base state does not overwrite it.
void AspectAdjuster::RecoveryAdjuster() {
  if (baseEnable)
    EnableAdjuster(false, false);
  else
    DisableAdjuster(false, false);
}

// Renews the measurements only; fixType and the bar insets stay as EnableAdjusterFix last set
// them.
void AspectAdjuster::ReCalculateParameters() {
  viewportSize = originSize = {ScreenW(), ScreenH()};
  aspectRatio = ScreenW() / ScreenH();
}

eng::Vec2 AspectAdjuster::GetLeftAndTopPosition() const {
  if (fixType == FixType::NoNeedFix) return {0, 0};
  const float W = ScreenW(), H = ScreenH();
  float w = W, h = H;
  if (uGuiRectTransform) {
    const eng::Rect r = uGuiRectTransform->rect();
    if (r.w > 0 && r.h > 0) w = r.w, h = r.h;
  }
  const float d = aspectRatio - idealAspect;
  // With a 2400x1080 screen and a rect of the same size this is 2400 - 1920 - 240 = 240, the left
  // bar's width. Callers need isnan for the other coordinate, since NaN never compares equal.
  if (d > kTolerance) return {w - H * idealAspect - 0.5f * (W - H * idealAspect), kNaN};
  if (d < -kTolerance) return {kNaN, h - W / idealAspect - 0.5f * (H - W / idealAspect)};
  return {kNaN, kNaN};
}

// One bar answers for the pair, because _ShowPair switches both together.
bool AspectAdjuster::GetIsShowBox() const {
  if (fixType == FixType::PillarFix) return Shown(pillarBox[0]);
  if (fixType == FixType::LetterFix) return Shown(letterBox[0]);
  return false;
}

// ---- the GUI camera ----

void GuiAspectFitter::Start() {
  if (guiCam) QM2::gui_camera = guiCam;
  const eng::Screen& s = eng::engine().screen();
  const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  // Dividing by the relative aspect keeps the visible width constant: at 4:3 the size 16 times
  // 1.333 equals 12 times 1.778. Wider screens keep the preset TargetScale.
  if (aspect < AspectAdjuster::idealAspect) TargetScale = 12.f / (aspect / AspectAdjuster::idealAspect);
  RefreshCameraSize();
}

void GuiAspectFitter::OnEnable() {
  Mgr7151::EventSendMgr_.AddEventListener(BaseEvent::RefreshGuiCamera,
                                          EventSendMgr::Plain::Of(this, &GuiAspectFitter::RefreshCameraSize));
}

// Names the same object and method as OnEnable, so the listener is registered only while the
// component is enabled.
void GuiAspectFitter::OnDisable() {
  Mgr7151::EventSendMgr_.RemoveEventListener(BaseEvent::RefreshGuiCamera,
                                             EventSendMgr::Plain::Of(this, &GuiAspectFitter::RefreshCameraSize));
}

void GuiAspectFitter::RefreshCameraSize() {
  if (!guiCam) return;
  // The flag is read at each refresh, so changing it has no effect until the next RefreshGuiCamera
  // event. On a 4:3 screen it turns 16 into 14.
  guiCam->SetOrthographicSize(NeedSetSpScale ? std::min(TargetScale, 14.f) : TargetScale);
}

bool CommonUtils::NotEnoughWidth(float& radio) {
  const eng::Screen& s = eng::engine().screen();
  const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  // Written on wide screens too, where it is 1 or more.
  radio = aspect / AspectAdjuster::idealAspect;
  return aspect < AspectAdjuster::idealAspect;
}

void PlatformCanvasScaler::Start() {
  float radio = 0;
  if (canvasScaler && CommonUtils::NotEnoughWidth(radio)) canvasScaler->SetMatchWidthOrHeight(0);
}

void ViewSizeFullControl::OnEnable() {
  for (eng::RectTransform* r : targets) SetRectSize(r);
}

void ViewSizeFullControl::SetRectSize(eng::RectTransform* rect) {
  if (!rect || !ViewRect) return;
  const eng::Vec2 view = ViewRect->sizeDelta(), own = rect->sizeDelta();
  // The smaller ratio keeps the whole rect inside the view at its own proportions: 400x200 in
  // 800x600 gives min(2, 3) = 2, so 800x400.
  const float s = std::min(view.x / own.x, view.y / own.y);
  rect->transform().SetLocalScale({s, s, s});
}

// ---- the safe area ----

bool UISafeAreaConst::CheckAreaValidity(const eng::Rect& a) {
  const eng::Screen& s = eng::engine().screen();
  const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
  if (a.x < 0 || a.y < 0) return false;
  if (a.x > W || a.y > H) return false;
  if (a.w < 0 || a.h < 0) return false;
  if (a.w > W || a.h > H) return false;
  if (std::isinf(a.x) || std::isinf(a.w)) return false;
  // NaN makes every range comparison above false and would pass them, hence a test of its own.
  if (std::isnan(a.y) || std::isnan(a.h)) return false;
  return true;
}

eng::Rect UISafeAreaConst::GetSafeArea() {
  const eng::Screen& s = eng::engine().screen();
  if (CheckAreaValidity(s.safeArea)) return s.safeArea;
  const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
  // A 2400 pixel wide screen gets margins of about 130 pixels and keeps its full height.
  const float margin = W / safeAspectRatioDefault;
  return {margin, 0, W - 2 * margin, H};
}

void UISafeArea::Awake() { rect = &eng::RectTransformOf(object()); }

void UISafeArea::Update() {
  // The flag stays false until ApplySafeArea has run once, so polling starts only after a first
  // fit.
  if (_checkOrientation && eng::engine().screen().orientation != _lastOrientation) Refresh();
}

void UISafeArea::Refresh() {
  _checkOrientation = false;
  _lastOrientation = eng::engine().screen().orientation;
  ApplySafeArea(UISafeAreaConst::GetSafeArea());
}

// Converts pixels to anchors from 0 to 1; an ignored axis keeps the full range. An override should
// call this base version, because the private flag that keeps Update polling is set only here.
void UISafeArea::ApplySafeArea(const eng::Rect& area) {
  lastSafeArea = area;
  const eng::Screen& s = eng::engine().screen();
  const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
  const eng::Vec2 p{area.x, area.y}, q{area.x + area.w, area.y + area.h};
  float min_x = 0, max_x = 1, min_y = 0, max_y = 1;
  if (!ignoreX) {
    // In either landscape orientation only one side is inset. With W 2400 and an area from 100 to
    // 2300, LandscapeLeft gives 0.042 to 1, LandscapeRight 0 to 0.958, and other orientations
    // inset both sides.
    if (s.orientation == eng::ScreenOrientation::LandscapeLeft) {
      min_x = p.x / W;
      max_x = 1;
    } else if (s.orientation == eng::ScreenOrientation::LandscapeRight) {
      min_x = 0;
      max_x = q.x / W;
    } else {
      min_x = p.x / W;
      max_x = q.x / W;
    }
  }
  if (!ignoreY) {
    min_y = std::max(p.y / H, 0.f);
    max_y = std::min(q.y / H, 1.f);
  }
  if (rect) rect->SetAnchors({std::max(min_x, 0.f), min_y}, {std::min(max_x, 1.f), max_y});
  _checkOrientation = true;
}

namespace {
// The adjuster is a component of the engine that made it; the fitters ask again in the next one.
void ForgetAspectAdjuster() {
  AspectAdjuster::ForgetInstance();
  GuiAspectFitter::NeedSetSpScale = false;
}
// Exists for its initializer, which registers the hook during static initialization; the value
// itself is not read.
[[maybe_unused]] const bool kAspectAdjusterForgotten = eng::AddForgetHook(&ForgetAspectAdjuster);
}  // namespace
