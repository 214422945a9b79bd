/*
 * Runs a scripted lesson as one long coroutine. GuideSequence shows a message and an arrow, waits
 * for a key or a game state, then makes the menu move itself through the host and goes on to the
 * next step. The progress kept in the save decides whether a run begins at all and which early
 * lessons it leaves out. Static flags tell other code when doors and the item menu are shut, while
 * StartGuideIfNeed and StopGuideSequence own the coroutine's handle and Update only blinks the
 * world arrow. The look, host, pad and save are fetched again at each use, and each may be null.
 */
#include "port/play_guide_manager.h"

#include <cmath>

#include "core/db.h"
#include "core/guide_services.h"
#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"

namespace {

// Read from the services at each call and not kept, because the routine lives across many frames
// and the look or host may change between two of its waits. Callers test the result for null.
IGuideLook* Look() { return QM2::services.guide_look; }
IGuideHost* Host() { return QM2::services.guide_host; }

// A key without an entry comes back unchanged, so a missing translation shows as its key and not
// as an empty text.
std::string Translate(const std::string& key) {
  auto at = DB::TRANSLATE_map.find(key);
  return at == DB::TRANSLATE_map.end() ? key : at->second;
}

void PauseArrowOnText(const std::string& text, eng::Vec3 rotation, int add, eng::Vec3 offset) {
  if (QM2::tv_hud) QM2::tv_hud->ShowGuideArrowBaseText(true, text, rotation, add, offset);
}

// The pause arrow on the options line of `key` as the game's language writes it: its label, up to
// the values the line fills in ("{0}...").
void PauseArrowOnLine(const std::string& key, eng::Vec3 rotation, int add, eng::Vec3 offset) {
  std::string label = Translate(key);
  // Without a brace, find gives npos and substr keeps the whole label. "Size {0}" becomes "Size ",
  // with the trailing space kept.
  label = label.substr(0, label.find('{'));
  PauseArrowOnText(label, rotation, add, offset);
}

void PauseArrowAt(eng::Vec3 position, eng::Vec3 rotation) {
  if (QM2::tv_hud) QM2::tv_hud->ShowGuideArrow(true, position, rotation);
}

void HidePauseArrow() {
  if (QM2::tv_hud) QM2::tv_hud->ShowGuideArrow(false, {}, {});
}

constexpr eng::Vec3 kOne{1, 1, 1};
constexpr eng::Vec3 kDown{0, 0, 180};

}  // namespace

void PlayGuideManager::Awake() {
  QM2::guide = this;
  // The flag is a static member, so the address lent here stays valid after this component is
  // destroyed.
  QM2::services.guide_choice = &isSelectGuideChoice;
  // An arrow assigned beforehand is kept. One made here starts transparent and inactive, so
  // nothing is seen until ShowGuideArrow.
  if (!guideArrow) {
    eng::Object* arrow = eng::engine().CreateObject("GuideArrow", &transform());
    guideArrow = arrow->AddComponent<eng::SpriteRenderer>();
    guideArrow->SetSprite(eng::engine().Service<eng::RenderSystem>().GetSprite("guide/arrow"));
    guideArrow->SetSortingLayerName("ui_elements");
    guideArrow->SetSortingOrder(2900);
    guideArrow->SetColor({1, 1, 1, 0});
    arrow->SetActive(false);
  }
}

void PlayGuideManager::Update() {
  // The world arrow blinks in real time: alpha to 1 over 0.9 s and back, for ever.
  if (arrow_blink_start_ < 0 || !guideArrow) return;
  // A triangle wave with a period of 1.8 s: 0.45 s after the start alpha is 0.5, at 0.9 s it is 1,
  // and at 1.35 s it is 0.5 again on the way down.
  const double t = std::fmod(eng::time().realtimeSinceStartup - arrow_blink_start_, 1.8);
  const float a = static_cast<float>(t < 0.9 ? t / 0.9 : (1.8 - t) / 0.9);
  guideArrow->SetColor({1, 1, 1, a});
}

// ---------------------------------------------------------------------------------------------
// Helpers of the routine

