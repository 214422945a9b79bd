// The controller look: layouts, icons, insets, the editor's entry and the skips.
#include "port/virtual_controlle_visual_changer.h"

#include <algorithm>
#include <cmath>

#include "core/i_control_adapter.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/mini_map.h"
#include "port/play_guide_manager.h"
#include "port/slide_panel.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "port/virtual_pad_setter.h"
#include "port/virtual_touches.h"

namespace {

constexpr const char* kLog = "VirtualControlleVisualChanger";

// Reads through both pointers on each call, so a controller replaced by the director is picked up.
// Null when either level is unset, which callers must check.
IControlAdapter* Snapshot() {
  return QM2::services.director_control ? *QM2::services.director_control : nullptr;
}

template <class Array>
int HighestRaised(const Array& requests) {
  // Index 0 is not tested because it is the answer anyway when nothing higher is raised. With 2
  // and 5 raised the result is 5; once 5 is withdrawn it falls back to 2.
  for (int i = static_cast<int>(requests.size()) - 1; i > 0; --i)
    if (requests[static_cast<size_t>(i)]) return i;
  return 0;
}

void SetSprite(ButtonExt* b, const std::string& sprite) {
  if (b) b->sprite = sprite;
}

}  // namespace

// `setPadRoot` refers to the object the store owns, so the store must stay declared before it in
// the class: members are initialised in declaration order.
VirtualControlleVisualChanger::VirtualControlleVisualChanger()
    : pad_setter_store_(std::make_unique<VirtualPadSetter>()), setPadRoot(*pad_setter_store_) {}
// Defined here because the header only forward-declares VirtualPadSetter, and the unique_ptr needs
// the full type to delete it.
VirtualControlleVisualChanger::~VirtualControlleVisualChanger() = default;

bool VirtualControlleVisualChanger::HandleMode() { return TestMgr::bHandleMode; }

// Null without a controller, for a role with no buttons, or when the first button has no push
// button (a gesture's). Icon setters rely on this to do nothing in those cases.
ButtonExt* VirtualControlleVisualChanger::FirstButton(KeyRole role) const {
  if (!vc) return nullptr;
  const auto& list = vc->ButtonList(role).buttons;
  return list.empty() ? nullptr : list.front()->UIbutton;
}

void VirtualControlleVisualChanger::StartLayout() {
  history = {ControllerLayout::TitleScene_A, CancelButtonType::Default};
  UpdateControllerLayout(ControllerLayout::TitleScene_A);
}

void VirtualControlleVisualChanger::Start() {
  if (buttonLayoutSets.empty()) return;  // no template: the controller stays inert
  WideScreenSet();
  ReCalculateAspectAdjuster();
  if (AspectAdjuster* a = AspectAdjuster::Existing()) {
    // Removing the earlier listener first keeps a repeated Start from registering twice. The
    // callback captures `this`, so OnDestroy has to remove it as well.
    if (aspect_listener_) a->AspectChangeAction.Remove(aspect_listener_);
    aspect_listener_ = a->AspectChangeAction.Add([this](bool on) { OnAspectAdjusterChange(on); });
  }
}

void VirtualControlleVisualChanger::Awake() { QM2::services.guide_look = this; }

void VirtualControlleVisualChanger::OnDestroy() {
  // Clears the service only if it still points here, so a look registered later is not unhooked by
  // the destruction of an older one.
  if (QM2::services.guide_look == this) QM2::services.guide_look = nullptr;
  if (aspect_listener_)
    if (AspectAdjuster* a = AspectAdjuster::Existing()) a->AspectChangeAction.Remove(aspect_listener_);
  aspect_listener_ = 0;
}

