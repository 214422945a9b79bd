// The director's pause duties: Escape, the options key, the inventory key and the map key, the
// hit-stop countdown and the pause lock.
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "script/director_logic.h"

void DirectorLogic::_OtherDirectorDuties() {
  // Hit-stop countdown on unscaled time.
  if (action_pause_in_effect) {
    _pause_time -= eng::time().unscaledDeltaTime;
    if (_pause_time <= 0) {
      _pause_time = 0;
      eng::time().timeScale = 1;
      action_pause_in_effect = false;
    }
  }
}

void DirectorLogic::SummonPauseMenu() {}

void DirectorLogic::ActionPause(float time_to_pause) {
  action_pause_in_effect = true;
  eng::time().timeScale = 0;
  if (time_to_pause > _pause_time) _pause_time = time_to_pause;
}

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
