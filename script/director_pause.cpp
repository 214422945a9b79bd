// The director's pause duties: Escape, the options key, the inventory key and the map key, the
// hit-stop countdown and the pause lock. Pausing sets the time scale to 0, so everything here
// counts unscaled time.
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "port/aspect_adjuster.h"
#include "port/guide_panels.h"
#include "port/mini_map.h"
#include "port/play_guide_manager.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

namespace {

// One step routine turns the control's press flags into opening and closing the options menu, the
// inventory grid and the map, while the other methods start a pause or pass calls on to the grid.
// The time scale is the shared state: QM2::game_paused is copied from it, and _is_SELECT_PAUSE
// tells whether the options menu or the grid holds the pause. Order matters inside the step,
// because an early part can end a hit-stop or change the pause that a later part tests.
MiniMap* FindMiniMap() { return eng::engine().FindObjectOfType<MiniMap>(); }

void CloseMiniMap() {
  if (MiniMap* map = FindMiniMap()) map->MapOpen(false);
}

bool PlayerIsCooking() {
  return QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING);
}

// A room load runs, or less than 1 s of game time has passed since the room was loaded.
bool RoomJustLoading() {
  // With no recorded load time the -1 makes the difference at least 1 from time 0 on, so the load
  // flag alone decides. For a room loaded at 10.0, time 10.6 still counts as loading and 11.0 does
  // not.
  const float loaded = QM2::services.time_level_loaded ? *QM2::services.time_level_loaded : -1.f;
  return QM2::level_load_in_progress || eng::time().time - loaded < 1.f;
}

void SyncGamePaused() { QM2::game_paused = eng::time().timeScale == 0; }

}  // namespace

void DirectorLogic::_Refuse() { _Sfx(20, 1, 2); }

void DirectorLogic::_OtherDirectorDuties() {
  IControlAdapter* c = control;
  SaveFile* save = QM2::save_file;
  TVHudLogic* tv = QM2::tv_hud;
  const int progress = save ? save->guideSeqProgress : 0;

  // 1. Escape as the options key.
  bool escape_press = false;
  if (c) {
    // Escape can open the options but not close them, because it needs an unpaused game. Clearing
    // CANCEL_PRESSED keeps the same press from also being read as a cancel.
    if (progress > 3 && c->InputGetKeyDown(eng::Key::Escape) && !QM2::game_paused) {
      _ESC_ENTER_pressed_time = eng::time().unscaledTime;
      c->CANCEL_PRESSED = false;
      escape_press = true;
      // Emptying the countdown ends a running hit-stop in part 2 of this same call, since 0 minus
      // the frame time is not above 0. Otherwise part 4 would refuse the key because of
      // action_pause_in_effect.
      _pause_time = 0;
      CloseMiniMap();
    } else if (c->SELECT_PRESSED || c->START_PRESSED) {
      _pause_time = 0;
      CloseMiniMap();
    }
  }

  // 2. Hit-stop countdown on unscaled time.
  if (action_pause_in_effect) {
    _pause_time -= eng::time().unscaledDeltaTime;
    if (_pause_time <= 0) {
      _pause_time = 0;
      eng::time().timeScale = 1;
      action_pause_in_effect = false;
    }
  }

  // A panel over the game or the options takes the keys until it closes.
  if (_PanelTakesKeys()) return;

  // 3. The options menu's own step.
  if (QM2::game_paused && _is_SELECT_PAUSE) _OptionsMenuMainLoop();
  if (!c) return;

  // 4. The options key.
  if (c->SELECT_PRESSED || escape_press) {
    if (escape_press) c->CANCEL_PRESSED = false;
    const bool grid_open = MenuServices::pause_menu && MenuServices::pause_menu->IsActive();
    // These refusals apply to closing as well as opening. An open grid keeps the options from
    // taking over the grid's pause.
    if (RoomJustLoading() || action_pause_in_effect || grid_open || PlayerIsCooking()) return _Refuse();
    if (QM2::game_paused) {
      if (!_is_SELECT_PAUSE) return;
      // With the dirty bit set on this page the key does not close the menu. It runs the page's
      // return command instead, and further presses do nothing while the saving step is the
      // current _ControlFn.
      auto access_page = _options_access_page.find(curSelectPage);
      if (access_page != _options_access_page.end() && _curr_options_arr == access_page->second &&
          _accessibility_dirty_bit) {
        if (_ControlFn != &DirectorLogic::_Options_SavingAccessibilitySettings)
          _OptionsExecuteCmd("__OPT_ACCESS_return");
        return;
      }
      if (_curr_options_arr == _options_arr_vol && _volume_dirty_bit) {
        if (_ControlFn != &DirectorLogic::_Options_SavingVolumeSettings)
          _OptionsExecuteCmd("__OPT_VOLUME_return");
        return;
      }
      // A key rebinding still in its opening step is dropped so the menu can close; another
      // running step keeps the menu open.
      if (_ControlFn == &DirectorLogic::_ControlRebindTransIn)
        _ControlFn = nullptr;
      else if (_ControlFn)
        return;
      if (tv) tv->AppearPauseScreen(false, true, 0.7f);
      _SetPlayPaused(false);
    } else {
      if (is_directing) return _Refuse();
      if (tv) tv->AppearPauseScreen(true, true, 0.7f);
      _OptionsExecuteCmd("OPT_MAIN");
      if (AspectAdjuster* adjuster = AspectAdjuster::Instance())
        adjuster->DisableAdjuster(false, false);
      _SetPlayPaused(true);
      _is_SELECT_PAUSE = true;
    }
    // Part 5 sees the new state in the same call: if both keys come down at once, the options open
    // and the inventory key is refused.
    SyncGamePaused();
  }

  // 5. The inventory key.
  if (c->START_PRESSED) {
    if (RoomJustLoading() || PlayerIsCooking() || (QM2::game_paused && _is_SELECT_PAUSE)) return _Refuse();
    IPauseMenuGrid* grid = MenuServices::pause_menu;
    if (grid && grid->IsActive()) {
      if (grid->TalkTimer() > 0) return;
      eng::time().timeScale = 1;
      if (tv) tv->TvHudMaster_FadeIn(0.125f);
      grid->Dismiss();
      if (QM2::sound_g) QM2::sound_g->PauseAllSounds(false);
    } else {
      if (progress < 3) {
        ToastUtils::showToast("请先完成新手教程");
        return _Refuse();
      }
      if (is_directing || PlayGuideManager::preventMenuOpen) return _Refuse();
      eng::time().timeScale = 0;
      if (tv) tv->TvHudMaster_FadeOut(0.125f);
      if (grid) grid->TurnOn(false);
      if (AspectAdjuster* adjuster = AspectAdjuster::Instance())
        adjuster->EnablePillarAdjuster(false, false);
      if (QM2::sound_g) QM2::sound_g->PauseAllSounds(true);
      // Marks this pause as the grid's, so part 3 does not run the options loop on it.
      _is_SELECT_PAUSE = false;
    }
    SyncGamePaused();
  }

  // 6. The map key.
  if (c->MAP_PRESSED) {
    if (MiniMap* map = FindMiniMap()) map->MapOpen();
    if (c->vc) c->vc->visualChanger.CheckisHidelPadStick();
  }
}

