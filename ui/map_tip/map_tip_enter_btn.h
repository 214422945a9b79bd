#pragma once
// The marker panel's entry button: hidden when created, shown while the world map is open and the
// panel "MapTipPanel" is not; its button opens the panel. It follows the port events OnWorldMapOpen,
// OnWorldMapClose and RefreshBtnMaptip until destroyed. At the desk the confirm key (or the pad's)
// presses it while it shows.
#include "engine/core/object.h"

namespace eng {
class Button;
}  // namespace eng

class MapTip_EnterBtn : public eng::Component {
 public:
  eng::Button* BtnOpenView = nullptr;
  bool IsWorldMapOpen = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // Shown exactly when the world map is open and the panel is not.
  void Refresh();

 private:
  void _OnWorldMapOpen();
  void _OnWorldMapClose();
};
