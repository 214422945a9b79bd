#pragma once
// The screen's aspect adjuster (AspectAdjuster::Instance()): the letter-box setting of play, which
// the pause menus switch off (options) or to pillar-boxing (item grid) and restore afterwards. The
// adjustment itself is drawn with the port shell; here: which setting is in force.
#include "engine/core/engine.h"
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
  // True when the bars of the current fit are shown: a fit is needed, the title has not hidden
  // them and the adjuster is not switched off.
  bool GetIsShowBox() const {
    return fixType != FixType::NoNeedFix && !bars_hidden && mode != MODE::DISABLED;
  }

  void RecoveryAdjuster() { mode = base_mode; }
  // EnableAdjusterFix measures the screen and prepares the bars for 16:9 content (shown):
  // pillar bars when it is wider, letter bars when it is narrower; DisableAdjusterFix hides them.
  bool bars_hidden = false;
  void EnableAdjusterFix() {
    const eng::Screen& sc = eng::engine().screen();
    const long long w = sc.width, h = sc.height;
    fixType = w * 9 > h * 16 ? FixType::PillarFix : w * 9 < h * 16 ? FixType::LetterFix : FixType::NoNeedFix;
    bars_hidden = false;
  }
  void DisableAdjusterFix() { bars_hidden = true; }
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