bool DirectorLogic::_PanelTakesKeys() {
  // The control snapshot hands the panel its keys and passes none on (ControlAdapter).
  return PanelShownOverTheGame();
}

// Opens the options without the refusals that guard the options key, so the caller must choose a
// moment when pausing is allowed.
void DirectorLogic::SummonPauseMenu() {
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, true, 0.7f);
  _OptionsExecuteCmd("OPT_MAIN");
  _is_SELECT_PAUSE = true;
  _SetPlayPaused(true);
  SyncGamePaused();
}

void DirectorLogic::MenuTurnOn(bool guide_mode) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->TurnOn(guide_mode);
}

void DirectorLogic::MenuStartBlink(bool left) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->StartBlink(left);
}

void DirectorLogic::MenuEndBlink(bool left) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->EndBlink(left);
}

void DirectorLogic::MenuChange(DIRECTION direction) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->MenuChange(direction);
}

void DirectorLogic::GridHandleConfirm() {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->GridHandleConfirm();
}

void DirectorLogic::GridMoveCursor(DIRECTION direction, bool with_sound) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->GridMoveCursor(direction, with_sound);
}

void DirectorLogic::GridSetClickLock(bool locked) {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->GridSetClickLock(locked);
}

void DirectorLogic::GridHandleCancel() {
  if (IPauseMenuGrid* menu = MenuServices::pause_menu) menu->GridHandleCancel();
}

// Overlapping requests do not add up; the longer remaining time wins. With 0.05 s left, a call for
// 0.2 raises the countdown to 0.2, and a call for 0.02 leaves it at 0.05.
void DirectorLogic::ActionPause(float time_to_pause) {
  action_pause_in_effect = true;
  eng::time().timeScale = 0;
  if (time_to_pause > _pause_time) _pause_time = time_to_pause;
}

// The newest call replaces the pending one, even with a shorter time: a lock of 3 s followed after
// 1 s by one of 0.5 s ends at 1.5 s. Without the cancel, an older timer could lift a newer, longer
// lock too early.
void DirectorLogic::DisallowPausingAndMenus(float lock_out_duration) {
  eng::Tweens& tweens = eng::engine().tweens();
  if (playerPauseFader) tweens.Cancel(playerPauseFader);
  player_can_pause = false;
  playerPauseFader = tweens
                         .DelayedCall(
                             lock_out_duration, [this] { _ReEnablePausingAndMenus(); }, object(), true)
                         .id();
}

void DirectorLogic::_ReEnablePausingAndMenus() {
  player_can_pause = true;
  playerPauseFader = 0;
}