VirtualController* PlayGuideManager::_Pad() const {
  // The service holds a pointer to the control pointer. The outer one may be unset and the control
  // it leads to may be null; both cases end in a null pad.
  IControlAdapter* control = QM2::services.director_control ? *QM2::services.director_control : nullptr;
  return control ? control->vc : nullptr;
}

// The look's answer goes before the pad's. With neither the name is empty and equals no room name,
// so a wait for a room goes on and a loop that lasts while in a room ends.
std::string PlayGuideManager::_Level() const {
  if (IGuideLook* look = Look()) return look->CurrentLevel();
  VirtualController* pad = _Pad();
  return pad ? pad->visualChanger.currentLevel : std::string();
}

// Hands out a reference so that the routine can assign through it. Without a save the number lives
// in this component alone and is lost with it.
int& PlayGuideManager::_Progress() { return QM2::save_file ? QM2::save_file->guideSeqProgress : progress_fallback_; }

void PlayGuideManager::_Show(const std::string& key) {
  // The key is remembered, not its translation, because CheckIsNeedHideGuideMsg compares keys when
  // there is no look.
  shown_guide_text = key;
  if (IGuideLook* look = Look()) look->FadeInNameWithScale(Translate(key), kOne);
}

void PlayGuideManager::_FadeOut() {
  shown_guide_text.clear();
  if (IGuideLook* look = Look()) look->FadeOutName();
}

void PlayGuideManager::_HudArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation, bool left,
                                 GuideArrowAim aim) {
  if (IGuideLook* look = Look()) look->ShowGuideArrow(visible, position, rotation, left);
  // The left arrow leaves the pad's aim alone. Hiding the right one resets the aim to None
  // whatever was passed, so no old aim stays behind for a later arrow.
  if (VirtualController* pad = _Pad(); pad && !left) pad->guideArrowAim = visible ? aim : GuideArrowAim::None;
}

void PlayGuideManager::_Silence(bool on) {
  if (VirtualController* pad = _Pad()) pad->SilenceVirtualButtons = pad->SilenceDirectionInput = on;
}

bool PlayGuideManager::_Pressed(KeyRole role) const {
  VirtualController* pad = _Pad();
  // A missing pad counts as not pressed, so a wait for a key lasts until there is a pad to press
  // it on.
  return pad && pad->GetRoleValue(role, ButtonState::Pressed);
}

float PlayGuideManager::_PlayerX() const {
  eng::Transform* t = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  // The 0 given without a player lies outside the 45 to 50 of step 18, so doors stay blocked there
  // until a player exists.
  return t ? t->position().x : 0.f;
}

bool PlayGuideManager::_Directing() const {
  return QM2::services.director_is_directing && *QM2::services.director_is_directing;
}

// ---------------------------------------------------------------------------------------------

void PlayGuideManager::StartGuideIfNeed() {
  if (_Progress() > 2 || guideSeq != 0) return;
  // A skipped tutorial returns before its first wait, which is a case where the handle may come
  // back as 0. UINT64_MAX then marks it as held, so that this method does not start it again.
  guideSeq = StartRoutine(GuideSequence());
  if (guideSeq == 0) guideSeq = UINT64_MAX;  // ended within its first segment: the handle stays
}

void PlayGuideManager::StopGuideSequence() {
  if (guideSeq == 0) return;
  _HudArrow(false, {}, {}, true);
  _HudArrow(false, {}, {}, false);
  // UINT64_MAX stands for a routine that has already ended and is no real handle, so it must not
  // be passed to StopRoutine.
  if (guideSeq != UINT64_MAX) StopRoutine(guideSeq);
  guideSeq = 0;
  preventDoorOpen = false;
  preventMenuOpen = false;
}

