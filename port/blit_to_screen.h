#pragma once
// The screen copy of the reduced-resolution rendering: while TestMgr::TestRenderScale is on, each
// frame its camera finishes, the source camera's target is stretched over the whole screen through
// the immediate-mode GUI (without a target the frame stays as drawn). With the switch off at start
// it removes its own scene object.
#include <string>

#include "engine/core/object.h"

namespace eng {
class Camera2D;
}

class BlitToScreen : public eng::Component {
 public:
  eng::Camera2D* sourceCamera = nullptr;

  void Start() override;
  void OnDestroy() override;
  // One copy step (the GUI pass runs it after every frame).
  void OnRenderImage();

  std::string TypeName() const override { return "BlitToScreen"; }

 private:
  int drawer_ = 0;
};