void VirtualControlleVisualChanger::Update() {
  if (buttonLayoutSets.empty()) return;  // no template: the controller stays inert
  // Tool and confirm requests are only flags until this point. Raising and withdrawing one between
  // two updates therefore never shows.
  UpdateToolButtonType(static_cast<ToolButtonType>(HighestRaised(itemButtonSpriteRequest)));
  UpdateConfirmButtonIcon(static_cast<ConfirmButtonType>(HighestRaised(confirmButtonSpriteRequest)));
  // The guide text's box is sized 10 frames after its fade-in began (each fade-in sizes it once).
  const int64_t frame = eng::engine().time().frameCount;
  // Entries are pushed as the current frame plus 10, so the front is the oldest. Fade-ins at
  // frames 100 and 103 size the box at 110 and 113, and entries already overdue are handled in one
  // go.
  while (!guide_box_due_.empty() && guide_box_due_.front() <= frame) {
    guide_box_due_.erase(guide_box_due_.begin());
    if (guideTextPreferredSize) {
      const eng::Vec2 pref = guideTextPreferredSize();
      // A text measuring 99 by 19 gets a box of 110 by 28.
      guideBackSize = {(pref.x + 1) * 1.1f, (pref.y + 1) * 1.4f};
    }
  }
  if (!inGuideChanging) return;
  // Alpha moves by 3 per second, so a full fade takes a third of a second: at 60 frames per second
  // that is 0.05 a frame, or 20 frames.
  const float d = 3.f * eng::engine().time().unscaledDeltaTime;
  if (_fading_in) {
    guideTextAlpha += d;
    guideBackAlpha = guideTextAlpha * guideOpacity;
    if (guideTextAlpha >= 1.f) {
      guideTextAlpha = 1.f;
      guideBackAlpha = guideOpacity;
      inGuideChanging = false;
    }
  } else {
    guideTextAlpha -= d;
    guideBackAlpha = guideTextAlpha * guideOpacity;
    if (guideTextAlpha <= 0.f) {
      guideTextAlpha = 0.f;
      guideBackAlpha = 0.f;
      inGuideChanging = false;
    }
  }
}

void VirtualControlleVisualChanger::UpdateControllerLayout(ControllerLayout layout) {
  const ControllerLayout old = current.layout;
  // Reapplying the current layout leaves the history alone. Otherwise RecoverPreviousLayout would
  // lead back to the layout already showing.
  if (layout != old) history.layout = old;
  const auto index = static_cast<size_t>(layout);
  eng::Log::Info("VC layout Updated -> " + (index < ControllerLayout_names.size()
                                                ? std::string(ControllerLayout_names[index])
                                                : std::to_string(static_cast<int>(layout))),
                 kLog);
  // `at` throws if the template gave no set for this layout, and this happens before any object is
  // switched or `current` is changed.
  const ButtonLayouts& set = buttonLayoutSets.at(static_cast<size_t>(layout));
  // An object named "SlidePanel" is switched off here even though it is listed among the activated
  // ones.
  for (eng::Object* o : set.activated)
    if (o) o->SetActive(o->name() != "SlidePanel");
  IPadDirector* d = MenuServices::pad_director;
  if (eng::Object* scroll = d ? d->MapScroll() : mapScroolFallback) scroll->SetActive(layout == ControllerLayout::Map);
  // Applied between the layout's two lists, so the hide list below has the last word, even over an
  // object the handle set has just shown.
  if (HandleMode()) buttonLayoutSets.at(static_cast<size_t>(ControllerLayout::Handle)).Apply();
  for (eng::Object* o : set.disactivated)
    if (o) o->SetActive(false);
  current.layout = layout;
  if (vc) vc->controller_layout = layout, vc->previous_layout = history.layout;

  if (layout == ControllerLayout::Credit) {
    SetCancelButtonIcon(CancelButtonType::Back);
  } else {
    // Credit alone keeps a raised RollBack request; entering any other layout drops it. The
    // requested item id is not touched, since RollBack carries none.
    WithdrawItemSpriteRequest(ToolButtonType::RollBack);
    switch (layout) {
      case ControllerLayout::TitleScene_B:
      case ControllerLayout::Menu:
      case ControllerLayout::OptionMenu: SetCancelButtonIcon(CancelButtonType::Back); break;
      case ControllerLayout::InGame_A: SetCancelButtonIcon(CancelButtonType::WakeUp); break;
      case ControllerLayout::InGame_B: {
        // SetCancelButtonIcon records the old type only when the type changes. This line also
        // records WakeUp when the InGame_B type is WakeUp itself.
        if (current.cancelButtonType == CancelButtonType::WakeUp) history.cancelButtonType = current.cancelButtonType;
        // The size test comes first because entry 32 exists only in a list of at least 33. Without
        // a save file the button is hidden.
        const bool boots = QM2::save_file && QM2::save_file->_status_inventory.size() > 32 &&
                           QM2::save_file->_status_inventory[32] == 34;
        if (rocketBootsButton) rocketBootsButton->SetActive(boots);
        SetCancelButtonIcon(cancelTypeOfInGameB);
        break;
      }
      case ControllerLayout::OpeningScene:
        if (rightButtonsFirstChild) rightButtonsFirstChild->SetActive(false);
        break;
      default: break;
    }
  }
  // Every change but InGame_B to InGame_B drops the presses of the previous layout.
  if (!(old == ControllerLayout::InGame_B && layout == ControllerLayout::InGame_B))
    if (IControlAdapter* c = Snapshot()) c->SilenceAndResetAllInputs();
}