void PlayGuideManager::CheckIsNeedHideGuideMsg() {
  if (IGuideLook* look = Look()) {
    // With a look the flag is set both ways, to true or to false. The loop for the case without
    // one only raises it.
    isNeedHideGuideMsg = look->CheckIsShowGuideBackAndArrow(Translate(kMenuGuideTexts[0])) ||
                         look->CheckIsShowGuideBackAndArrow(Translate(kMenuGuideTexts[1]));
    return;
  }
  // Without the look: the two messages are only ever shown with their arrow.
  for (const char* text : kMenuGuideTexts)
    if (shown_guide_text == text) isNeedHideGuideMsg = true;
}

bool PlayGuideManager::CheckIsHaveBadId6() const {
  return QM2::save_file && QM2::save_file->_status_inventory[24] == 6;
}

// The last lesson calls this each frame and goes on while it returns true. Showing the message
// again on each call is what brings it back once isNeedHideGuideMsg has dropped. In the village
// without the 6, and in rooms on the way, only the arrow is hidden and the wait continues.
bool PlayGuideManager::CheckIsShowGoForest(const std::string& levelName) {
  if ((levelName == "Q1_panselo_village_02" || levelName == "q1_panselo_village_02") && CheckIsHaveBadId6()) {
    if (isNeedHideGuideMsg) {
      _FadeOut();
      _HudArrow(false, {}, {}, false);
    } else {
      _Show("TUTORIAL_SEQ_17");
      _HudArrow(true, {-229.1f, -243.2f, 0}, {0, 0, 90}, false);
      if (IGuideLook* look = Look()) look->SetGuideArrowScale(false, {1.2f, 1.5f, 1});
    }
    return true;
  }
  if (levelName == "q1_duri_forest_01") return false;
  _HudArrow(false, {}, {}, false);
  return true;
}

void PlayGuideManager::ShowGuideArrow(bool onMenu, eng::Vec3 position, eng::Vec3 rotation) {
  if (!guideArrow) return;
  // Alpha 0 and a fresh start time belong together: the blink begins at its dark end, so an arrow
  // that is moved while lit fades in at its new place.
  guideArrow->SetColor({1, 1, 1, 0});
  arrow_blink_start_ = eng::time().realtimeSinceStartup;
  eng::Object* arrow = guideArrow->object();
  arrow->SetActive(true);
  // onMenu picks the layer and the size together: layer 31 at scale 0.08, otherwise layer 27 at
  // 0.1.
  arrow->SetLayer(onMenu ? 31 : 27);
  arrow->transform().SetPosition(position);
  arrow->transform().SetEulerAngles(rotation);
  const float s = onMenu ? 0.08f : 0.1f;
  arrow->transform().SetLocalScale({s, s, s});
}

