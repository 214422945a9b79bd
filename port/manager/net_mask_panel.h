#pragma once
// The network mask (the panel "MaskPanel"): shown while server requests are pending, it takes every
// touch at once; its dark cover follows only after 1.5 s of game time, so short requests never
// darken the screen.
#include "engine/core/object.h"
#include "engine/core/tween.h"

class NetMaskPanel : public eng::Component {
 public:
  // When set at the moment the panel is shown, the cover stays hidden for that showing; cleared
  // whenever the panel is hidden.
  static inline bool NotShowMask = false;
  eng::Object* BlackPanel = nullptr;  // the dark cover (scene data)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _Cancel(); }
  bool CoverPending() const { return _cts != 0; }

 private:
  void _Cancel();
  eng::TweenId _cts = 0;  // the pending cover
};