void VirtualControlleVisualChanger::SetCurrentLevelName(const std::string& name) {
  // Stored before the layout changes. Any name other than the opening's and the title's counts as
  // a playable level and gets InGame_B.
  currentLevel = name;
  eng::Log::Info("VC : Level Updated -> " + name, kLog);
  if (name == openingLevel) {
    UpdateControllerLayout(ControllerLayout::OpeningScene);
  } else if (name == titleScreenLevel) {
    ResetConfirmButtonRequest();
    if (slideMenuPanel) slideMenuPanel->ForceCloseSlidePanel();
    UpdateControllerLayout(ControllerLayout::TitleScene_A);
  } else {
    UpdateControllerLayout(ControllerLayout::InGame_B);
  }
}

void VirtualControlleVisualChanger::MakeItemSpriteRequest(ToolButtonType t, int itemID) {
  itemButtonSpriteRequest.at(static_cast<size_t>(t)) = true;
  if (t != ToolButtonType::RollBack) requestedItemID = itemID;
}

void VirtualControlleVisualChanger::WithdrawItemSpriteRequest(ToolButtonType t) {
  itemButtonSpriteRequest.at(static_cast<size_t>(t)) = false;
  // The id -1 is not in the ALT_TOOL item list, so that button's image disappears at the next
  // update.
  if (t != ToolButtonType::RollBack) requestedItemID = -1;
}

ToolButtonType VirtualControlleVisualChanger::ConvertItemIdToToolButtonType(int itemID) {
  using T = ToolButtonType;
  // Several items share one look, such as 32, 39 and 43 for the lamp. An id not listed here gets
  // the default icon.
  switch (itemID) {
    case 28: case 30: return T::Slingshot;
    case 29: case 35: return T::Flute;
    case 32: case 39: case 43: return T::Lamp;
    case 37: return T::Crossbow;
    case 38: return T::DoubleCrossbow;
    case 40: case 41: return T::FishingRod;
    case 42: return T::Blaster;
    case 44: return T::Bomb;
    default: return T::Default;
  }
}

void VirtualControlleVisualChanger::UpdateToolButtonType(ToolButtonType toolType) {
  shownToolType = toolType;
  const ToolButtonImageSet& set = toolImageSet.at(static_cast<size_t>(toolType));
  ButtonExt* alt = FirstButton(KeyRole::ALT_TOOL);
  // The button is tested for null separately from TOOL, because either role may lack a push button
  // while the other has one.
  if (alt) alt->interactable = toolType != ToolButtonType::Slingshot && toolType != ToolButtonType::Crossbow;
  SetSprite(FirstButton(KeyRole::TOOL), set.tool);
  if (alt) {
    alt->sprite = set.altTool;
    static constexpr int kAltItems[] = {17, 32, 33, 38, 39, 40, 41, 42, 43, 44, 210};
    // Visibility follows the requested item, not the tool type. Item 37 (Crossbow) is not listed,
    // so the image is hidden; item 38 (DoubleCrossbow) is listed, so it shows.
    alt->imageEnabled = std::find(std::begin(kAltItems), std::end(kAltItems), requestedItemID) != std::end(kAltItems);
  }
}