void PlayGuideManager::HideGuideArrow() {
  // A negative start is the mark by which Update knows that nothing blinks.
  arrow_blink_start_ = -1;
  if (guideArrow) guideArrow->object()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// The lesson routine

eng::Routine PlayGuideManager::GuideSequence() {
  step = 1;
  // 999 is above the 2 that StartGuideIfNeed accepts, so a skipped tutorial stays skipped for this
  // save. This comes before the blocks are raised, so there is nothing to lift.
  if (isSkipPlayGuide) {
    _Progress() = 999;
    co_return;
  }
  preventDoorOpen = true;
  preventMenuOpen = true;
  // Shifts the menu arrow to either side of x -1000: -1019 for the left turns, -981 for the right
  // ones.
  const float x_offset = 19.f;
  auto level_is = [this](const char* name) { return _Level() == name; };
  // Met when there is no look, so the lesson does not hang on a fade that nobody plays. The one
  // object serves many waits, and its condition reads the look anew.
  eng::WaitUntil gone{[] { return !(Look() && Look()->InGuideChanging()); }};
  eng::NextFrame next;
  // The role is captured by value because the returned wait outlives this call.
  auto press = [this](KeyRole role) { return eng::WaitUntil{[this, role] { return _Pressed(role); }}; };
  IGuideHost* host = nullptr;
  // Refreshes the local pointer right before use; a host fetched before a co_await may no longer
  // be the current one after it.
  auto Host_ = [&host] { return host = Host(); };

  // 2. the bedroom
  step = 2;
  // The message and arrow are set again each frame, not once, so that they return after a menu has
  // hidden them. A run that starts in another room passes straight through.
  while (level_is("q1_panselo_house_01_vizu")) {
    if (isNeedHideGuideMsg) {
      _FadeOut();
      _HudArrow(false, {}, {}, true);
    } else {
      _Show("TUTORIAL_SEQ_00");
      _HudArrow(true, {220, -243.2f, 0}, {0, 0, -90}, true);
      if (IGuideLook* look = Look()) look->SetGuideArrowScale(true, {1.2f, 1.5f, 1});
    }
    co_await next;
  }
  // 3. the hall
  step = 3;
  {
    eng::WaitUntil hall{[&] { return level_is("q1_panselo_house_01_hall"); }};
    co_await hall;
  }
  _HudArrow(false, {}, {}, true);
  if (_Progress() < 1) {
    // 4-12. the pad set-up in the options
    step = 4;
    // With the pad silenced the routine watches for SELECT itself and opens the pause menu through
    // the host.
    _Silence(true);
    _Show("TUTORIAL_SEQ_MOVEPAD_01");
    _HudArrow(true, {-190, -200, 0}, kDown, false, GuideArrowAim::Select);
    if (IGuideLook* look = Look()) {
      look->SetGuideArrowScale(false, kOne);
      look->ShowOrHideGuideFader(true);
    }
    step = 5;
    {
      eng::WaitUntil w = press(KeyRole::SELECT);
      co_await w;
    }
    HideGuideArrow();
    if (IGuideLook* look = Look()) {
      look->ShowOrHideGuideFader(false);
      look->ForceQuit();
    }
    // ForceQuit takes the place of _FadeOut here, so the remembered key has to be cleared by hand.
    shown_guide_text.clear();
    if (Host_()) host->SummonPauseMenu();
    _HudArrow(false, {}, {}, false);
    // Gives the pause menu a frame before an arrow is placed on one of its lines.
    co_await next;
    step = 6;
    PauseArrowOnLine("_OPT_ACCESS", {0, 0, -90}, 0, {0, 0, 0});
    // Taken before the player can change the option. Step 9 waits for a value other than this one:
    // from 0, both 1 and 2 would do.
    const int remembered = QM2::save_file ? QM2::save_file->moveButtonDisplayType : 0;
    if (Host_()) {
      host->SetOptionsCursorOn("_OPT_ACCESS");  // under the arrow, for a confirm by key
      host->SetOptionsInGuide(true);
      // These ids are added to what the host's list already holds, whereas step 11 replaces the
      // whole list.
      host->UnLockId().push_back(1);
      host->UnLockId().push_back(112);
    }
    {
      eng::WaitUntil w{[] { return Host() && Host()->CurrentOptionsLinkId() >= 10; }};
      co_await w;
    }
    step = 7;
    // Only the directions are freed; the virtual buttons stay silenced.
    if (VirtualController* pad = _Pad()) pad->SilenceDirectionInput = false;
    PauseArrowOnLine("__OPT_ACCESS_move", {0, 0, -90}, 1, {-30, -70, 0});
    step = 8;
    while (!(Host_() && host->CurrentOptionsIndex() == 8)) {
      // The routine passes the moves to the options itself, at most one a frame and up before
      // down, until the cursor stands on index 8.
      if (_Pressed(KeyRole::DPAD_U)) {
        if (Host_()) host->OnOptionUpPressed();
      } else if (_Pressed(KeyRole::DPAD_D)) {
        if (Host_()) host->OnOptionDownPressed();
      }
      co_await next;
    }
    // Directions are silenced again so that the pad does not carry the cursor off the line just
    // reached.
    if (VirtualController* pad = _Pad()) pad->SilenceDirectionInput = true;
    step = 9;
    {
      eng::WaitUntil w{[remembered] { return QM2::save_file && QM2::save_file->moveButtonDisplayType != remembered; }};
      co_await w;
    }
    PauseArrowAt({407, -264, 0}, {0, 0, 90});
    step = 10;
    {
      eng::WaitUntil w{[] { return Host() && Host()->CurrentOptionsIndex() == 1; }};
      co_await w;
    }
    co_await next;
    step = 11;
    PauseArrowOnLine("_OPT_RESUME", {0, 0, -90}, 1, {-10, 0, 0});
    if (Host_()) {
      host->SetOptionsCursorOn("_OPT_RESUME");
      host->UnLockId() = {6};
    }
    step = 12;
    {
      eng::WaitWhile w{[] { return QM2::game_paused; }};
      co_await w;
    }
    eng::Log::Info("设定教学结束", "PlayGuideManager");
    // Gives back what the lesson took: the options' guide mode, the id list, the pause arrow and
    // the pad's silence.
    if (Host_()) {
      host->SetOptionsInGuide(false);
      host->UnLockId().clear();
    }
    HidePauseArrow();
    _Silence(false);
    // From here a tutorial that is started again leaves out steps 4 to 12.
    _Progress() = 1;
    _Show("TUTORIAL_SEQ_MOVEPAD_02");
  }
  // 13. the house
  step = 13;
  {
    eng::WaitUntil house{[&] { return level_is("Q1_panselo_house_01"); }};
    co_await house;
  }
  if (_Progress() < 2) {
    // 14-17. the first item
    step = 14;
    {
      eng::WaitRealSeconds w{2.f};
      co_await w;
    }
    if (VirtualController* pad = _Pad()) pad->SetConfirmButtonRequest(true, ConfirmButtonType::AttackOn);
    step = 15;
    {
      eng::WaitWhile w{[this] { return _Directing(); }};
      co_await w;
    }
    // Takes back the confirm request made before the wait, once the director has finished.
    if (VirtualController* pad = _Pad()) pad->ResetConfirmButtonRequest();
    ShowGuideArrow(false, {42.6f, 111, 0}, {0, 0, 0});
    _Show("TUTORIAL_SEQ_01");
    step = 16;
    {
      eng::WaitUntil w{[] { return QM2::save_file && QM2::save_file->_item_ID_count[0] >= 1; }};
      co_await w;
    }
    _FadeOut();
    HideGuideArrow();
    // Stored before the scene that follows, so a restart during that scene does not ask for the
    // first item again.
    _Progress() = 2;
    step = 17;
    {
      eng::WaitWhile w{[this] { return _Directing(); }};
      co_await w;
    }
    // x 47.55 lies inside the stretch where the loop of step 18 lets doors open, so the arrow
    // leads the player to it.
    ShowGuideArrow(false, {47.55f, 111, 0}, {0, 0, 0});
  }
  // 18. doors open only between x 45 and 50 until the first village
  step = 18;
  while (!level_is("Q1_panselo_village_01")) {
    const float x = _PlayerX();
    // Both ends are open: 45 and 50 allow a door, 44.9 and 50.1 do not. It is worked out each
    // frame because the player keeps moving.
    preventDoorOpen = x < 45 || x > 50;
    co_await next;
  }
  // 19-43. the item menu
  step = 19;
  // The loop above can end with the flag down, since the player may have come through a door that
  // was allowed, so it is raised again.
  preventDoorOpen = true;
  HideGuideArrow();
  // From 3 on StartGuideIfNeed no longer begins the routine, and ScreenShotCapture stops turning
  // photos away.
  _Progress() = 3;
  _Show("TUTORIAL_SEQ_02");
  _HudArrow(true, {-292, -200, 0}, kDown, false, GuideArrowAim::Start);
  if (IGuideLook* look = Look()) look->ShowOrHideGuideFader(true);
  _Silence(true);
  // Lifted before START is awaited, because MenuTurnOn follows that key and the block is meant to
  // keep the item menu shut.
  preventMenuOpen = false;
  // The layout changes with the key awaited: TitleScene_A for CONFIRM, Menu for turning pages and
  // for CANCEL. A new step has to set the one that offers its key.
  auto layout = [this](ControllerLayout l) {
    if (VirtualController* pad = _Pad()) pad->SetControllerLayout(l);
  };
  step = 20;
  {
    eng::WaitUntil w = press(KeyRole::START);
    co_await w;
  }
  _HudArrow(false, {}, {}, false);
  if (IGuideLook* look = Look()) look->ShowOrHideGuideFader(false);
  if (Host_()) host->MenuTurnOn(true);
  _FadeOut();
  step = 21;
  co_await gone;
  _Silence(true);
  _Show("TUTORIAL_SEQ_03");
  layout(ControllerLayout::TitleScene_A);
  step = 22;
  {
    eng::WaitUntil w = press(KeyRole::CONFIRM);
    co_await w;
  }
  if (Host_()) host->GridHandleConfirm();
  _FadeOut();
  step = 23;
  co_await gone;
  _Show("TUTORIAL_SEQ_04");
  step = 24;
  {
    eng::WaitUntil w = press(KeyRole::CONFIRM);
    co_await w;
  }
  if (Host_()) host->GridMoveCursor(DIRECTION::DOWN, true);
  // Lets the frame of this CONFIRM pass before the wait for the same key begins again.
  co_await next;
  step = 25;
  {
    eng::WaitUntil w = press(KeyRole::CONFIRM);
    co_await w;
  }
  if (Host_()) host->GridHandleConfirm();
  _FadeOut();
  // 26-39: the pages of the menu
  struct Page {
    const char* text;
    float x;
    KeyRole key;
    DIRECTION turn;
    bool blink;
  };
  const Page pages_left[2] = {{"TUTORIAL_SEQ_05", -1000 - x_offset, KeyRole::PREV_ITEM, DIRECTION::LEFT, true},
                              {"TUTORIAL_SEQ_07", -1000 - x_offset, KeyRole::PREV_ITEM, DIRECTION::LEFT, false}};
  const char* after_left[2] = {"TUTORIAL_SEQ_06", "TUTORIAL_SEQ_08"};
  for (int p = 0; p < 2; ++p) {
    // Each pass covers four steps: p 0 gives 26 to 29 and p 1 gives 30 to 33, so step 34 follows
    // on.
    step = 26 + 4 * p;
    co_await gone;
    _Show(pages_left[p].text);
    ShowGuideArrow(true, {pages_left[p].x, -992, 10}, kDown);
    if (pages_left[p].blink && Host_()) host->MenuStartBlink(true);
    layout(ControllerLayout::Menu);
    step = 27 + 4 * p;
    {
      eng::WaitUntil w = press(pages_left[p].key);
      co_await w;
    }
    if (Host_()) host->MenuChange(pages_left[p].turn);
    HideGuideArrow();
    // Ends the blink only on the page that started it, so the two calls stay paired.
    if (pages_left[p].blink && Host_()) host->MenuEndBlink(true);
    _FadeOut();
    step = 28 + 4 * p;
    co_await gone;
    _Show(after_left[p]);
    layout(ControllerLayout::TitleScene_A);
    step = 29 + 4 * p;
    {
      eng::WaitUntil w = press(KeyRole::CONFIRM);
      co_await w;
    }
    _FadeOut();
  }
  step = 34;
  co_await gone;
  _Show("TUTORIAL_SEQ_09");
  ShowGuideArrow(true, {x_offset - 1000, -992, 10}, kDown);
  layout(ControllerLayout::Menu);
  step = 35;
  // The menu was turned left twice above, so these three turns to the right come to one net turn
  // right; step 39 adds another.
  for (int i = 0; i < 3; ++i) {
    {
      eng::WaitUntil w = press(KeyRole::NEXT_ITEM);
      co_await w;
    }
    if (Host_()) host->MenuChange(DIRECTION::RIGHT);
    // Real time between two turns, so that one press is not read again in the same frame as a
    // second turn.
    eng::WaitRealSeconds pause{0.1f};
    co_await pause;
  }
  step = 36;
  HideGuideArrow();
  _FadeOut();
  co_await gone;
  _Show("TUTORIAL_SEQ_10");
  layout(ControllerLayout::TitleScene_A);
  step = 37;
  {
    eng::WaitUntil w = press(KeyRole::CONFIRM);
    co_await w;
  }
  _FadeOut();
  step = 38;
  co_await gone;
  _Show("TUTORIAL_SEQ_11");
  ShowGuideArrow(true, {x_offset - 1000, -992, 10}, kDown);
  layout(ControllerLayout::Menu);
  step = 39;
  {
    eng::WaitUntil w = press(KeyRole::NEXT_ITEM);
    co_await w;
  }
  HideGuideArrow();
  if (Host_()) host->MenuChange(DIRECTION::RIGHT);
  // The new message replaces the old one directly, with no fade-out and no wait for it to end.
  _Show("TUTORIAL_SEQ_12");
  layout(ControllerLayout::TitleScene_A);
  step = 40;
  {
    eng::WaitUntil w = press(KeyRole::CONFIRM);
    co_await w;
  }
  _FadeOut();
  step = 41;
  co_await gone;
  _Show("TUTORIAL_SEQ_13");
  ShowGuideArrow(true, {-980.8f, -990.85f, 10}, kDown);
  layout(ControllerLayout::Menu);
  // Held until CANCEL has been handled and the message has gone; the release after step 43 must
  // stay paired with it.
  if (Host_()) host->GridSetClickLock(true);
  step = 42;
  {
    eng::WaitUntil w = press(KeyRole::CANCEL);
    co_await w;
  }
  if (Host_()) host->GridHandleCancel();
  HideGuideArrow();
  _FadeOut();
  step = 43;
  co_await gone;
  if (Host_()) host->GridSetClickLock(false);
  layout(ControllerLayout::InGame_B);
  // Set to 3 once more so that the wait of step 44 is not already met when it begins.
  _Progress() = 3;
  _Show("TUTORIAL_SEQ_14");
  _HudArrow(true, {-82, -200, 0}, kDown, false, GuideArrowAim::Camera);
  if (IGuideLook* look = Look()) look->ShowOrHideGuideFader(true);
  // 44-46. the first photo
  step = 44;
  {
    // SaveScreenShot turns 3 into 4 when it accepts a press. This routine does not write 4 itself,
    // so the lesson depends on that method.
    eng::WaitUntil w{[this] { return _Progress() >= 4; }};
    co_await w;
  }
  HideGuideArrow();
  if (IGuideLook* look = Look()) look->ShowOrHideGuideFader(false);
  _FadeOut();
  step = 45;
  co_await gone;
  _HudArrow(false, {}, {}, false);
  co_await next;
  _Show("TUTORIAL_SEQ_15");
  {
    eng::WaitRealSeconds w{0.5f};
    co_await w;
  }
  step = 46;
  // The pad has been silenced since step 19. It is freed only after the new message has stood for
  // half a second.
  _Silence(false);
  preventMenuOpen = false;
  // 47. the village's doors stay shut until the player leaves it
  step = 47;
  while (level_is("Q1_panselo_village_01")) {
    preventDoorOpen = true;
    co_await next;
  }
  // Doors have been blocked since step 19; this lifts the block for the rest of the game's rooms.
  preventDoorOpen = false;
  if (_Progress() > 4) co_return;
  // 48. the way to the forest
  step = 48;
  while (CheckIsShowGoForest(_Level())) co_await next;
  // Reached only when CheckIsShowGoForest answers false, which it does in the forest room alone.
  _Progress() = 5;
}

namespace {
// The tutorial's locks and choices are the last run's.
void ForgetPlayGuide() {
  // Static members outlive the component, so a new run would start with old locks and answers if
  // they were not reset here.
  PlayGuideManager::preventDoorOpen = PlayGuideManager::preventMenuOpen = false;
  PlayGuideManager::isSelectGuideChoice = PlayGuideManager::isSkipPlayGuide = false;
  PlayGuideManager::isNeedHideGuideMsg = false;
  PlayGuideManager::shown_guide_text.clear();
}
// Its initialiser registers the hook while the program's statics are set up. The value itself is
// not read, hence maybe_unused.
[[maybe_unused]] const bool kPlayGuideForgotten = eng::AddForgetHook(&ForgetPlayGuide);
}  // namespace
