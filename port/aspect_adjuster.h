#pragma once
// The screen's aspect adjuster (AspectAdjuster::Instance()): the letter-box setting of play, which
// the pause menus switch off (options) or to pillar-boxing (item grid) and restore afterwards. The
// adjustment itself is drawn with the port shell; here: which setting is in force.
#include "engine/core/object.h"

class AspectAdjuster : public eng::Component {
 public:
  enum class MODE : int { BASE = 0, DISABLED = 1, PILLAR = 2 };
  MODE mode = MODE::BASE;
  // The setting RecoveryAdjuster goes back to.
  MODE base_mode = MODE::BASE;

  static AspectAdjuster* Instance() { return _instance; }
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

  // ---- the fit the screen needs (the HUD's placement reads it) ----
  // Pillar bars at the sides, letter bars above and below, or none.
  enum class FixType : int { PillarFix = 0, LetterFix = 1, NoNeedFix = 2 };
  FixType fixType = FixType::NoNeedFix;

  void RecoveryAdjuster() { mode = base_mode; }
  // The title's fitting: EnableAdjusterFix measures the screen and prepares the bars for 16:9
  // content (shown); DisableAdjusterFix hides them.
  bool adjuster_fix = false;
  void EnableAdjusterFix() { adjuster_fix = true; }
  void DisableAdjusterFix() { adjuster_fix = false; }
  // The bars of the current fit are shown.
  bool GetIsShowBox() const { return adjuster_fix && mode != MODE::DISABLED; }
  void DisableAdjuster(bool needChange, MODE changeBaseTo) {
    mode = MODE::DISABLED;
    if (needChange) base_mode = changeBaseTo;
  }
  void EnablePillarAdjuster(bool needChange, MODE changeBaseTo) {
    mode = MODE::PILLAR;
    if (needChange) base_mode = changeBaseTo;
  }

 private:
  static inline AspectAdjuster* _instance = nullptr;
};