void VirtualControlleVisualChanger::UpdateConfirmButtonIcon(ConfirmButtonType buttonType) {
  shownConfirmType = buttonType;
  SetSprite(FirstButton(KeyRole::CONFIRM), confirmButtonSprites.at(static_cast<size_t>(buttonType)));
}

void VirtualControlleVisualChanger::MakeCancelSpriteRequest(CancelButtonType t) {
  // Remembered in every layout but shown at once only in InGame_B. Elsewhere it waits until
  // UpdateControllerLayout enters InGame_B and applies it.
  cancelTypeOfInGameB = t;
  if (current.layout == ControllerLayout::InGame_B) SetCancelButtonIcon(t);
}

void VirtualControlleVisualChanger::SetCancelButtonIcon(CancelButtonType buttonType) {
  // Must run before `current` is overwritten below. Setting the same type again keeps the older
  // history entry.
  if (buttonType != current.cancelButtonType) history.cancelButtonType = current.cancelButtonType;
  SetSprite(FirstButton(KeyRole::CANCEL), cancelButtonSprites.at(static_cast<size_t>(buttonType)));
  current.cancelButtonType = buttonType;
  if (vc) vc->cancel_button_type = buttonType;
}

void VirtualControlleVisualChanger::SwapGrabIcon(bool isRequest, GrabButtonType g) {
  // While doors are blocked, a door call clears every grab request, whether it raises or
  // withdraws, and the icon falls back to Grab.
  if (g == GrabButtonType::Door && PlayGuideManager::preventDoorOpen)
    GrabButtonSpriteRequest.fill(false);
  else
    GrabButtonSpriteRequest.at(static_cast<size_t>(g)) = isRequest;
  UpdateGrabIcon();
}

void VirtualControlleVisualChanger::UpdateGrabIcon() {
  int g = static_cast<int>(GrabButtonType::Grab);
  // Here index 0 is tested too, because the fallback is the Grab type and not simply the first
  // entry. The highest raised request wins.
  for (int i = static_cast<int>(GrabButtonSpriteRequest.size()) - 1; i >= 0; --i)
    if (GrabButtonSpriteRequest[static_cast<size_t>(i)]) {
      g = i;
      break;
    }
  SetSprite(FirstButton(KeyRole::GRAB), grabButtonSprites.at(static_cast<size_t>(g)));
}

void VirtualControlleVisualChanger::SwapCrouchIcon(bool on) {
  // Entry 0 is the off sprite and entry 1 the on sprite; the sprint and walk lists follow the same
  // order.
  SetSprite(FirstButton(KeyRole::CROUCH), crouchStateSprites.at(on ? 1 : 0));
}
void VirtualControlleVisualChanger::SwapSprintIcon(bool on) {
  SetSprite(FirstButton(KeyRole::SPRINT), sprintStateSprites.at(on ? 1 : 0));
}
void VirtualControlleVisualChanger::SwapWalkIcon(bool on) {
  SetSprite(FirstButton(KeyRole::WALK), walkButtonSprites.at(on ? 1 : 0));
}
void VirtualControlleVisualChanger::UpdateWalkIconVisible(int) {
  if (ButtonExt* w = FirstButton(KeyRole::WALK)) w->imageEnabled = false;
}

void VirtualControlleVisualChanger::WideScreenSet() {
  if (!Mgr7151::IsWidescreen()) return;
  // Moves both side edges inwards by 20: the left one by a positive offset, the right one by a
  // negative.
  rightButtons.offsetMin = {20, 0};
  rightButtons.offsetMax = {-20, 0};
}

void VirtualControlleVisualChanger::ReCalculateAspectAdjuster() {
  eng::Log::Info("VirtualControlleVisualChanger ReCalculateAspectAdjuster", kLog);
  AspectAdjuster* a = AspectAdjuster::Existing();
  // The four values are the right, left, top and bottom edges the editor may use, in that order.
  eng::Vec4& limit = setPadRoot.limitBoundaries;
  if (!a) {
    // No adjuster in the scene: nothing to fit, the editor may use the whole screen.
    limit = {kControllerReference.x, 0, kControllerReference.y, 0};
    return;
  }
  const eng::Vec2 o = a->originSize, v = a->viewportSize;
  const eng::Vec2 s{1, 1};  // the controller canvas's local scale
  switch (a->fixType) {
    case AspectAdjuster::FixType::PillarFix: {
      // Half of the width left over, which is one side bar. An origin width of 2400 with a
      // viewport of 1920 gives 240, so the limits run from 240 to 2160.
      const float b = (o.x - v.x) / 2;
      adjusterOffset = {b / s.x, 0};
      fixValue.x = b / s.x;
      rightSideButtons.offsetMax = -adjusterOffset;
      menuTopButtons.offsetMax = leftTopButtons.offsetMax = -adjusterOffset;
      menuTopButtons.offsetMin = leftTopButtons.offsetMin = adjusterOffset;
      limit = {o.x - b, b, o.y, 0};
      break;
    }
    case AspectAdjuster::FixType::LetterFix: {
      // The same for the top and bottom bars: a height of 1200 with a viewport of 1080 gives 60,
      // so the limits run from 60 to 1140.
      const float b = (o.y - v.y) / 2;
      adjusterOffset = {0, b / s.y};
      fixValue.y = b / s.y;
      rightSideButtons.offsetMax = -adjusterOffset;
      // This group is moved down as a whole, where the left top group has both of its corners
      // inset.
      menuTopButtons.anchoredPosition = -adjusterOffset;
      leftTopButtons.offsetMax = -adjusterOffset;
      leftTopButtons.offsetMin = adjusterOffset;
      limit = {o.x, 0, o.y - b, b};
      break;
    }
    case AspectAdjuster::FixType::NoNeedFix: limit = {o.x, 0, o.y, 0}; break;
  }
  // The adjuster measures the screen; the editor's units stand on the canvas's reference pixels.
  const eng::Vec2 k = ControllerCanvasScale();
  // The horizontal edges (x, y) scale by k.x and the vertical ones (z, w) by k.y. The branch
  // without an adjuster returns earlier, as its limits are already in reference pixels.
  limit = {limit.x * k.x, limit.y * k.x, limit.z * k.y, limit.w * k.y};
}

void VirtualControlleVisualChanger::OnAspectAdjusterChange(bool isEnable) {
  // Uses the offset from the last ReCalculateAspectAdjuster, so that has to run before the bars
  // are switched on; until then the offset is zero.
  rightSideButtons.offsetMax = isEnable ? -adjusterOffset : eng::Vec2{};
}

void VirtualControlleVisualChanger::SetPadConfig(bool onSet) {
  _onSet = onSet;
  if (vc) vc->pad_config_editing = onSet;
  IPadDirector* d = MenuServices::pad_director;
  AspectAdjuster* a = AspectAdjuster::Existing();
  if (onSet) {
    if (lPadStick) lPadStick->SetActive(false);
    // Input is silenced before the editor opens and released only after it has closed, so dragging
    // a button in the editor does not also play the game.
    if (vc) vc->SilenceVirtualButtons = vc->SilenceDirectionInput = true;
    // Raises the canvas from its usual order of 10 while editing; the other branch restores it.
    canvasSortingOrder = 120;
    if (d && d->HasMenu() && a) a->EnableAdjusterFix();
    setPadRoot.EnableSetMode();
  } else {
    canvasSortingOrder = 10;
    if (d && d->HasMenu() && a) a->DisableAdjusterFix();
    setPadRoot.DisableSetMode();
    if (vc) vc->SilenceVirtualButtons = vc->SilenceDirectionInput = false;
  }
  if (QM2::tv_hud && QM2::tv_hud->bg3) QM2::tv_hud->bg3->SetActive(onSet);
}

void VirtualControlleVisualChanger::SkipSpecificLines() {
  IPadDirector* d = MenuServices::pad_director;
  const int goto_id = d ? d->GotoId() : 0;
  // Without a director the id is 0, which fails this test, so `d` can be used below without a null
  // check.
  if (goto_id >= 1 && goto_id <= 184) {
    eng::Log::Info("Skip Intro", kLog);
    d->CloseAllDialoguers();
    if (ILevelBuildLogic* b = QM2::services.level_builder)
      for (int i : {0, 1, 2, 4}) b->EndCutsceneOnScroller(i);
    d->SetGotoId(0);
    static const std::string kLine =
        "GIS,hud_on_screen|change_scene,q1_panselo_house_01_vizu,4501|screen_fade_clear,0.5|zoom_camera,lvl$0,"
        "t$0.1|reload_common_sfx,96,text_confirm|reload_common_sfx,97,text_speedup|DELAY,1|uncommon_sfx,"
        "bird_chirp3||||";
    // The line must keep its "||||" marker. If it were missing, `cut` would be npos and `cut + 4`
    // would wrap round to 3, passing a wrong second part.
    const size_t cut = kLine.find("||||");
    d->ProcessTextAndCodes(kLine.substr(0, cut), kLine.substr(cut + 4));
    d->SetDirecting(false);
    if (QM2::services.tv_hud) QM2::services.tv_hud->FadeToClear(2.f);
    return;
  }
  eng::Log::Info("Skip Credits", kLog);
  // Nothing is ended here; the flag is only raised for whoever polls it.
  shuldEndCredit = true;
}

void VirtualControlleVisualChanger::ShowGuideArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation,
                                                   bool isleftArrow) {
  bool& shown = isleftArrow ? leftGuideArrowShown : guideArrowShown;
  // An arrow already showing ignores a new position and rotation. To move it, hide it first and
  // then show it again.
  if (shown == visible) return;
  shown = visible;
  (isleftArrow ? leftGuideArrowPos : guideArrowPos) = {position.x, position.y};
  (isleftArrow ? leftGuideArrowRot : guideArrowRot) = rotation;
}

void VirtualControlleVisualChanger::FadeInNameWithScale(const std::string& text, eng::Vec3 scale) {
  IControlAdapter* c = Snapshot();
  // Control prompts are resolved once, when the fade begins, so the text does not follow a later
  // change of prompts.
  guideText = c ? c->ParseControlPrompts(text) : text;
  guideTextScale = scale;
  // The alpha is not reset, so a fade-in during a fade-out continues from the current value
  // without a jump.
  _fading_in = true;
  inGuideChanging = true;
  guide_box_due_.push_back(eng::engine().time().frameCount + 10);
}

void VirtualControlleVisualChanger::ForceQuit() {
  // Drops to invisible at once, where FadeOutName lets Update lower the alpha. The text stays
  // stored, and box sizings already queued still run.
  _fading_in = false;
  guideTextAlpha = 0.f;
  guideBackAlpha = 0.f;
  inGuideChanging = false;
}

bool VirtualControlleVisualChanger::checkIsShowGuideBackAndArrow(const std::string& text) const {
  IControlAdapter* c = Snapshot();
  // If parsing changes the text, it holds a control prompt, and the answer is no even with an
  // arrow showing.
  if (c && c->ParseControlPrompts(text) != text) return false;
  return guideArrowShown || leftGuideArrowShown;
}

void VirtualControlleVisualChanger::ShowOrHideGuideFader(bool show) {
  guideFaderShown = show;
  // Hiding the fader goes to InGame_B whatever layout was showing before it.
  UpdateControllerLayout(show ? ControllerLayout::GuideFader : ControllerLayout::InGame_B);
}

void VirtualControlleVisualChanger::CloseMap() {
  if (MiniMap* map = eng::engine().FindObjectOfType<MiniMap>(true)) map->MapOpen(false);
}
